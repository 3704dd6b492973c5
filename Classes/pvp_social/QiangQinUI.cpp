/*
 * Runs the courtship screen as a hub: a fixed bar layer holds the tabs, search box and corner
 * buttons, and a panel layer above it holds the current tab and its popups. Panels don't call the
 * hub; they post named events, which onEvent turns into tab changes, popups or server requests.
 * Each request names a handler that reads the reply and takes the next step, so publishing,
 * joining and contests are chains of callbacks. State carried between the steps sits in members
 * such as m_participating, m_publishing, m_poaching and m_opponentId, and panels are held only by
 * weak references.
 */
#include "pvp_social/QiangQinUI.h"

#include "core/ArrayFactory.h"
#include "core/DesignSize.h"
#include "core/GlobalData.h"
#include "core/RootServices.h"
#include "core/TextManager.h"
#include "core/WQEvent.h"
#include "data/UserBaseData.h"
#include "data/UserCanYuQiangQinZheInfo.h"
#include "data/UserData.h"
#include "data/UserZhaoQinInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "net/CommandNames.h"
#include "net/ReplyReader.h"
#include "pvp_social/CourtshipRules.h"
#include "pvp_social/DuelLinks.h"
#include "pvp_social/DuelRequests.h"
#include "pvp_social/QiangQinBars.h"
#include "pvp_social/QiangQinCanYuZheListUI.h"
#include "pvp_social/QiangQinPopups.h"
#include "pvp_social/QiangQinQinMiUI.h"
#include "pvp_social/QiangQinXiaLvListUI.h"
#include "pvp_social/QiangQinZhaoQinListUI.h"
#include "ui/MainDialog.h"
#include "ui/MainGuide.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"

namespace {
constexpr int kGuide = 1701;
// Offset of the notice list and the participant list in the panel layer. The popups and the
// intimacy tab are placed at 0, 0 instead.
constexpr float kContentX = 25;
constexpr float kContentY = 285;

std::string text(const char* tid) { return TextManager::getInstance()->getTextByTid(tid); }

// Takes a text id, not the text itself. A string that is already readable, such as the server's
// answer in onJoined, goes straight to RootServices.
void floating(const char* tid) { RootServices::floatingMsg(text(tid)); }

// Gives up one reference to a posted event when the scope ends, so every early return in onEvent
// releases it exactly once. The event must not be used after that scope unless something else
// retains it.
struct EventDone {
    engine::Object* event;
    ~EventDone() {
        if (event) event->release();
    }
};

// Event names the hub registers for in wqviewinit. It stores addresses rather than copies, so
// filling the table does not depend on the strings having been constructed yet. A new event needs
// an entry here and a branch in onEvent; with only one of the two it is ignored.
const std::string* const kObserved[] = {
    &QiangQinTagBtn::ZHAOQIN,
    &QiangQinTagBtn::XIALV,
    &QiangQinTagBtn::QINMI,
    &QiangQinZhaoQinListItemUI::QIANGQIN,
    &QiangQinZhaoQinListItemUI::CHAKAN,
    &QiangQinZhaoQinListItemUI::CANYUZHONG,
    &QiangQinZhaoQinListItemUI::WANJIA_CANYUZHONG,
    &QiangQinZhaoQinListItemUI::WANJIA_FABUZHONG,
    &QiangQinZhaoQinListUI::SHOW_XUAN_ZE_XING_BIE,
    &QiangQinZhaoQinListUI::SHOW_YONG_XIUSHU,
    &QiangQinZhaoQinBangUI::SHIYONG,
    &QiangQinZhaoQinBangUI::CLOSE,
    &QiangQinXuanZeZhaoQinXingBieUI::XUANZEQUEDING,
    &QiangQinXuanZeZhaoQinXingBieUI::CLOSE,
    &QiangQinCanYuZheListItemUI::ZHENGDUO,
    &QiangQinCanYuZheListItemUI::CAN_BATTLE,
    &QiangQinCanYuZheListItemUI::CAN_NOT_BATTLE,
    &QiangQinZhengDuoYuLanUI::JINGONG,
    &QiangQinZhengDuoYuLanUI::CLOSE,
    &QiangQinZhanDouJieGuoUI::QUEDING,
    &QiangQinZhanDouJieGuoUI::CLOSE,
    &QiangQinSouSuoKuangUI::SEARCH,
};

// Takes a panel off its parent if it still exists, then clears the reference. Calling it with an
// empty reference does nothing, so callers use it before opening a replacement without checking
// first.
template <class T>
void removePanel(engine::WeakRef<T>& ref) {
    if (T* panel = ref.get()) panel->removeFromParentAndCleanup(true);
    ref.reset();
}

// Puts a button in the shared corner, its right side 20 units from the design width's edge. A
// positive width replaces the button's own in that sum: with width 120, x becomes kWidth - 140.
// All the corner buttons land on the same spot, so no more than one should be visible at a time.
WQButton* placeButton(WQLayer* layer, const char* frame, const char* name, float width) {
    WQButton* button = WQButton::create(frame);
    button->setName(name);
    const float w = width > 0 ? width : button->getwidth();
    button->setxas3(design_size::kWidth - w - 20);
    button->setyas3(148);
    layer->addChild(button, 1);
    return button;
}
}  // namespace

