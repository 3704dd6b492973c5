/*
 * Acts as the hub of the secret-manual screen: child panels post events, and the handlers here
 * send requests, update the panels or swap popups. Opening is a chain: create() registers the
 * observers, wqviewinit() starts the loading, resLoadOk() asks the server, and
 * GetMijiInfoCallBack() builds the synthesis panel, then the bar, then the mask. Until that reply
 * those three pointers are null, so the code using them tests them first. Each kind of popup has
 * one pointer, and the old popup goes before a new one is stored.
 */
#include "cards/MiJiUI.h"

#include "cards/MiJiCommon.h"
#include "cards/MiJiDaoJiShiBtnUI.h"
#include "cards/MiJiHeChengKaiShiUI.h"
#include "cards/MiJiHeChengUI.h"
#include "cards/MiJiSuiPianUI.h"
#include "cards/MiJiTieBuShanUI.h"
#include "cards/MiJiTopBarCardSlotUI.h"
#include "cards/MiJiTopBarUI.h"
#include "cards/MiJiYongYouUI.h"
#include "core/RootServices.h"
#include "core/WQEvent.h"
#include "core/events/CardDetaiEvent.h"
#include "data/SysBookInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "engine/fx/ArmatureDataManager.h"
#include "net/CommandNames.h"
#include "net/ReplyReader.h"
#include "ui/MainGuide.h"
#include "ui/MaskImage.h"
#include "ui/ResLoader.h"
#include "ui/WQImage.h"

namespace {

// The event's data, released as every observer must once done (the event is kept alive
// while the handler reads it).
class Received {
public:
    explicit Received(engine::Object* event) : m_event(event) {}
    ~Received() {
        if (m_event) m_event->release();
    }
    // A copy would release the same event a second time.
    Received(const Received&) = delete;
    Received& operator=(const Received&) = delete;
    [[nodiscard]] engine::Array* data() const {
        auto* event = dynamic_cast<WQEvent*>(m_event);
        return event ? event->getData() : nullptr;
    }
    // Null covers a foreign object, missing data and an empty array alike, so a handler needs only
    // one test.
    [[nodiscard]] engine::Object* first() const {
        engine::Array* array = data();
        return array && array->count() > 0 ? array->objectAt(0) : nullptr;
    }

private:
    engine::Object* m_event;
};

}  // namespace

MiJiUI* MiJiUI::create(int position, bool openTrucePopup) {
    auto* screen = new MiJiUI();
    screen->m_position = position;
    screen->m_openTrucePopup = openTrucePopup;
    // Registered before any child exists, because the top bar posts its first CLICK_MIJI while it
    // is being set up.
    screen->observe();
    return finishCreate(screen);
}

MiJiUI::~MiJiUI() {
    // Keeps notifications from reaching a destroyed screen. The armature data is dropped only if
    // this screen added it.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    if (m_armatureLoaded) engine::ArmatureDataManager::getInstance()->removeArmatureFileInfo(EXPORT_JSON);
}

void MiJiUI::observe() {
    auto* centre = engine::NotificationCenter::getInstance();
    // One row joins an event to its handler. A handler added here must construct a Received, as
    // that is what releases the event.
    const struct {
        const std::string& name;
        void (MiJiUI::*handler)(engine::Object*);
    } table[] = {
        {MiJiTopBarUI::CLICK_MIJI, &MiJiUI::onClickMiJi},
        {MiJiSuiPianUI::CLICK_SUIPIAN, &MiJiUI::onClickSuiPian},
        {MiJiYongYouUI::CLICK_YONGYOU, &MiJiUI::onClickYongYou},
        {MiJiHeChengUI::CLICK_HECHENG, &MiJiUI::onClickHeCheng},
        {MiJiHeChengKaiShiUI::CLOSE, &MiJiUI::onStartPopupClose},
        {MiJiHeChengKaiShiUI::SHIYONG, &MiJiUI::onStartPopupShiYong},
        {MiJiHeChengUI::REFRESH, &MiJiUI::onRefresh},
        {MiJiHeChengUI::CLICK_MIANZHAN, &MiJiUI::onClickMianZhan},
        {MiJiHeChengUI::CLICK_MIANZHANZHONG, &MiJiUI::onClickMianZhanZhong},
        {MiJiTieBuShanUI::CLOSE, &MiJiUI::onTruceClose},
        {MiJiTieBuShanUI::SHIYONG, &MiJiUI::onTruceShiYong},
        {MiJiTieBuShanUI::CHEXIAO, &MiJiUI::onTruceCheXiao},
        {MiJiHeChengUI::SHOW_TIEBUSHAN_UI, &MiJiUI::onShowTieBuShan},
    };
    for (const auto& line : table) centre->addObserver(this, engine::callfuncO(line.handler), line.name);
}

