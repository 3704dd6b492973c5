/*
 * Fills the info panel with a prompt, a preview of the next stage, or the stat gains after a
 * rebirth. The preview ends by keeping the card's current state, and upgrade subtracts that
 * snapshot from the card's new stats. So the preview has to be shown before the new stats are
 * applied, and upgrade called after.
 */
#include "cards/QiangHuaZhuanShengXinXiUI.h"

#include "cards/EnhanceRules.h"
#include "core/GlobalData.h"
#include "core/TextManager.h"
#include "data/SysJieShuInfo.h"
#include "data/UserCardInfo.h"
#include "data/UserData.h"
#include "engine/base/Dictionary.h"
#include "managers/SysDataConfig.h"
#include "ui/TextFieldManager.h"
#include "ui/WQLabel.h"

namespace {
constexpr engine::Color3B kBrown{52, 13, 0};
// Under the panel's title picture.
constexpr float kPromptY = 64;

// Null when the table is missing or has no such row; callers then fall back to 0 or leave the
// value out.
const SysJieShuInfo* stageRow(int stage) {
    const SysDataConfig::Table* table = SysDataConfig::sysjieshuinfos();
    return table ? engine::as<SysJieShuInfo>(table->get(stage)) : nullptr;
}

WQLabel* smallText(WQLayer* parent, const std::string& text, float y) {
    WQLabel* label = TextFieldManager::createCommonText(150, 30, text, TextFieldManager::DEFAULT_FONT, 16, kBrown);
    label->sethAlign(engine::TextHAlignment::Left);
    label->setxas3(10);
    label->setyas3(y);
    parent->addChild(label);
    return label;
}
}  // namespace

QiangHuaZhuanShengXinXiUI* QiangHuaZhuanShengXinXiUI::create() {
    auto* panel = finishCreate(new QiangHuaZhuanShengXinXiUI());
    if (panel) panel->changeState(XUAN_ZE);
    return panel;
}

void QiangHuaZhuanShengXinXiUI::changeState(const std::string& state) {
    UserCardInfo* card = target();
    m_limitText.clear();
    // A preview asked for without a target also ends in the prompt.
    if (state != ZHUAN_SHENG || !card) {
        startOver(XUAN_ZE);
        prompt("tqd_605", 24, backgroundSize().height - 80, kPromptY);
        return;
    }
    startOver(state);
    smallText(this, TextManager::getInstance()->getTextByTid("tqd_606"), 70);
    const SysJieShuInfo* now = stageRow(card->getStage());
    // The right half is added only when a next stage exists: limits 20 and 30 give "20->30", while
    // a card at the last stage with limit 60 gives "60->".
    m_limitText = std::to_string(now ? static_cast<int>(now->getCardLevelLimit()) : 0) + "->";
    if (card->getStage() < enhance::ZONG_JIE_SHU)
        if (const SysJieShuInfo* next = stageRow(card->getStage() + 1))
            m_limitText += enhance::streamFloat(next->getCardLevelLimit());
    WQLabel* limit = smallText(this, m_limitText, 100);
    const enhance::Stats stats = enhance::rebornStats(card);
    // The stat lines start just under the limit text: 100 + 30 - 5 = 125.
    placeNextAt(10, limit->getyas3() + 30 - 5);
    line("gongji_icon", "tqd_607", std::to_string(stats.attackLower) + "-" + std::to_string(stats.attackUpper), 16, 30);
    line("fangyu_icon", "tqd_608", std::to_string(stats.defenceLower) + "-" + std::to_string(stats.defenceUpper), 16,
         30);
    const int coins = GlobalData::user ? GlobalData::user->getValue(enhance::kCoins) : 0;
    line("tongqian_icon", "tqd_609", std::to_string(coins), 16, 30);
    line("tongqian_icon", "tqd_597", enhance::streamFloat(now ? now->getCostYinLiang() : 0.0f), 16, 30);
    // Has to happen while the card still has its old stats, since upgrade measures the gains from
    // here.
    keep(card);
}

void QiangHuaZhuanShengXinXiUI::upgrade(const UserCardInfo* card) {
    if (!card) return;
    m_limitText.clear();
    startOver("reborn");
    const Snapshot& old = snapshot();
    // Only the lower bounds are compared: a lower attack going from 120 to 150 shows "+30",
    // whatever the upper bound did.
    line("gongji_icon", "tqd_590", "+" + std::to_string(card->getAttackLower() - old.attackLower), 20, 30);
    line("fangyu_icon", "tqd_591", "+" + std::to_string(card->getDefenceLower() - old.defenceLower), 20, 30);
}