// Both flags are set before finishCreate, so they are in place when the notice list posts the
// events that read them in onEvent.
QiangQinUI* QiangQinUI::create(bool openPublish, bool openDivorce) {
    auto* hub = new QiangQinUI();
    hub->m_openPublish = openPublish;
    hub->m_openDivorce = openDivorce;
    return finishCreate(hub);
}

// Pairs with the observer registration in wqviewinit; without it the notification centre could
// still call a hub that has been destroyed.
QiangQinUI::~QiangQinUI() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

void QiangQinUI::wqviewinit() {
    FullScreenUI::wqviewinit();
    setName("QiangQinUI");
    showBackBar("label_xunyuan");
    duel_rules::send(QiangQinReq::GET_WAQIANGJIAO_STATE, engine::Array::create(), this,
                     engine::callfuncO(&QiangQinUI::onState));
    // Two layers keep the bars apart from the content: clearPanelLayer can empty the upper one
    // without touching the bars, and popups draw over tabs and buttons because their layer has the
    // higher order.
    m_barLayer = WQLayer::create();
    addChild(m_barLayer, 1);
    m_panelLayer = WQLayer::create();
    addChild(m_panelLayer, 2);
    auto* centre = engine::NotificationCenter::getInstance();
    for (const std::string* name : kObserved) centre->addObserver(this, engine::callfuncO(&QiangQinUI::onEvent), *name);
    observeQinMi();

    if (WQImage* strip = WQImage::create("tabtitle.png")) {
        strip->setxas3(0);
        strip->setyas3(219);
        m_barLayer->addChild(strip);
    }
    m_topBar = QiangQinTopBar::create();
    m_topBar->setxas3(0);
    m_topBar->setyas3(90);
    m_barLayer->addChild(m_topBar, 1);
    m_tabs = QiangQinTagBtn::create();
    m_tabs->setxas3(25);
    m_tabs->setyas3(155);
    m_barLayer->addChild(m_tabs, 1);
    m_search = QiangQinSouSuoKuangUI::create(99, 233);
    m_search->setxas3((design_size::kWidth - QiangQinSouSuoKuangUI::kWidth) / 2);
    m_search->setyas3(225);
    m_barLayer->addChild(m_search, 1);
    m_publish = placeButton(m_barLayer, "btn_xuanyuan_lv_0.png", "fabu", 0);
    m_back = placeButton(m_barLayer, "btn_fanhui_green_0.png", "fanhui", 0);
    // Passing the back button's width lines this button's left side up with the back button,
    // whatever the width of its own picture.
    m_cancelPoaching = placeButton(m_barLayer, "btn_chexiao_0.png", "chexiao", m_back->getwidth());
    m_divorce = placeButton(m_barLayer, "btn_xiushu_0.png", "xiushu", 0);
    m_publish->addTargetWithActionForControlEvents(this, engine::controlSelector(&QiangQinUI::onPublishButton),
                                                   engine::ControlEvent::kTouchUpInside);
    m_back->addTargetWithActionForControlEvents(this, engine::controlSelector(&QiangQinUI::onBackButton),
                                                engine::ControlEvent::kTouchUpInside);
    m_divorce->addTargetWithActionForControlEvents(this, engine::controlSelector(&QiangQinUI::onDivorceButton),
                                                   engine::ControlEvent::kTouchUpInside);
    // No corner button shows until onState has picked the first tab, since the right button
    // depends on that choice.
    setButtons(false, false, true);
    couplesViewInit();
    if (MainGuide* guide = MainGuide::current()) guide->addGuide(kGuide);
}

