/*
 * Shows one card offer as a list row and runs a countdown for offers with a free period. setData
 * builds the controls, refresh brings them up to date in place, and clear tears them down. While
 * time is left the row observes the global timer event, and each event rewrites the notice from
 * the player's draw record until the period is reached and the observer is removed. A tap on the
 * buy button only posts a shop event with the offer; the purchase is left to the listener.
 */
#include "rewards_shop/ShopCardSlot.h"

#include "core/CStringUtil.h"
#include "core/GlobalData.h"
#include "core/RootServices.h"
#include "core/TextManager.h"
#include "core/events/ShopEvent.h"
#include "data/SysShopCardInfo.h"
#include "data/UserBuyShopCardInfo.h"
#include "data/UserData.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/event/NotificationCenter.h"
#include "rewards_shop/DeleteLabel.h"
#include "rewards_shop/ResourceCell.h"
#include "rewards_shop/ShopPrice.h"
#include "ui/ResLabel.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {
const engine::Point kMarkAt{38, 46};
const engine::Point kBadgeAt{18, 110};
// Where `refresh` puts a mark or badge it has to create.
const engine::Point kRefreshMarkAt{30, 55};
const engine::Point kRefreshBadgeAt{8, 100};

std::string text(const char* tid) { return TextManager::getInstance()->getTextByTid(tid); }

WQLabel* makeLabel(float w, float h, int size, const engine::Color3B& color, float x, float y) {
    WQLabel* label = TextFieldManager::createCommonText(w, h, "", TextFieldManager::DEFAULT_FONT, size, color);
    label->sethAlign(engine::TextHAlignment::Left);
    label->setxas3(x);
    label->setyas3(y);
    return label;
}
}  // namespace

ShopCardSlot* ShopCardSlot::create(HashMap* discounts) {
    auto* row = new ShopCardSlot();
    // Has to be in place before setData, which works out the price percentage from it.
    row->m_discounts.reset(discounts);
    return finishCreate(row);
}

ShopCardSlot::~ShopCardSlot() {
    // Unregisters first, so no timer event reaches a row that is being destroyed.
    stopCountdown();
    engine::safeRelease(m_row);
}

// Looked up anew on each call, so a changed record is seen at once. Null means no user, no draw
// data, no offer or no record; callers treat all of these as not yet drawn.
UserBuyShopCardInfo* ShopCardSlot::record() const {
    const UserData* user = GlobalData::user;
    const UserBuyShopCardData* draws = user ? user->getUserBuyShopCardData() : nullptr;
    return draws && m_row ? draws->getBuyInfoByUserCardId(m_row->getId()) : nullptr;
}

// Tab type 0 gives btn_chouka_0.png; another type, or no offer, gives btn_buy_0.png.
std::string ShopCardSlot::normalBuyFrame() const {
    return std::string(m_row && m_row->getTabtype() == 0 ? "btn_chouka_" : "btn_buy_") + "0.png";
}

void ShopCardSlot::setBuyFrame(const std::string& frame) {
    // Stored before the button check, so the name is kept even while there is no button.
    m_buyFrame = frame;
    if (!m_buyButton) return;
    m_buyButton->setImages({frame});
    m_buyButton->setCurrentFrame(0);
}

