/*
 * Supplies the shared result popup with its victory look, putting a plus before the coins.
 */
#include "pvp_social/BiWuShengLiUI.h"

#include "pvp_social/DuelRules.h"

BiWuShengLiUI* BiWuShengLiUI::create(int exp, int coins, const std::string& mode) {
    auto* popup = new BiWuShengLiUI();
    popup->valueinit(500, exp, coins, mode);
    return finishCreate(popup);
}

DuelResultPopup::Look BiWuShengLiUI::look() const {
    // The mode changes the pictures but not the events: in a snatch btn_close_0.png still stands
    // beside ZHANBAO.
    const bool snatch = getMode() == duel_rules::MODE_DUOJING;
    return {"tqd_370",
            "+" + std::to_string(getCoins()),
            snatch ? "btn_close_0.png" : "btn_zhanbao_0.png",
            ZHANBAO,
            snatch ? "btn_viewform_0.png" : "btn_zaicijingong_0.png",
            ZAICIJINGONG,
            CLOSE};
}