// Showing the hub also closes an open fight report. onContestEnd goes through here when it brings
// the hub back.
void QiangQinUI::setVisible(bool visible) {
    FullScreenUI::setVisible(visible);
    if (visible) DuelLinks::hideReport();
}

// Picks the first tab. A positive first value is stored as the poaching target and sets
// m_poaching, which the publish and join checks read; a missing value counts as 0 and changes
// nothing. A player whose partner id is below 1, or a missing user, gets the notice list, and
// otherwise the intimacy tab opens.
void QiangQinUI::onState(engine::Object* data) {
    // Holds a reference to the hub until the handler returns, so that nothing called on the way
    // can destroy it halfway through. The other callbacks do the same.
    engine::RetainGuard keep(this);
    const ReplyReader reply(data, QiangQinReq::GET_WAQIANGJIAO_STATE);
    if (reply.intAt(0, 0) > 0) {
        m_poachingTarget = reply.intAt(0);
        m_poaching = true;
    }
    const UserData* user = GlobalData::user;
    if (!user || user->getPartnerId() < 1) {
        showZhaoQinTab();
        return;
    }
    // showQinMiTab only swaps the panel, so the tab bar has to be told separately to match it.
    if (m_tabs) m_tabs->qinmiStateView();
    showQinMiTab();
}

// --- tabs ---------------------------------------------------------------------------------------

void QiangQinUI::clearPanelLayer() {
    if (m_panelLayer) m_panelLayer->removeAllChildrenWithCleanup(true);
    m_noticeList.reset();
    m_participants.reset();
    m_itemPopup.reset();
    m_genderPopup.reset();
    m_preview.reset();
    m_result.reset();
    forgetQinMiPanels();
    forgetCouplesPanels();
}

// Sets the corner buttons and search box for a tab. It hides the cancel and divorce buttons on
// every call, so a tab that wants one of them must show it afterwards, as showQinMiTab does.
void QiangQinUI::setButtons(bool publish, bool back, bool search) {
    if (m_publish) m_publish->setVisible(publish);
    if (m_back) m_back->setVisible(back);
    if (m_cancelPoaching) m_cancelPoaching->setVisible(false);
    if (m_divorce) m_divorce->setVisible(false);
    if (m_search) m_search->setVisible(search);
}

// Does nothing for a null panel or before the panel layer exists.
void QiangQinUI::addPanel(WQLayer* panel, float x, float y) {
    if (!panel || !m_panelLayer) return;
    panel->setxas3(x);
    panel->setyas3(y);
    m_panelLayer->addChild(panel);
}

void QiangQinUI::showZhaoQinTab() {
    clearPanelLayer();
    setButtons(true, false, true);
    QiangQinZhaoQinListUI* list = QiangQinZhaoQinListUI::create();
    addPanel(list, kContentX, kContentY);
    m_noticeList.reset(list);
}

void QiangQinUI::showXiaLvTab() {
    clearPanelLayer();
    setButtons(false, false, true);
    addCouplesList();
}

void QiangQinUI::showQinMiTab() {
    clearPanelLayer();
    setButtons(false, false, false);
    if (m_divorce) m_divorce->setVisible(true);
    QiangQinQinMiUI* panel = QiangQinQinMiUI::create();
    addPanel(panel, 0, 0);
    m_qinmi.reset(panel);
}

void QiangQinUI::onBackButton(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    engine::RetainGuard keep(this);
    showZhaoQinTab();
}

// Sends the typed name to the list of the selected tab, index 0 for notices and 1 for couples.
// Other tabs, or a list that is not open, ignore it.
void QiangQinUI::search(const std::string& name) {
    if (!m_tabs) return;
    if (m_tabs->getIndex() == 0) {
        if (QiangQinZhaoQinListUI* list = m_noticeList.get()) list->search(name);
    } else if (m_tabs->getIndex() == 1) {
        if (QiangQinXiaLvListUI* list = m_couples.get()) list->search(name);
    }
}

// --- publishing --------------------------------------------------------------------------------------

void QiangQinUI::onPublishButton(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    engine::RetainGuard keep(this);
    startPublish();
}