void ShopCardSlot::setData(engine::Object* data) {
    // Runs before the type check, so an unusable object leaves an empty row instead of the
    // previous offer's controls.
    clear();
    auto* row = engine::as<SysShopCardInfo>(data);
    if (!row) {
        engine::log("ShopCardSlot: no card offer to show");
        return;
    }
    ListItem::setData(row);
    // The row holds its own reference, released in the destructor, so the offer stays valid if the
    // list's data is replaced.
    engine::assignRetained(m_row, row);
    // Needs m_row's new offer, and must precede the price label and showMarks, which both use the
    // percentage.
    m_percent = shop_price::cardPercent(row, m_discounts.get());

    createBG(kWidth, kHeight);
    m_name = makeLabel(170, 35, 22, TextFieldManager::BLACK_TEXT_COLOR, 5, 10);
    TextFieldManager::initTextStyle(m_name, "subpaneltitle");
    m_name->setfontSize(22);  // the style's look at the row's size: a name fits its box
    m_name->setString(row->getName());
    addChild(m_name);
    m_notice = makeLabel(250, 30, 22, TextFieldManager::RED_TEXT_COLOR, 178, 12);
    addChild(m_notice);
    m_icon = resource_cell::makeIcon(row);
    m_icon->setxas3(40);
    m_icon->setyas3(48);
    addChild(m_icon);
    m_desc = makeLabel(240, 60, 22, TextFieldManager::BLACK_TEXT_COLOR, 142, 55);
    m_desc->setvAlign(engine::TextVAlignment::Top);
    m_desc->setString(row->getDesc());
    addChild(m_desc);
    m_priceCaption = makeLabel(0, 0, 22, TextFieldManager::BLACK_TEXT_COLOR, 430, 12);
    m_priceCaption->setString(text("tqd_256"));
    addChild(m_priceCaption);
    m_price = ResLabel::create(row->getPricetype(), 20);
    m_price->setTextColor(TextFieldManager::BLACK_TEXT_COLOR);
    m_price->setxas3(460);
    m_price->setyas3(39);
    m_price->setText(shop_price::discounted(row->getPrice(), m_percent));
    addChild(m_price);
    m_buyButton = WQButton::create(normalBuyFrame());
    m_buyButton->setxas3(420);
    m_buyButton->setyas3(89);
    m_buyButton->addTargetWithActionForControlEvents(this, engine::controlSelector(&ShopCardSlot::onBuy),
                                                     engine::ControlEvent::kTouchUpInside);
    addChild(m_buyButton);
    m_buyFrame = normalBuyFrame();
    showMarks(kMarkAt, kBadgeAt);
    showNotice();
    // Comes after showNotice because both write m_notice: with a free period, the countdown or the
    // "tqd_791" text replaces the VIP notice.
    if (row->getFreeperiod() > 0) startCountdown();
}

// An unlock value of 3 puts "3" between the two texts; 0 gives an empty string, and the label is
// then hidden.
void ShopCardSlot::showNotice() {
    if (!m_notice || !m_row) return;
    m_notice->setString(m_row->getVipunlock() > 0
                            ? text("tqd_789") + std::to_string(m_row->getVipunlock()) + text("tqd_520")
                            : std::string());
    m_notice->setVisible(!m_notice->getString().empty());
}

// Brings the discount mark, full price and first-draw badge in line with the current state. It
// creates only what is missing and removes what no longer applies, so it can run repeatedly. The
// two points affect only newly created pictures; existing ones stay where they are. m_row must be
// set, as it is read unchecked.
void ShopCardSlot::showMarks(engine::Point markAt, engine::Point badgeAt) {
    if (shop_price::isDiscount(m_percent)) {
        // If the picture cannot be created, the pointer stays null, the block is skipped and the
        // next call tries again.
        if (!m_discountMark && (m_discountMark = WQImage::create("dazhe.png"))) {
            m_discountMark->setxas3(markAt.x);
            m_discountMark->setyas3(markAt.y);
            addChild(m_discountMark, 2);
        }
        // The price before the discount; m_price shows the reduced one.
        const std::string full = std::to_string(m_row->getPrice());
        if (m_oldPrice) {
            m_oldPrice->settextstr(full);
        } else {
            m_oldPrice = DeleteLabel::create(full);
            m_oldPrice->setxas3(510);
            m_oldPrice->setyas3(12);
            addChild(m_oldPrice);
        }
    } else {
        if (m_discountMark) m_discountMark->removeFromParentAndCleanup(true);
        if (m_oldPrice) m_oldPrice->removeFromParentAndCleanup(true);
        m_discountMark = nullptr;
        m_oldPrice = nullptr;
    }
    const UserBuyShopCardInfo* drawn = record();
    // A nonzero first-draw value shows the badge until the record's getInt4() becomes nonzero;
    // having no record counts as zero.
    const bool badge = m_row->getFirstrarelv() != 0 && (!drawn || drawn->getInt4() == 0);
    if (badge && !m_firstBadge &&
        (m_firstBadge = WQImage::create("shouchoubide_" + std::to_string(m_row->getFirstrarelv())))) {
        m_firstBadge->setxas3(badgeAt.x);
        m_firstBadge->setyas3(badgeAt.y);
        addChild(m_firstBadge, 2);
    } else if (!badge && m_firstBadge) {
        m_firstBadge->removeFromParentAndCleanup(true);
        m_firstBadge = nullptr;
    }
}