// Tries the default manual, then the first one in bar order. With an empty table it still returns
// the default id, so the request can be sent; GetMijiInfoCallBack() then stops the opening.
int MiJiUI::defaultBookId() {
    if (miji::bookRow(miji::kDefaultBookId)) return miji::kDefaultBookId;
    for (engine::Object* row : MiJiTopBarUI::sortedBooks())
        if (const auto* book = engine::as<SysBookInfo>(row)) return book->getId();
    return miji::kDefaultBookId;
}

void MiJiUI::wqviewinit() {
    FullScreenUI::wqviewinit();
    if (WQImage* base = WQImage::create("diban_hero.png")) {
        base->setxas3(5);
        base->setyas3(95);
        addChild(base);
    }
    showBackBar("label_bingshu");
    // The flag prevents a second registration and tells the destructor there is something to
    // remove. With ATLAS_PAGES at 2 the loop adds the pages ending in 0 and 1, both tied to the
    // same EXPORT_JSON.
    if (!m_armatureLoaded) {
        auto* armatures = engine::ArmatureDataManager::getInstance();
        for (int page = 0; page < ATLAS_PAGES; ++page) {
            const std::string base = "animate/bingshu/bingshuhecheng" + std::to_string(page);
            armatures->addArmatureFileInfo(base + ".png", base + ".plist", EXPORT_JSON);
        }
        m_armatureLoaded = true;
    }
    // Nothing of the panels is built yet; the opening goes on in resLoadOk().
    ResLoader::create()->load("othericon", this, engine::callfuncO(&MiJiUI::resLoadOk));
}

void MiJiUI::resLoadOk(engine::Object* /*path*/) {
    const int bookId = defaultBookId();
    const SysBookInfo* book = miji::bookRow(bookId);
    if (bookId != miji::kDefaultBookId)
        engine::log("MiJiUI: no manual %d; the screen opens on %d", miji::kDefaultBookId, bookId);
    // Asks for the manual's id together with its part count, which is 0 when the table has no such
    // row.
    miji::send(CardOperateReq::GET_MJHECHENG_INFO,
               engine::Array::createWith(
                   {engine::Integer::create(bookId), engine::Integer::create(book ? book->getPartnumber() : 0)}),
               this, engine::callfuncO(&MiJiUI::GetMijiInfoCallBack));
}

void MiJiUI::GetMijiInfoCallBack(engine::Object* data) {
    // failOpening() may take the screen off its parent, so the guard keeps the object alive until
    // this method returns.
    engine::RetainGuard guard(this);
    const ReplyReader reply(data, CardOperateReq::GET_MJHECHENG_INFO);
    const ReplyReader state = reply.recordAt(1);
    // Expected shape: a truce flag at 0 and, at 1, a record of two or more entries whose second is
    // an integer. Anything else ends the opening before a panel is created.
    if (!reply.valid() || reply.size() < 2 || !state.valid() || state.size() < 2 || !state.hasInt(1))
        return failOpening("the opening reply holds no truce flag and synthesis state");
    if (MiJiTopBarUI::sortedBooks().empty()) return failOpening("the manual table is empty");

    // Without a default manual the state belongs to the first one, which a negative position
    // then opens on; a position given keeps its own manual, asked anew.
    engine::Array* initial = state.array();
    // A position of -1 hands the received state to the panel. A position of 3 passes null, since
    // the state describes another manual, and INIT_OK is posted further down instead.
    const bool stateFits = m_position < 0;
    m_heCheng = MiJiHeChengUI::create(reply.flagAt(0), this, engine::callfuncO(&MiJiUI::showMask), this,
                                      engine::callfuncO(&MiJiUI::hideMask), stateFits ? initial : nullptr);
    m_heCheng->setxas3(0);
    m_heCheng->setyas3(0);
    addChild(m_heCheng);
    // Must come after the panel: the bar posts CLICK_MIJI for its first choice, and onClickMiJi()
    // drops it while m_heCheng is null.
    m_topBar = MiJiTopBarUI::create(m_position);
    m_topBar->setxas3(0);
    m_topBar->setyas3(0);
    addChild(m_topBar);
    if (!stateFits) WQEvent::dispatchEvent(WQEvent::create(MiJiHeChengUI::INIT_OK));

    // The whole screen, so nothing under the animation can be tapped.
    m_mask = MaskImage::create("cardmask.png", 640, 960, 0, false);
    if (m_mask) {
        m_mask->setxas3(0);
        m_mask->setyas3(0);
        // showMask() changes visibility and lock but not the opacity, so the mask stops taps
        // without being seen.
        m_mask->setOpacity(0);
        m_mask->setVisible(false);
        m_mask->enableLock(false);
        addChild(m_mask, 5);
    }
}