// First step of publishing. The local flags can refuse at once with a text id; a null result lets
// the partner check go to the server. After that the chain is onPublishProbe, the item popup, the
// gender popup, the request, then onPublished.
void QiangQinUI::startPublish() {
    if (const char* refusal = courtship::publishRefusal(m_participating, m_publishing, m_poaching)) {
        floating(refusal);
        return;
    }
    duel_rules::send(QiangQinReq::GET_XIALV, engine::Array::create(), this,
                     engine::callfuncO(&QiangQinUI::onPublishProbe));
}

// Opens the item popup only if the server reports no partner. A reply of 0 opens it, while 57
// shows a warning instead. An empty reply leaves m_partnerProbe as it was, so the previous value
// decides.
void QiangQinUI::onPublishProbe(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader reply(data, QiangQinReq::GET_XIALV);
    if (reply.size() > 0) m_partnerProbe = reply.intAt(0, 0);
    if (m_partnerProbe < 1) {
        removePanel(m_itemPopup);
        QiangQinZhaoQinBangUI* popup = QiangQinZhaoQinBangUI::create(0, true);
        addPanel(popup, 0, 0);
        // The popup's touch priority is set once it is in the panel layer; the other popups opened
        // here follow the same order.
        popup->setTouchPriority(PopUI::kTouchPriority);
        m_itemPopup.reset(popup);
        return;
    }
    if (MainDialog* dialogs = MainDialog::current())
        dialogs->showWarningDialog(nullptr, text("tqd_675"), "", 1, nullptr, nullptr, true);
}

// Lowers the local item count, which stops at 0, and reports the result. The notice list is
// refreshed only from the dialog's callback, onPublishedOk.
void QiangQinUI::onPublished(engine::Object* /*data*/) {
    engine::RetainGuard keep(this);
    // Whatever the reply holds, one item was used.
    if (UserData* user = GlobalData::user)
        user->setValue(courtship::kNoticeItem, std::max(0, user->getValue(courtship::kNoticeItem) - 1));
    if (MainDialog* dialogs = MainDialog::current())
        dialogs->showWarningDialog(this, text("tqd_674"), "", 0, engine::callfuncO(&QiangQinUI::onPublishedOk), nullptr,
                                   true);
}

void QiangQinUI::onPublishedOk(engine::Object* /*data*/) {
    engine::RetainGuard keep(this);
    if (QiangQinZhaoQinListUI* list = m_noticeList.get()) list->refresh();
}

// --- joining ---------------------------------------------------------------------------------------------

void QiangQinUI::join(engine::Object* notice) {
    auto* record = engine::as<UserZhaoQinInfo>(notice);
    if (!record) return;
    const UserData* user = GlobalData::user;
    const bool hasPartner = user && user->getPartnerId() > 0;
    if (const char* refusal = courtship::joinRefusal(hasPartner, m_participating, m_publishing, m_poaching)) {
        floating(refusal);
        return;
    }
    const UserBaseData* base = user ? user->getUserBaseData() : nullptr;
    if (!courtship::genderMatches(record->getInt1(), base ? base->getSex() : -1)) {
        floating("tqd_672");
        return;
    }
    if (MainDialog* dialogs = MainDialog::current())
        dialogs->showWarningDialog(this, text("tqd_670") + record->getName() + text("tqd_671"), "", 1,
                                   engine::callfuncO(&QiangQinUI::onJoinConfirm),
                                   engine::Array::createWith({engine::Integer::create(record->getPlayerId())}), false);
}

// Goes on only if the first value is 0; a missing one defaults to 1 and counts as a refusal. The
// publisher may come as a plain number or inside a nested array, so both [0, 42] and [0, [42]]
// send 42. An id of 0 or less is logged and not sent.
void QiangQinUI::onJoinConfirm(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader reply(data, "join confirm");
    if (reply.intAt(0, 1) != 0) return;
    int publisher = reply.intAt(1, 0);
    if (engine::Array* extra = reply.arrayAt(1)) publisher = ArrayFactory::getInt(extra, 0);
    if (publisher <= 0) {
        engine::log("courtship: a join without its publisher is not sent");
        return;
    }
    duel_rules::send(QiangQinReq::CANJIA_QIANGQIN, engine::Array::createWith({engine::Integer::create(publisher)}),
                     this, engine::callfuncO(&QiangQinUI::onJoined));
}

