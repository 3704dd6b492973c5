/*
 * Draws the panel by wiping it and stacking texts over a background and a title. startOver comes
 * first for each state: it resets the writing position and forgets the old lines. After it, line
 * places an entry and moves the position down, while prompt places a text without moving it. The
 * snapshot and the target id survive startOver, which lets a subclass draw new values against
 * those saved by keep.
 */
#include "cards/QiangHuaXinXiPanel.h"

#include "cards/TuWenTiShiUI.h"
#include "core/GlobalData.h"
#include "core/TextManager.h"
#include "data/UserCardData.h"
#include "data/UserCardInfo.h"
#include "data/UserData.h"
#include "ui/TextFieldManager.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {
constexpr engine::Color3B kBrown{52, 13, 0};
constexpr float kLineGap = 10;
}  // namespace

std::vector<std::string> QiangHuaXinXiPanel::lineValues() const {
    std::vector<std::string> values;
    for (const TuWenTiShiUI* line : m_lines) values.push_back(line->getValueLabel()->getString());
    return values;
}

void QiangHuaXinXiPanel::startOver(const std::string& state) {
    removeAllChildrenWithCleanup(true);
    // m_lines points at children that were just removed; clearing it keeps lineValues from reading
    // labels that may be gone.
    m_lines.clear();
    m_state = state;
    m_nextX = 10;
    m_nextY = 80;
    m_background = WQImage::create("diban_shengji.png");
    if (m_background) {
        m_background->setxas3(0);
        m_background->setyas3(0);
        addChild(m_background);
    }
    if (WQImage* title = WQImage::create(m_title)) {
        title->setxas3(37);
        title->setyas3(20);
        addChild(title);
    }
}

engine::Size QiangHuaXinXiPanel::backgroundSize() const {
    // Without a background picture, or before startOver, the layout goes on with 200 x 430, which
    // gives prompts a width of 180.
    return m_background ? engine::Size{m_background->getwidth(), m_background->getheight()} : engine::Size{200, 430};
}

WQLabel* QiangHuaXinXiPanel::prompt(const std::string& textId, int size, float height, float y) {
    WQLabel* label = TextFieldManager::createCommonText(backgroundSize().width - 20, height,
                                                        TextManager::getInstance()->getTextByTid(textId),
                                                        TextFieldManager::DEFAULT_FONT, size, kBrown);
    label->sethAlign(engine::TextHAlignment::Left);
    label->setvAlign(engine::TextVAlignment::Top);
    label->setxas3(10);
    label->setyas3(y);
    addChild(label);
    return label;
}

TuWenTiShiUI* QiangHuaXinXiPanel::line(const std::string& icon, const std::string& captionId, const std::string& value,
                                       int size, int valueHeight) {
    TuWenTiShiUI* info =
        TuWenTiShiUI::create(icon, TextManager::getInstance()->getTextByTid(captionId), value, size, valueHeight);
    info->setxas3(m_nextX);
    info->setyas3(m_nextY);
    addChild(info);
    // The first line sits at y 80; if it is 30 high, the next one starts at 80 + 30 + 10 = 120.
    m_nextY += info->getRealSize().height + kLineGap;
    m_lines.push_back(info);
    return info;
}

void QiangHuaXinXiPanel::keep(const UserCardInfo* card) {
    if (!card) return;
    // Filled by position, so the order here must match the order of Snapshot's members.
    m_snapshot = {card->getExp(),          card->getLevel(),       card->getAttackLower(),
                  card->getDefenceLower(), card->getAttackUpper(), card->getDefenceUpper()};
}

UserCardInfo* QiangHuaXinXiPanel::target() const {
    UserCardData* cards = GlobalData::user ? GlobalData::user->getUserCardData() : nullptr;
    // Looked up on each call instead of being stored, so a card that has left the store is not
    // reached through an old pointer. Id 0 means no target.
    return cards && m_targetCardId != 0 ? cards->get_CardInfoByUserCardId(m_targetCardId) : nullptr;
}
