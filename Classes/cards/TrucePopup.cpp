/*
 * Carries a truce popup through its exchanges with the server. A state reply sets the item count,
 * the buy or use button and the countdown, then reports to the subclass through confirmed() if a
 * request was pending. A use does not touch the display itself: its reply sets the pending mark
 * and asks for the state again. A purchase is different, as its reply already holds the resource
 * change and the new count, which are applied directly.
 */
#include "cards/TrucePopup.h"

#include "cards/MiJiCommon.h"
#include "cards/MiJiTieBuShanDaoJiShiUI.h"
#include "core/GlobalData.h"
#include "data/UserData.h"
#include "data/UserResourceExchangeInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/event/NotificationCenter.h"
#include "net/CommandNames.h"
#include "net/ReplyReader.h"
#include "ui/ResLoader.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

TrucePopup::~TrucePopup() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

// Registers only for the countdown's end; the state is requested by a separate askState() call.
void TrucePopup::startObserving() {
    engine::NotificationCenter::getInstance()->addObserver(this, engine::callfuncO(&TrucePopup::onTruceOver),
                                                           MiJiTieBuShanDaoJiShiUI::SHIJIANDAO);
}

void TrucePopup::askState() {
    miji::send(CardOperateReq::GET_TIEBUSHAN, nullptr, this, engine::callfuncO(&TrucePopup::getTieBuShanCallBack));
}

void TrucePopup::getTieBuShanCallBack(engine::Object* data) {
    // Keeps the popup alive to the end of the handler, since the posted event and confirmed() run
    // other code that may let go of it.
    engine::RetainGuard guard(this);
    // Taken and cleared before the reply is checked, so a malformed reply drops the mark instead
    // of leaving it for a later, unrelated state.
    const Pending pending = m_pending;
    m_pending = Pending::None;
    const ReplyReader reply(data, CardOperateReq::GET_TIEBUSHAN);
    // Items, server time and truce start (elements 0, 2 and 3) must be ints; otherwise the popup
    // stays as it was.
    if (!reply.hasInt(0) || reply.size() < 4 || !reply.hasInt(2) || !reply.hasInt(3)) {
        engine::log("TrucePopup: a truce state without items, times or a start is not applied");
        return;
    }
    m_items = reply.intAt(0);
    const bool running = reply.flagAt(1);
    if (!m_countLabel) {
        m_countLabel = makeCountLabel();
        if (m_countLabel) addChild(m_countLabel, 3);
    }
    if (m_countLabel) m_countLabel->setString(std::to_string(m_items));
    // Writes and announces only a real difference, and stores the value first so that listeners
    // read the new count.
    if (GlobalData::user && GlobalData::user->getValue(miji::kTruceItem) != m_items) {
        GlobalData::user->setValue(miji::kTruceItem, m_items);
        miji::postResChanged();
    }
    setButton(m_items < 1);
    // Removed in either case: a state without a truce must leave no countdown, and a running one
    // must not be added beside the old.
    removeCountdown();
    // The reply holds the server time before the start, while showCountdown takes the start first.
    if (running) showCountdown(reply.intAt(3), reply.intAt(2));
    // Comes last, so that confirmed() finds the count, the button and truceShown() already up to
    // date.
    if (pending != Pending::None) confirmed(pending, running);
}

// Builds a new button for each state. The old one's y is read before it is removed and carried
// over, while x is asked from the subclass again.
void TrucePopup::setButton(bool buy) {
    float y = getBottomButtonPosY();
    if (m_buyButton) {
        y = m_buyButton->getyas3();
        m_buyButton->removeFromParentAndCleanup(true);
    }
    m_buyButton = WQButton::create(buy ? "btn_buy_0.png" : "btn_use_0.png");
    m_buyButton->setName(BUY_BUTTON);
    m_buttonState = miji::text(buy ? "tqd_546" : "tqd_353");
    m_buyButton->setxas3(buyButtonX());
    m_buyButton->setyas3(y);
    m_buyButton->addTargetWithActionForControlEvents(this, engine::controlSelector(&TrucePopup::goumaiHandler),
                                                     engine::ControlEvent::kTouchUpInside);
    addChild(m_buyButton, 2);
}

void TrucePopup::showCountdown(int start, int now) {
    // m_countdown is still null while create() runs, so an end posted from inside it finds nothing
    // to remove.
    m_countdown = MiJiTieBuShanDaoJiShiUI::create(start, now);
    if (!m_countdown) return;
    placeCountdown(m_countdown);
    addChild(m_countdown, 2);
}