// The first value is the server's text, shown as it is when it does not mean acceptance. The
// second is the publisher's id, and m_participating is set only once that id proves positive, so
// an incomplete reply changes neither the flag nor the list.
void QiangQinUI::onJoined(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader reply(data, QiangQinReq::CANJIA_QIANGQIN);
    const std::string answer = reply.textAt(0);
    if (!courtship::joinAccepted(answer)) {
        RootServices::floatingMsg(answer);
        return;
    }
    const int publisher = reply.intAt(1, 0);
    if (publisher <= 0) {
        engine::log("courtship: %s reply without its publisher, list kept", QiangQinReq::CANJIA_QIANGQIN);
        return;
    }
    m_participating = true;
    showParticipants(publisher);
}

// Replaces the notice list with one publisher's participants and swaps the publish button for the
// back button, which returns through showZhaoQinTab.
void QiangQinUI::showParticipants(int publisherId) {
    removePanel(m_noticeList);
    removePanel(m_participants);
    setButtons(false, true, true);
    QiangQinCanYuZheListUI* list = QiangQinCanYuZheListUI::create(publisherId);
    addPanel(list, kContentX, kContentY);
    m_participants.reset(list);
}

// --- contests -----------------------------------------------------------------------------------------------

void QiangQinUI::openContestPreview(engine::Object* participant) {
    auto* record = engine::as<UserCanYuQiangQinZheInfo>(participant);
    if (!record) return;
    // Holds whatever the participant list items last posted through CAN_BATTLE or CAN_NOT_BATTLE.
    if (m_canNotContest) {
        floating("tqd_665");
        return;
    }
    removePanel(m_preview);
    QiangQinZhengDuoYuLanUI* preview = QiangQinZhengDuoYuLanUI::create(record);
    addPanel(preview, 0, 0);
    preview->setTouchPriority(PopUI::kTouchPriority);
    m_preview.reset(preview);
}

// Closes the preview even when the record is unusable, then starts the fight. The opponent's id is
// kept in m_opponentId because onContestEnd sends it with the result and the report popup needs it
// later.
void QiangQinUI::startContest(engine::Object* participant) {
    auto* record = engine::as<UserCanYuQiangQinZheInfo>(participant);
    removePanel(m_preview);
    if (!record || record->getPlayerId() <= 0) return;
    m_opponentId = record->getPlayerId();
    engine::Array* opponent = engine::Array::createWith({engine::Integer::create(m_opponentId)});
    DuelLinks::showFight(this, courtship::kFightType, opponent, this, engine::callfuncO(&QiangQinUI::onContestEnd),
                         engine::Array::createWith({engine::Integer::create(m_opponentId)}));
}

// Reduces the fight's outcome to 1 or 0, where anything other than 1, a missing value included,
// becomes 0. An outcome of 1 against player 42 is sent as [1, 42].
void QiangQinUI::onContestEnd(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader result(data, "courtship fight end");
    m_contestResult = result.intAt(0, 0) == 1 ? 1 : 0;
    setVisible(true);
    DuelLinks::hideFight();
    duel_rules::send(
        QiangQinReq::QIANGQIN_ZHANDOU_JIEGUO,
        engine::Array::createWith({engine::Integer::create(m_contestResult), engine::Integer::create(m_opponentId)}),
        this, engine::callfuncO(&QiangQinUI::onContestValue));
}

// A value of 0, also used when the reply has none, shows a message and rebuilds the notice tab.
// Any other value refreshes the participant list if it is open and is handed to the result popup.
void QiangQinUI::onContestValue(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader reply(data, QiangQinReq::QIANGQIN_ZHANDOU_JIEGUO);
    const int value = reply.intAt(0, 0);
    if (value == 0) {
        floating("tqd_664");
        showZhaoQinTab();
        return;
    }
    if (QiangQinCanYuZheListUI* list = m_participants.get()) list->refresh();
    removePanel(m_result);
    QiangQinZhanDouJieGuoUI* popup = QiangQinZhanDouJieGuoUI::create(value);
    addPanel(popup, 0, 0);
    popup->setTouchPriority(ScalePopUI::kTouchPriority);
    m_result.reset(popup);
}

// --- events -----------------------------------------------------------------------------------------------