void ShopCardSlot::refresh() {
    // After clear() the price label is null while m_row may still hold the former offer, so both
    // are tested.
    if (!m_row || !m_price) return;
    m_percent = shop_price::cardPercent(m_row, m_discounts.get());
    showNotice();
    m_price->setText(shop_price::discounted(m_row->getPrice(), m_percent));
    showMarks(kRefreshMarkAt, kRefreshBadgeAt);
    // Must precede the countdown restart, which may switch the button to another frame.
    setBuyFrame(normalBuyFrame());
    if (m_row->getFreeperiod() > 0) {
        // Restarting rereads the record: if its seconds are below the period again, the "tqd_791"
        // notice gives way to a running countdown.
        stopCountdown();
        startCountdown();
    }
}

// Draws the current state at once instead of waiting for the first timer event, and registers for
// the timer only if time is left.
void ShopCardSlot::startCountdown() {
    updateLeftTimeView();
    // The countdown may have ended at once (no record, or the period passed).
    if (m_ticking || !m_row) return;
    const UserBuyShopCardInfo* drawn = record();
    if (!drawn || drawn->getSeconds() >= m_row->getFreeperiod()) return;
    engine::NotificationCenter::getInstance()->addObserver(this, engine::callfuncO(&ShopCardSlot::updateLeftTimeView),
                                                           RootServices::GLOBAL_TIMER_EVENT);
    // Set together with the registration, so a second start cannot add the observer twice.
    m_ticking = true;
}

// Does nothing when not registered, so the destructor, clear(), refresh() and the timer handler
// can each call it without checking.
void ShopCardSlot::stopCountdown() {
    if (!m_ticking) return;
    engine::NotificationCenter::getInstance()->removeObserver(this, RootServices::GLOBAL_TIMER_EVENT);
    m_ticking = false;
}

// Serves as the timer handler and as startCountdown's first draw. It keeps no count of its own but
// reads the record's seconds each time. With a period of 3600 and a record at 3000, the notice
// shows the time string for 600 seconds; at 3600 the row changes to the "tqd_791" notice and the
// btn_getreward frame.
void ShopCardSlot::updateLeftTimeView(engine::Object* /*unused*/) {
    if (!m_row || !m_notice) return;
    const UserBuyShopCardInfo* drawn = record();
    const int period = m_row->getFreeperiod();
    if (drawn && drawn->getSeconds() < period) {
        m_notice->setString(CStringUtil::makeTimeLeftString(period - drawn->getSeconds()) + text("tqd_790"));
        m_notice->setVisible(true);
        setBuyFrame("btn_chouka_0.png");
        return;
    }
    // Reached when the period has passed or there is no record; nothing is left to count, so
    // further timer events are not needed.
    stopCountdown();
    m_notice->setString(text("tqd_791"));
    m_notice->setVisible(true);
    setBuyFrame("btn_getreward_0.png");
}

void ShopCardSlot::clear() {
    stopCountdown();
    // Detached before the children go, since a button that something else keeps alive would still
    // call onBuy on this row.
    if (m_buyButton)
        m_buyButton->removeTargetWithActionForControlEvents(this, engine::controlSelector(&ShopCardSlot::onBuy),
                                                            engine::ControlEvent::kTouchUpInside);
    removeAllChildrenWithCleanup(true);
    // The controls may be destroyed by now, and null is what the other methods test before using
    // or recreating them. m_row and m_percent are kept.
    m_name = m_notice = m_desc = m_priceCaption = nullptr;
    m_icon = nullptr;
    m_price = nullptr;
    m_buyButton = nullptr;
    m_discountMark = nullptr;
    m_oldPrice = nullptr;
    m_firstBadge = nullptr;
    m_buyFrame.clear();
}

void ShopCardSlot::onBuy(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    if (!m_row) return;
    // A listener may rebuild the list and drop this row during the dispatch; the guard keeps it
    // alive until the function returns.
    engine::RetainGuard guard(this);
    WQEvent::dispatchEvent(ShopEvent::create(ShopEvent::BUYBTN_CLCIKED, engine::Array::createWith({m_row})));
}
