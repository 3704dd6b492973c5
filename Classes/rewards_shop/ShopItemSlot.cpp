/*
 * Builds and updates one item offer in the shop list. setData() clears the old view, keeps the row
 * and adds labels, price, held amount and buttons according to the row's show mode; refresh()
 * later re-reads the same values from GlobalData::user without rebuilding. Both go through
 * boughtText(), timesBought() and owned(), so the first view and later updates agree. Taps leave
 * the row as an event, or as a call to the owner's callback, and the purchase or use itself
 * happens elsewhere.
 */
#include "rewards_shop/ShopItemSlot.h"

#include "core/GlobalData.h"
#include "core/TextManager.h"
#include "core/WQCallbackContainer.h"
#include "core/events/ShopEvent.h"
#include "data/SysShopItemInfo.h"
#include "data/UserData.h"
#include "data/UserItemInfo.h"
#include "data/UserVipInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "managers/SysDataConfig.h"
#include "rewards_shop/ResourceCell.h"
#include "ui/ResLabel.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {
constexpr float kButtonY = 135;
constexpr float kNameWidth = 300;
constexpr const char* kUseFrame = "btn_use_0.png";
constexpr const char* kBuyFrame = "btn_buy_0.png";
constexpr const char* kExchangeFrame = "btn_exchange_0.png";

std::string text(const char* tid) { return TextManager::getInstance()->getTextByTid(tid); }

WQLabel* makeLabel(float w, float h, int size, float x, float y) {
    WQLabel* label = TextFieldManager::createCommonText(w, h, "", TextFieldManager::DEFAULT_FONT, size,
                                                        TextFieldManager::BLACK_TEXT_COLOR);
    label->sethAlign(engine::TextHAlignment::Left);
    label->setxas3(x);
    label->setyas3(y);
    return label;
}

// Does nothing for a null button, so refresh() can name a button that the current mode did not
// build.
void showFrame(WQButton* button, const char* frame) {
    if (!button) return;
    button->setImages({frame});
    button->setCurrentFrame(0);
}
}  // namespace

ShopItemSlot* ShopItemSlot::create(engine::Object* /*unused*/) { return finishCreate(new ShopItemSlot()); }

ShopItemSlot::~ShopItemSlot() { engine::safeRelease(m_row); }

// A missing player, item data, row or purchase record all count as 0 bought, so the next purchase
// is then priced as number 1.
int ShopItemSlot::timesBought(const SysShopItemInfo* row) {
    const UserData* user = GlobalData::user;
    const UserItemData* items = user ? user->getUserItemData() : nullptr;
    const UserItemInfo* bought = items && row ? items->getItemInfoById(row->getId()) : nullptr;
    return bought ? bought->getCount() : 0;
}

std::string ShopItemSlot::boughtText(const SysShopItemInfo* row) {
    if (!row) return "0/0";
    const int bought = timesBought(row);
    // The row's own limit only tells whether there is one; the number shown comes from the VIP
    // record. With 2 bought and a VIP limit of 5 the text is "2/5", and without a VIP record it is
    // "2/0".
    if (row->getBuylimit() > 0) {
        const UserVipInfo* vip = GlobalData::user ? GlobalData::user->getUserVipInfo() : nullptr;
        return std::to_string(bought) + "/" + std::to_string(vip ? vip->getBuyItemLimit(row->getPointres()) : 0);
    }
    if (row->getPropshowmode() != 3) return std::to_string(bought) + "/9999";
    return "0/0";
}

// The amount comes from the player's live data at each call, so nothing here has to be kept in
// step after a purchase or use.
int ShopItemSlot::owned() const {
    if (!m_row || !GlobalData::user) return 0;
    return GlobalData::user->getValue(m_row->getPointres());
}

// setData() creates the buttons by this test and refresh() picks their pictures by it, so
// setisinsendflower() has to be called before setData() to have both buttons built.
bool ShopItemSlot::showsUseAndBuy() const { return m_inSendFlower || (m_row && m_row->getPropshowmode() == 0); }