// The guard is needed because removing the page may drop the last reference to the screen. The
// parent is tested only after removePage(), which may already have detached it.
void MiJiUI::failOpening(const char* why) {
    engine::log("MiJiUI: %s; the screen is not opened", why);
    engine::RetainGuard guard(this);
    RootServices::removeScreenMask(false);
    RootServices::floatingMsg(miji::text("tqd_134"));
    if (miji::shell().removePage) miji::shell().removePage();
    if (getParent()) removeFromParentAndCleanup(true);
}

// The background follows the screen both ways, but covering panels are hidden only when it is
// shown. Each shell hook may be unset and is tested before the call.
void MiJiUI::setVisible(bool visible) {
    FullScreenUI::setVisible(visible);
    if (miji::shell().setBackgroundVisible) miji::shell().setBackgroundVisible(visible);
    if (visible && miji::shell().hideCoveringPanels) miji::shell().hideCoveringPanels();
}

// Before the opening reply both panels are null and the call has no effect.
void MiJiUI::refreshCaiLiao(int partIndex, int n) {
    if (m_topBar) m_topBar->refresh();
    if (m_heCheng) m_heCheng->refreshOne(partIndex, n);
}

void MiJiUI::showMask(engine::Object* /*object*/) {
    if (!m_mask) return;
    m_mask->setVisible(true);
    // Below every control of the screen: its own children are served before it otherwise.
    m_mask->setTouchPriority(getTouchPriority() - 10);
    m_mask->enableLock(true);
}

void MiJiUI::hideMask(engine::Object* /*object*/) {
    if (!m_mask) return;
    m_mask->enableLock(false);
    m_mask->setVisible(false);
}

// --- events --------------------------------------------------------------------------------

void MiJiUI::onClickMiJi(engine::Object* event) {
    const Received received(event);
    auto* slot = dynamic_cast<MiJiTopBarCardSlotUI*>(received.first());
    if (m_heCheng && slot) m_heCheng->showSuiPian(slot);
}

void MiJiUI::onClickSuiPian(engine::Object* event) {
    const Received received(event);
    engine::Object* record = received.first();
    if (!record) return;
    // The screen itself travels with the record as the second element.
    if (miji::shell().showDuoJingUI) miji::shell().showDuoJingUI(engine::Array::createWith({record, this}));
}

void MiJiUI::onClickYongYou(engine::Object* event) {
    const Received received(event);
    const auto* id = engine::as<engine::Integer>(received.first());
    // The event carries only an id, so the row is looked up here; an unknown id ends the handler
    // with nothing shown.
    SysBookInfo* book = id ? miji::bookRow(id->getValue()) : nullptr;
    if (!book) return;
    WQEvent::dispatchEvent(
        CardDetaiEvent::create(CardDetaiEvent::SHOW_CARDDETAILUI, engine::Array::createWith({book, this})));
}

void MiJiUI::onClickHeCheng(engine::Object* event) {
    const Received received(event);
    const auto* id = engine::as<engine::Integer>(received.first());
    const SysBookInfo* book = id ? miji::bookRow(id->getValue()) : nullptr;
    // Checked before anything is sent, because the state request below also needs the row's part
    // count.
    if (!book) return;
    miji::send(CardOperateReq::HECHENG_CARDS, engine::Array::createWith({engine::Integer::create(book->getId())}));
    // The request has no answer: the state asked after it tells whether it was taken.
    miji::send(CardOperateReq::GET_HECHENG_DATA,
               engine::Array::createWith(
                   {engine::Integer::create(book->getId()), engine::Integer::create(book->getPartnumber())}),
               this, engine::callfuncO(&MiJiUI::onStartState));
    if (MainGuide* guide = RootServices::tutorial()) guide->todoTrigger();
}

