/*
 * Supplies the shared result popup with its defeat look; coins of -50 print as "-50", with no sign
 * added.
 */
#include "pvp_social/BiWuShiBaiUI.h"

BiWuShiBaiUI* BiWuShiBaiUI::create(int exp, int coins, const std::string& mode) {
    auto* popup = new BiWuShiBaiUI();
    popup->valueinit(600, exp, coins, mode);
    return finishCreate(popup);
}

DuelResultPopup::Look BiWuShiBaiUI::look() const {
    return {"tqd_430", std::to_string(getCoins()), "btn_goqianghua_0.png", QIANGHUA, "btn_compareform_0.png", ZHANBAO,
            CLOSE};
}
