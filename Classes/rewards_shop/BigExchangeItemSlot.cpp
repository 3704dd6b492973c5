/*
 * Turns one resource line into a touchable framed cell. The line and the mode are stored before
 * finishCreate(), because wqviewinit() reads both while it places the parts and words the label.
 * The holding check runs once, at the end of that build, so isEnough() and getSelectedCard() keep
 * the answer of that moment and do not follow later changes. Icon, wording, holding check and
 * touch event all go through resource_cell with the same line.
 */
#include "rewards_shop/BigExchangeItemSlot.h"

#include "data/UserCardInfo.h"
#include "data/UserResourceData.h"
#include "engine/base/Log.h"
#include "rewards_shop/ResourceCell.h"
#include "ui/TextFieldManager.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {
constexpr const char* kFrame = "zudui_reward_fr.png";
constexpr float kLabelWidth = 135;
constexpr float kLabelHeight = 40;
constexpr float kLabelY = 113;
constexpr float kIconY = 9;
constexpr int kLabelSize = 22;
}  // namespace

BigExchangeItemSlot* BigExchangeItemSlot::create(UserResourceData* data, bool needMode) {
    if (!data) {
        engine::log("BigExchangeItemSlot: no resource line");
        return nullptr;
    }
    auto* cell = new BigExchangeItemSlot();
    engine::assignRetained(cell->m_data, data);
    cell->m_needMode = needMode;
    return finishCreate(cell);
}

// Both raw pointers are filled through assignRetained(), so the cell gives up its references here.
// The selected card may still be null.
BigExchangeItemSlot::~BigExchangeItemSlot() {
    wqEnableTouch(false);
    engine::safeRelease(m_data);
    engine::safeRelease(m_selectedCard);
}

void BigExchangeItemSlot::wqviewinit() {
    // The label's width stands in when the frame picture is missing: the label then sits at x =
    // (135 - 135) / 2 = 0, and the cell's size becomes 135 by 113 + 40 = 153.
    float width = kLabelWidth;
    m_frame = WQImage::create(kFrame);
    if (m_frame) {
        m_frame->setxas3(0);
        m_frame->setyas3(0);
        addChild(m_frame);
        width = m_frame->getwidth();
        SetRealSize(m_frame->getContentSize());
    }
    m_label = TextFieldManager::createCommonText(kLabelWidth, kLabelHeight, "", TextFieldManager::DEFAULT_FONT,
                                                 kLabelSize, TextFieldManager::BLACK_TEXT_COLOR);
    TextFieldManager::initTextStyle(m_label, "subpanelhighlightsmall");
    m_label->sethAlign(engine::TextHAlignment::Center);
    m_label->setxas3((width - kLabelWidth) / 2);
    m_label->setyas3(kLabelY);
    addChild(m_label);
    m_icon = resource_cell::makeIcon(resource_cell::iconData(m_data));
    m_icon->setxas3((width - m_icon->getRealSize().width) / 2);
    m_icon->setyas3(kIconY);
    addChild(m_icon);
    if (!m_frame) SetRealSize({width, kLabelY + kLabelHeight});

    const int type = m_data->getType();
    const std::string name = resource_cell::name(m_data);
    const int count = m_data->getAmount();
    // The shop card type is tested before the general card test, so its count is never shown.
    // Types 1 and 2 show the bare amount: 500 of type 1 reads "500", without a name.
    if (type == resource_cell::kShopCardType)
        m_label->setString(name);
    else if (resource_cell::isCard(type))
        m_label->setString(m_needMode ? name : resource_cell::withCount(name, count));
    else if (type == 1 || type == 2)
        m_label->setString(std::to_string(count));
    else
        m_label->setString(resource_cell::withCount(name, count));
    const resource_cell::Holding held = resource_cell::holding(m_data, m_needMode);
    m_enough = held.enough;
    engine::assignRetained(m_selectedCard, held.selected);
    addTargetWithActionForControlEvents(this, engine::callfuncO(&BigExchangeItemSlot::onTouched));
    wqEnableTouch(true);
}

void BigExchangeItemSlot::onTouched(engine::Object* /*sender*/) { resource_cell::postTouched(m_data); }

void BigExchangeItemSlot::setLbText(const std::string& text) {
    if (m_label) m_label->setString(text);
}

std::string BigExchangeItemSlot::getResInfoStr() const { return resource_cell::resInfo(m_data); }