void TrucePopup::removeCountdown() {
    if (!m_countdown) return;
    MiJiTieBuShanDaoJiShiUI* countdown = m_countdown;
    // Cleared before the removal, so code that runs during it sees no countdown.
    m_countdown = nullptr;
    countdown->removeFromParentAndCleanup(true);
}

bool TrucePopup::truceShown() const { return m_countdown && m_countdown->isRunning(); }

void TrucePopup::onTruceOver(engine::Object* event) {
    engine::RetainGuard guard(this);
    // The handler gives up the event's reference here, so the event must not be used below.
    if (event) event->release();
    // Only a finished countdown goes (one made for an ended truce posts inside its making).
    if (m_countdown && !m_countdown->isRunning()) removeCountdown();
}

void TrucePopup::addCloseButton(float x) {
    m_closeButton = WQButton::create("btn_close_0.png");
    m_closeButton->setName(CLOSE_BUTTON);
    m_closeButton->setxas3(x);
    m_closeButton->setyas3(getBottomButtonPosY());
    m_closeButton->addTargetWithActionForControlEvents(this, engine::controlSelector(&TrucePopup::onClose),
                                                       engine::ControlEvent::kTouchUpInside);
    addChild(m_closeButton, 2);
}

// A missing player counts as too few coins. Nothing is deducted here; the coins change when
// goumaiCallBack applies the reply.
void TrucePopup::buy() {
    if (!GlobalData::user || !GlobalData::user->checkValueEnough(miji::kCoins, miji::kTrucePrice)) {
        miji::floatText("tqd_548");
        return;
    }
    miji::send(CardOperateReq::GOUMAI_TIEBUSHAN, nullptr, this, engine::callfuncO(&TrucePopup::goumaiCallBack));
}

void TrucePopup::goumaiCallBack(engine::Object* data) {
    engine::RetainGuard guard(this);
    const ReplyReader reply(data, CardOperateReq::GOUMAI_TIEBUSHAN);
    const ReplyReader change = reply.recordAt(0);
    // Expects [resource change, new item count]; if either is unusable, the failure text floats
    // and no value is touched.
    if (!change.hasInt(0) || !change.hasInt(2) || !reply.hasInt(1)) {
        miji::floatText("tqd_550");
        return;
    }
    UserResourceExchangeInfo* exchange = UserResourceExchangeInfo::create();
    exchange->loadFromPack(change.array());
    m_items = reply.intAt(1);
    if (GlobalData::user) {
        GlobalData::user->exchangeResource(exchange);
        // Written after the exchange, so the count named by the reply is the one that stands.
        GlobalData::user->setValue(miji::kTruceItem, m_items);
    }
    miji::postResChanged();
    if (m_countLabel) m_countLabel->setString(std::to_string(m_items));
    if (m_items > 0) {
        miji::floatText("tqd_549");
        setButton(false);
    }
}

void TrucePopup::use() {
    miji::send(CardOperateReq::SHIYONG_TIEBUSHAN, nullptr, this, engine::callfuncO(&TrucePopup::shiyongCallBack));
}

void TrucePopup::shiyongCallBack(engine::Object* /*data*/) {
    // Whatever it says, the server's state tells whether the truce began.
    m_pending = Pending::Use;
    // The mark must be set before asking, because the state handler consumes it to call
    // confirmed().
    askState();
}

void TrucePopup::addItemPicture(float panelLeft, float top) {
    constexpr float kItemSide = 70;
    ResLoader::create()->load("othericon", nullptr);
    if (WQImage* item = WQImage::create("item_h_17008.png")) {
        // The item sits above its name on the plate, at the plate's icon size.
        const float inset = (item->getwidth() - kItemSide) / 2;
        // A picture 100 wide gets scale 0.7 and inset 15, half of the width lost. Shifting by the
        // inset brings the visible edge to panelLeft + 234 when the picture scales about its
        // centre.
        item->setScale(kItemSide / item->getwidth());
        item->setxas3(panelLeft + 234 - inset);
        item->setyas3(top - inset);
        addChild(item, 1);
    }
    if (WQImage* badge = WQImage::create("notify_bk.png")) {
        badge->setxas3(panelLeft + 287);
        badge->setyas3(top - 10);
        addChild(badge, 2);
    }
}
