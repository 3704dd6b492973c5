/*
 * Builds a cell for one resource line: an icon, a label and a touch that reports the line. The
 * resource_cell helpers supply the icon, the name and the check of what the player holds, while
 * this class keeps the results for its getters. Data and flags must be in place before
 * wqviewinit(), which reads them all.
 */
#include "rewards_shop/ExchangeItemSlot.h"

#include "data/UserCardInfo.h"
#include "data/UserResourceData.h"
#include "engine/base/Log.h"
#include "rewards_shop/ResourceCell.h"
#include "ui/TextFieldManager.h"
#include "ui/WQLabel.h"

namespace {
constexpr float kLabelWidth = 108;
constexpr float kLabelHeight = 65;
constexpr float kLabelX = -7;
constexpr float kLabelY = 100;
constexpr int kLabelSize = 20;
}  // namespace

ExchangeItemSlot* ExchangeItemSlot::create(UserResourceData* data, bool needMode, bool showCount) {
    if (!data) {
        engine::log("ExchangeItemSlot: no resource line");
        return nullptr;
    }
    auto* cell = new ExchangeItemSlot();
    // The cell holds its own reference to the line, released in the destructor, because later
    // touches and getResInfoStr() still read it.
    engine::assignRetained(cell->m_data, data);
    cell->m_needMode = needMode;
    cell->m_showCount = showCount;
    return finishCreate(cell);
}

ExchangeItemSlot::~ExchangeItemSlot() {
    wqEnableTouch(false);
    engine::safeRelease(m_data);
    engine::safeRelease(m_selectedCard);
}

void ExchangeItemSlot::wqviewinit() {
    m_label = TextFieldManager::createCommonText(kLabelWidth, kLabelHeight, "", TextFieldManager::DEFAULT_FONT,
                                                 kLabelSize, TextFieldManager::BLACK_TEXT_COLOR);
    m_label->setvAlign(engine::TextVAlignment::Top);
    m_label->setxas3(kLabelX);
    m_label->setyas3(kLabelY);
    addChild(m_label);
    m_icon = resource_cell::makeIcon(resource_cell::iconData(m_data));
    m_icon->setxas3(0);
    m_icon->setyas3(0);
    addChild(m_icon);
    // The cell's size is that of the icon alone; the label, which starts at y = 100, does not add
    // to it.
    SetRealSize(m_icon->getRealSize());

    const int type = m_data->getType();
    const std::string name = resource_cell::name(m_data);
    // Need mode names the card alone: the count is what the player must give.
    const bool countShown = m_showCount && !(resource_cell::isCard(type) && m_needMode);
    m_label->setString(countShown ? resource_cell::withCount(name, m_data->getAmount()) : name);
    // Worked out once, while the cell is built. isEnough() and getSelectedCard() do not follow
    // later changes in what the player holds.
    const resource_cell::Holding held = resource_cell::holding(m_data, m_needMode);
    m_enough = held.enough;
    // Retained so that the chosen card outlives its removal from the player's collection for as
    // long as the cell exists.
    engine::assignRetained(m_selectedCard, held.selected);
    addTargetWithActionForControlEvents(this, engine::callfuncO(&ExchangeItemSlot::onTouched));
    wqEnableTouch(true);
}

void ExchangeItemSlot::onTouched(engine::Object* /*sender*/) { resource_cell::postTouched(m_data); }

void ExchangeItemSlot::setLbText(const std::string& text) {
    if (m_label) m_label->setString(text);
}

void ExchangeItemSlot::setLbTextColor(const engine::Color3B& color) {
    if (m_label) m_label->setColor(color, true);
}

void ExchangeItemSlot::setLbTextColor(unsigned int rgb) { setLbTextColor(engine::Color3B::fromInt(rgb)); }

std::string ExchangeItemSlot::getResInfoStr() const { return resource_cell::resInfo(m_data); }
