/*
 * Fills the info panel with lines and prompts computed from the target card and the materials.
 * changeState wipes the panel, draws the requested state and, when there is a target, ends by
 * saving the target's values in the snapshot. upgrade prints the differences between the card and
 * that snapshot, so a changeState with the target must come before it, and none may come between
 * applying the new values and calling upgrade.
 */
#include "cards/QiangHuaShengJiXinXiUI.h"

#include "cards/EnhanceRules.h"
#include "data/UserCardInfo.h"

namespace {
// Under the panel's title picture.
constexpr float kPromptY = 64;
}  // namespace
#include "managers/SysDataConfig.h"

QiangHuaShengJiXinXiUI* QiangHuaShengJiXinXiUI::create() {
    auto* panel = finishCreate(new QiangHuaShengJiXinXiUI());
    if (panel) panel->changeState(XUAN_ZE);
    return panel;
}

void QiangHuaShengJiXinXiUI::experienceLine(const UserCardInfo* card) {
    const int exp = card ? card->getExp() : 0;
    const int next = card ? SysDataConfig::getCardNextNeedExp(card->getLevel()) : 0;
    line("jingyan_icon", "tqd_593", std::to_string(exp) + "/" + std::to_string(next), 20, 30);
}

void QiangHuaShengJiXinXiUI::changeState(const std::string& state) {
    UserCardInfo* card = target();
    if (state == SHENG_JI && card) {
        startOver(state);
        experienceLine(card);
        const enhance::UpgradePreview preview = enhance::upgradePreview(card, m_materials);
        line("jingyan_icon", "tqd_595", std::to_string(preview.low) + "-" + std::to_string(preview.high), 20, 60);
        line("dengji_icon", "tqd_596", std::to_string(card->getLevel()) + "-" + std::to_string(preview.newLevel), 20,
             30);
        line("tongqian_icon", "tqd_597", std::to_string(preview.cost), 20, 30);
        keep(card);
    } else if (state == XI_SHOU && card) {
        startOver(state);
        experienceLine(card);
        prompt("tqd_594", 20, 80, nextY());
        keep(card);
    } else {
        // Also reached for the other two states when the target is missing: the recorded state is
        // then XUAN_ZE and the snapshot keeps its earlier values.
        startOver(XUAN_ZE);
        prompt("tqd_592", 24, backgroundSize().height - 80, kPromptY);
    }
}

void QiangHuaShengJiXinXiUI::upgrade(const UserCardInfo* card) {
    if (!card) return;
    startOver("upgraded");
    const Snapshot& old = snapshot();
    // Experience counts within a level, so the levels' totals are added in. With 40 at level 3,
    // then 10 at level 5, and getCardNeedExp giving 300 and 600, the gain is 10 + 600 - 300 - 40 =
    // 270.
    const long long gain = static_cast<long long>(card->getExp()) + SysDataConfig::getCardNeedExp(card->getLevel()) -
                           SysDataConfig::getCardNeedExp(old.level) - old.exp;
    line("jingyan_icon", "tqd_50", "+" + std::to_string(gain), 20, 30);
    line("dengji_icon", "tqd_589", std::to_string(old.level) + "->" + std::to_string(card->getLevel()), 20, 30);
    line("gongji_icon", "tqd_590", "+" + std::to_string(card->getAttackLower() - old.attackLower), 20, 30);
    line("fangyu_icon", "tqd_591", "+" + std::to_string(card->getDefenceLower() - old.defenceLower), 20, 30);
}