void ShopItemSlot::setData(engine::Object* data) {
    // Runs before the type check, so data of another type leaves an empty view instead of the
    // previous offer.
    clear();
    auto* row = engine::as<SysShopItemInfo>(data);
    if (!row) {
        engine::log("ShopItemSlot: no item offer to show");
        return;
    }
    ListItem::setData(row);
    engine::assignRetained(m_row, row);
    const int mode = row->getPropshowmode();

    createBG(kWidth, kHeight);
    m_icon = resource_cell::makeIcon(row);
    m_icon->setxas3(29);
    m_icon->setyas3(18);
    addChild(m_icon);
    // Wider than the 160 of the first layout: a three-word name would wrap into the description.
    m_name = makeLabel(kNameWidth, 40, 22, 156, 15);
    TextFieldManager::initTextStyle(m_name, "subpaneltitle");
    m_name->setfontSize(22);  // the style's look at the row's size: a name fits its box
    m_name->setString(row->getName());
    addChild(m_name);
    m_desc = makeLabel(450, 40, 20, 156, 50);
    m_desc->setString(row->getDesc());
    addChild(m_desc);
    WQLabel* boughtCaption = makeLabel(0, 0, 20, 156, 100);
    boughtCaption->setString(text("tqd_258"));
    addChild(boughtCaption);
    m_bought = makeLabel(150, 30, 20, 241, 100);
    m_bought->setvAlign(engine::TextVAlignment::Top);  // level with its caption
    m_bought->setString(boughtText(row));
    addChild(m_bought);
    // Modes 3 and 4 have no price line; m_price then stays null, and refresh() tests for that.
    if (mode != 3 && mode != 4) {
        WQLabel* priceCaption = makeLabel(0, 0, 20, 320, 100);
        priceCaption->setString(text("tqd_256"));
        addChild(priceCaption);
        m_price = ResLabel::create(row->getPricetype(), 20);
        m_price->setTextColor(TextFieldManager::BLACK_TEXT_COLOR);
        m_price->setxas3(410);
        m_price->setyas3(95);
        // The price depends on the purchase number: with 2 bought, the price of the third is asked
        // for.
        m_price->setText(SysDataConfig::getItemPrice(row, timesBought(row) + 1));
        addChild(m_price);
    }
    // Resource type 1 gets neither badge nor held amount. For other types the amount is added even
    // when the badge picture fails to load, and at order 3 it lies above the badge at 2.
    if (row->getPointres() != 1) {
        if ((m_badge = WQImage::create("notify_bk.png"))) {
            m_badge->setScale(0.8f);
            m_badge->setxas3(102);
            m_badge->setyas3(3);
            addChild(m_badge, 2);
        }
        m_owned = TextFieldManager::createCommonText(60, 30, std::to_string(owned()), TextFieldManager::DEFAULT_FONT,
                                                     20, engine::Color3B{255, 255, 255});
        m_owned->sethAlign(engine::TextHAlignment::Center);
        m_owned->setxas3(92);
        m_owned->setyas3(8);
        addChild(m_owned, 3);
    }
    // Creates a button, ties it to onUse() or onBuy() and adds it to the row; the caller keeps the
    // returned pointer for later frame and state changes.
    auto addButton = [this](const char* frame, float x, bool use) {
        WQButton* button = WQButton::create(frame);
        button->setxas3(x);
        button->setyas3(kButtonY);
        button->addTargetWithActionForControlEvents(
            this, use ? engine::controlSelector(&ShopItemSlot::onUse) : engine::controlSelector(&ShopItemSlot::onBuy),
            engine::ControlEvent::kTouchUpInside);
        addChild(button);
        return button;
    };
    // This test comes first, so in the flower panel both buttons appear whatever the mode.
    // Otherwise modes 1, 2 and 3 get a single button, and other modes get none.
    if (showsUseAndBuy()) {
        m_useButton = addButton(kUseFrame, 110, true);
        m_buyButton = addButton(kBuyFrame, 350, false);
    } else if (mode == 1) {
        m_buyButton = addButton(kExchangeFrame, 240, false);
    } else if (mode == 2) {
        m_buyButton = addButton(kBuyFrame, 250, false);
    } else if (mode == 3) {
        m_useButton = addButton(kUseFrame, 250, true);
    }
    updateUseEnabled();
}

void ShopItemSlot::updateUseEnabled() {
    if (!m_useButton || !m_row) return;
    const int mode = m_row->getPropshowmode();
    // Leaves the button as it is for a row that gives no resource, and for modes outside 0 and 3,
    // which the flower panel can show with a use button.
    if (m_row->getPointres() == 0 || (mode != 0 && mode != 3)) return;
    // Coins are never "used" from here: their amount counts as none.
    const int held = m_row->getPointres() == 1 ? 0 : owned();
    m_useButton->setEnable(held >= 1);
}

void ShopItemSlot::refresh() {
    // m_bought is null after clear(), so a row that is still retained but has no view is skipped
    // too.
    if (!m_row || !m_bought) return;
    m_bought->setString(boughtText(m_row));
    if (m_price) m_price->setText(SysDataConfig::getItemPrice(m_row, timesBought(m_row) + 1));
    if (m_owned) m_owned->setString(std::to_string(owned()));
    const int mode = m_row->getPropshowmode();
    // The branches must match those in setData(), or a button would get the picture of another
    // action.
    if (showsUseAndBuy()) {
        showFrame(m_useButton, kUseFrame);
        showFrame(m_buyButton, kBuyFrame);
    } else if (mode == 1) {
        showFrame(m_buyButton, kExchangeFrame);
    } else if (mode == 2) {
        showFrame(m_buyButton, kBuyFrame);
    } else if (mode == 3) {
        showFrame(m_useButton, kUseFrame);
    }
    updateUseEnabled();
}

void ShopItemSlot::clear() {
    // The children own the widgets and the members only point at them, so the pointers are reset
    // together with the removal. m_row stays retained until setData() replaces it or the
    // destructor releases it.
    removeAllChildrenWithCleanup(true);
    m_icon = nullptr;
    m_name = m_desc = m_bought = m_owned = nullptr;
    m_price = nullptr;
    m_badge = nullptr;
    m_buyButton = m_useButton = nullptr;
}

void ShopItemSlot::onBuy(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    if (!m_row) return;
    // A listener may remove this row from its list during the dispatch; the guard keeps it alive
    // until the handler returns.
    engine::RetainGuard guard(this);
    // The row goes along so that only its own screen buys.
    WQEvent::dispatchEvent(ShopEvent::create(ShopEvent::BUYITEMBTN_CLICKED, engine::Array::createWith({m_row, this})));
}

void ShopItemSlot::onUse(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    if (!m_row) return;
    engine::RetainGuard guard(this);
    WQCallbackContainer* callback = getCallback();
    // An owner with a callback handles the use alone: the return keeps the event from being posted
    // as well.
    if (callback && callback->getCallbackTarget()) {
        callback->useCallback(callback->callbackObject());
        return;
    }
    WQEvent::dispatchEvent(ShopEvent::create(ShopEvent::USEITEMBTN_CLICKED, engine::Array::createWith({m_row})));
}