// Answers the state request sent after a start. The popup appears only if the panel accepts the
// reply and its countdown is running; a reply without a running synthesis still updates the panel
// but is merely logged.
void MiJiUI::onStartState(engine::Object* data) {
    engine::RetainGuard guard(this);
    if (!m_heCheng || !m_heCheng->applyState(data)) return;
    if (!m_heCheng->getCountdown() || !m_heCheng->getCountdown()->isRunning()) {
        engine::log("MiJiUI: the server runs no synthesis after the start");
        return;
    }
    // A popup left from an earlier start would otherwise stay on screen with no pointer to remove
    // it by.
    removeStartPopup();
    const ReplyReader reply(data, CardOperateReq::GET_HECHENG_DATA);
    m_startPopup = MiJiHeChengKaiShiUI::create(m_heCheng->getCountdown()->getStart(), reply.intAt(1));
    addChild(m_startPopup, 6);
}

void MiJiUI::onStartPopupClose(engine::Object* event) {
    const Received received(event);
    removeStartPopup();
}

// Only the panel's truce state changes; the start popup stays open until its own CLOSE event,
// unlike the truce popup in onTruceShiYong().
void MiJiUI::onStartPopupShiYong(engine::Object* event) {
    const Received received(event);
    if (m_heCheng) m_heCheng->changeMianZhanState(miji::text("tqd_551"));
}

void MiJiUI::onRefresh(engine::Object* event) {
    const Received received(event);
    if (m_topBar) m_topBar->refresh();
    if (m_heCheng) m_heCheng->refresh();
}

// The event decides the popup's mode: this one opens it without a running truce,
// onClickMianZhanZhong() with one.
void MiJiUI::onClickMianZhan(engine::Object* event) {
    const Received received(event);
    openTrucePopup(false);
}

void MiJiUI::onClickMianZhanZhong(engine::Object* event) {
    const Received received(event);
    openTrucePopup(true);
}

void MiJiUI::onTruceClose(engine::Object* event) {
    const Received received(event);
    removeTrucePopup();
}

void MiJiUI::onTruceShiYong(engine::Object* event) {
    const Received received(event);
    removeTrucePopup();
    if (m_heCheng) m_heCheng->changeMianZhanState(miji::text("tqd_551"));
}

// Mirror of onTruceShiYong(): the panel gets "tqd_552" for no truce, where a begun one gives it
// "tqd_551".
void MiJiUI::onTruceCheXiao(engine::Object* event) {
    const Received received(event);
    removeTrucePopup();
    if (m_heCheng) m_heCheng->changeMianZhanState(miji::text("tqd_552"));
}

void MiJiUI::onShowTieBuShan(engine::Object* event) {
    const Received received(event);
    // Works once per screen: the flag is cleared before opening, so a later SHOW_TIEBUSHAN_UI
    // event does not bring the popup back.
    if (!m_openTrucePopup) return;
    m_openTrucePopup = false;
    openTrucePopup(false);
}

void MiJiUI::openTrucePopup(bool running) {
    // Two events in a row thus leave one popup, the later one, instead of an orphan beneath it.
    removeTrucePopup();
    m_trucePopup = MiJiTieBuShanUI::create(running);
    addChild(m_trucePopup, 6);
}

// The member is cleared before the removal, which may destroy the popup, so no code running
// meanwhile finds a stale pointer. removeTrucePopup() keeps the same order.
void MiJiUI::removeStartPopup() {
    if (!m_startPopup) return;
    MiJiHeChengKaiShiUI* popup = m_startPopup;
    m_startPopup = nullptr;
    popup->removeFromParentAndCleanup(true);
}

void MiJiUI::removeTrucePopup() {
    if (!m_trucePopup) return;
    MiJiTieBuShanUI* popup = m_trucePopup;
    m_trucePopup = nullptr;
    popup->removeFromParentAndCleanup(true);
}