void QiangQinUI::onEvent(engine::Object* event) {
    // Declared before the guard and so destroyed last: name, data and first all point into the
    // event and must stay valid until the chosen branch has finished.
    EventDone done{event};
    engine::RetainGuard keep(this);
    const auto* posted = dynamic_cast<WQEvent*>(event);
    if (!posted) return;
    const std::string& name = posted->getName();
    engine::Array* data = posted->getData();
    engine::Object* first = data && data->count() > 0 ? data->objectAt(0) : nullptr;
    if (onQinMiEvent(name, data)) return;

    if (onCouplesEvent(name, first, data)) return;
    if (name == QiangQinTagBtn::ZHAOQIN) {
        showZhaoQinTab();
    } else if (name == QiangQinTagBtn::XIALV) {
        showXiaLvTab();
    } else if (name == QiangQinTagBtn::QINMI) {
        showQinMiTab();
    } else if (name == QiangQinZhaoQinListItemUI::QIANGQIN) {
        join(first);
    } else if (name == QiangQinZhaoQinListItemUI::CHAKAN || name == QiangQinZhaoQinListItemUI::CANYUZHONG) {
        if (auto* notice = engine::as<UserZhaoQinInfo>(first)) showParticipants(notice->getPlayerId());
    } else if (name == QiangQinZhaoQinListItemUI::WANJIA_CANYUZHONG) {
        m_participating = true;
    } else if (name == QiangQinZhaoQinListItemUI::WANJIA_FABUZHONG) {
        m_publishing = true;
    } else if (name == QiangQinZhaoQinListUI::SHOW_XUAN_ZE_XING_BIE) {
        if (m_openPublish) {
            // Cleared before publishing starts, so the request to open it works once and a later
            // post of the same event does not start it again.
            m_openPublish = false;
            startPublish();
        }
    } else if (name == QiangQinZhaoQinListUI::SHOW_YONG_XIUSHU) {
        if (m_openDivorce) showQinMiTab();
    } else if (name == QiangQinZhaoQinBangUI::SHIYONG) {
        removePanel(m_itemPopup);
        removePanel(m_genderPopup);
        QiangQinXuanZeZhaoQinXingBieUI* popup = QiangQinXuanZeZhaoQinXingBieUI::create(0, true);
        addPanel(popup, 0, 0);
        popup->setTouchPriority(PopUI::kTouchPriority);
        m_genderPopup.reset(popup);
    } else if (name == QiangQinZhaoQinBangUI::CLOSE) {
        removePanel(m_itemPopup);
    } else if (name == QiangQinXuanZeZhaoQinXingBieUI::XUANZEQUEDING) {
        removePanel(m_genderPopup);
        // A payload that is not an Integer is sent as gender 0.
        const int gender = engine::as<engine::Integer>(first) ? ArrayFactory::getInt(data, 0) : 0;
        duel_rules::send(QiangQinReq::SHIYONG_ZHAOQINBANG, engine::Array::createWith({engine::Integer::create(gender)}),
                         this, engine::callfuncO(&QiangQinUI::onPublished));
    } else if (name == QiangQinXuanZeZhaoQinXingBieUI::CLOSE) {
        removePanel(m_genderPopup);
    } else if (name == QiangQinCanYuZheListItemUI::ZHENGDUO) {
        openContestPreview(first);
    } else if (name == QiangQinCanYuZheListItemUI::CAN_BATTLE) {
        m_canNotContest = false;
    } else if (name == QiangQinCanYuZheListItemUI::CAN_NOT_BATTLE) {
        m_canNotContest = true;
    } else if (name == QiangQinZhengDuoYuLanUI::JINGONG) {
        startContest(first);
    } else if (name == QiangQinZhengDuoYuLanUI::CLOSE) {
        removePanel(m_preview);
    } else if (name == QiangQinZhanDouJieGuoUI::QUEDING || name == QiangQinZhanDouJieGuoUI::CLOSE) {
        removePanel(m_result);
        // A first data object, whatever its type, asks for the fight report of the last opponent;
        // without one the popup just closes.
        if (first) DuelLinks::showReport(m_opponentId, this);
    } else if (name == QiangQinSouSuoKuangUI::SEARCH) {
        if (const auto* typed = engine::as<engine::String>(first)) search(typed->getString());
    }
}
