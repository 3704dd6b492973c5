// The couples tab of the courtship screen: the couples list, heart-seizing (a player with a
// partner fights one member of another couple) and poaching (a player without one competes
// for a couple's wife). Every outcome is the server's; the hub reads back the replies.
#include "core/ArrayFactory.h"
#include "core/DesignSize.h"
#include "core/GlobalData.h"
#include "core/HashMap.h"
#include "core/RootServices.h"
#include "core/TextManager.h"
#include "core/WQEvent.h"
#include "data/UserBaseData.h"
#include "data/UserData.h"
#include "data/UserNeiliData.h"
#include "data/UserResourceExchangeInfo.h"
#include "data/UserWaQiangJiaoCanYuZheInfo.h"
#include "data/UserXiaLvListDataInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "net/CommandNames.h"
#include "net/ReplyReader.h"
#include "pvp_social/CourtshipRules.h"
#include "pvp_social/DuelLinks.h"
#include "pvp_social/DuelRequests.h"
#include "pvp_social/DuelRules.h"
#include "pvp_social/QiangQinBars.h"
#include "pvp_social/QiangQinQiangXinShiUI.h"
#include "pvp_social/QiangQinUI.h"
#include "pvp_social/QiangQinWaQiangJiaoUI.h"
#include "pvp_social/QiangQinWidgets.h"
#include "pvp_social/QiangQinXiaLvListUI.h"
#include "ui/MainDialog.h"
#include "ui/PopUI.h"
#include "ui/ScalePopUI.h"
#include "ui/WQButton.h"

namespace {
constexpr float kContentX = 25;
constexpr float kContentY = 285;
// Long enough to leave the reply's callback: the fight then starts from the scheduler and not from
// inside the network handler.
constexpr float kFightDelay = 0.01f;

std::string text(const char* tid) { return TextManager::getInstance()->getTextByTid(tid); }
void floating(const char* tid) { RootServices::floatingMsg(text(tid)); }

using qiangqin_widgets::ownId;

// Holds addresses and not copies, so the strings, which are defined elsewhere, need not be
// constructed yet when this table is set up. DATA_COMPLETE is left out on purpose: it has its own
// observer, which lives for one completion.
const std::string* const kCouplesObserved[] = {
    &QiangQinXiaLvListItemUI::QIANGXINSHI,
    &QiangQinXiaLvListItemUI::WAQIANGJIAO,
    &QiangQinXiaLvListItemUI::CHAKAN,
    &QiangQinXiaLvListUI::WANJIA_CANYUZHONG,
    &QiangQinQiangXinShiJieGuoYuLanUI::JINGONG,
    &QiangQinQiangXinShiJieGuoYuLanUI::CLOSE,
    &QiangQinQiangXinShiJieGuoYuLanUI::REFRESH_NEILI,
    &QiangQinQiangXinShiJieGuoUI::QUEDING,
    &QiangQinQiangXinShiJieGuoUI::CLOSE,
    &QiangQinWaQiangJiaoCanYuZheListItemUI::ZHENGDUO,
    &QiangQinWaQiangJiaoCanYuZheListItemUI::REFRESH_NEILI,
    &QiangQinWaQiangJiaoJieGuoYuLanUI::JINGONG,
    &QiangQinWaQiangJiaoJieGuoYuLanUI::CLOSE,
    &QiangQinWaQiangJiaoJieGuoYuLanUI::REFRESH_NEILI,
    &QiangQinWaQiangJiaoJieGuoUI::QUEDING,
    &QiangQinWaQiangJiaoJieGuoUI::CLOSE,
};

// Takes the panel off its parent if it still exists. The reference is reset in both cases, so
// calling this twice, or after the layer was cleared, does no harm.
template <class T>
void removePanel(engine::WeakRef<T>& ref) {
    if (T* panel = ref.get()) panel->removeFromParentAndCleanup(true);
    ref.reset();
}

// Boxes numbers for a request or for the data that accompanies a fight. The receiver reads them by
// position, so ints({7, 30}) must keep the id first and the value second.
engine::Array* ints(std::initializer_list<int> values) {
    engine::Array* array = engine::Array::create();
    for (int v : values) array->add(engine::Integer::create(v));
    return array;
}
}  // namespace

// Routes the names in the table to onEvent() and places the cancel button.
void QiangQinUI::couplesViewInit() {
    auto* centre = engine::NotificationCenter::getInstance();
    for (const std::string* name : kCouplesObserved)
        centre->addObserver(this, engine::callfuncO(&QiangQinUI::onEvent), *name);
    // Tested after the observers are registered, so a layout without this button still gets its
    // events.
    if (!m_cancelPoaching) return;
    // Its frame is wider than the back button's place: keep all of it on the screen.
    m_cancelPoaching->setxas3(design_size::kWidth - m_cancelPoaching->getwidth() - 20);
    m_cancelPoaching->addTargetWithActionForControlEvents(
        this, engine::controlSelector(&QiangQinUI::onCancelPoachingButton), engine::ControlEvent::kTouchUpInside);
}

// Drops the references alone. The pending flags and the target ids keep their values, because a
// wait may go on while the layer is rebuilt.
void QiangQinUI::forgetCouplesPanels() {
    m_couples.reset();
    m_competitors.reset();
    m_seizePreview.reset();
    m_seizeResult.reset();
    m_poachPreview.reset();
    m_poachResult.reset();
}

void QiangQinUI::addCouplesList() {
    QiangQinXiaLvListUI* list = QiangQinXiaLvListUI::create();
    addPanel(list, kContentX, kContentY);
    m_couples.reset(list);
}

// The name selects the action. Most branches need just the first payload element; the
// heart-seizing attack reads the whole array, because the values map comes second. True means the
// name was recognised, even if its payload could not be used.
bool QiangQinUI::onCouplesEvent(const std::string& name, engine::Object* first, engine::Array* data) {
    if (name == QiangQinXiaLvListItemUI::QIANGXINSHI) {
        openSeizePreview(first);
    } else if (name == QiangQinXiaLvListItemUI::WAQIANGJIAO) {
        poach(first);
    } else if (name == QiangQinXiaLvListItemUI::CHAKAN) {
        viewCouple(first);
    } else if (name == QiangQinXiaLvListUI::WANJIA_CANYUZHONG) {
        // The list reports that the player already takes part in a poaching, so poach() will
        // refuse another one.
        m_poaching = true;
    } else if (name == QiangQinQiangXinShiJieGuoYuLanUI::JINGONG) {
        seize(data);
    } else if (name == QiangQinQiangXinShiJieGuoYuLanUI::CLOSE) {
        removePanel(m_seizePreview);
    } else if (name == QiangQinQiangXinShiJieGuoUI::QUEDING || name == QiangQinQiangXinShiJieGuoUI::CLOSE) {
        // Confirming and closing share this path. The payload makes the difference: a first
        // element asks for the fight report, a null one just refreshes the list.
        removePanel(m_seizeResult);
        if (QiangQinXiaLvListUI* list = m_couples.get()) {
            if (first) {
                // Flag and observer are in place before refresh() starts, otherwise a completion
                // posted during that call would be missed and the report would not open.
                m_reportOnComplete = true;
                awaitCouplesComplete();
            }
            list->refresh();
        }
    } else if (name == QiangQinWaQiangJiaoCanYuZheListItemUI::ZHENGDUO) {
        auto* record = engine::as<UserWaQiangJiaoCanYuZheInfo>(first);
        // Still true: the name belongs to the couples, so no other handler should be tried with
        // it.
        if (!record) return true;
        removePanel(m_poachPreview);
        QiangQinWaQiangJiaoJieGuoYuLanUI* preview = QiangQinWaQiangJiaoJieGuoYuLanUI::create(record);
        addPanel(preview, 0, 0);
        preview->setTouchPriority(PopUI::kTouchPriority);
        m_poachPreview.reset(preview);
    } else if (name == QiangQinWaQiangJiaoJieGuoYuLanUI::JINGONG) {
        startPoachFight(first);
    } else if (name == QiangQinWaQiangJiaoJieGuoYuLanUI::CLOSE) {
        removePanel(m_poachPreview);
    } else if (name == QiangQinWaQiangJiaoJieGuoUI::QUEDING || name == QiangQinWaQiangJiaoJieGuoUI::CLOSE) {
        removePanel(m_poachResult);
        // The competitors list takes its callback directly, so no flag or observer is needed here.
        // A null callback means a refresh without a report.
        if (QiangQinWaQiangJiaoCanYuZheListUI* list = m_competitors.get())
            list->refresh(this, first ? engine::callfuncO(&QiangQinUI::onPoachReportCallback) : nullptr);
    } else if (name == QiangQinQiangXinShiJieGuoYuLanUI::REFRESH_NEILI ||
               name == QiangQinWaQiangJiaoCanYuZheListItemUI::REFRESH_NEILI ||
               name == QiangQinWaQiangJiaoJieGuoYuLanUI::REFRESH_NEILI) {
        if (m_topBar) m_topBar->refreshNiLi();
    } else {
        return false;
    }
    return true;
}

// --- the one-shot wait for the couples list -----------------------------------------------------

void QiangQinUI::awaitCouplesComplete() {
    auto* centre = engine::NotificationCenter::getInstance();
    // Removing first keeps a single registration when a second wait begins before the first has
    // completed; otherwise one completion could run the handler twice.
    centre->removeObserver(this, QiangQinXiaLvListUI::DATA_COMPLETE);
    centre->addObserver(this, engine::callfuncO(&QiangQinUI::onCouplesComplete), QiangQinXiaLvListUI::DATA_COMPLETE);
}

void QiangQinUI::onCouplesComplete(engine::Object* event) {
    // Gives back one reference to the event, so nothing below may touch it.
    if (event) event->release();
    // Keeps the hub alive until the method returns, even if something called below drops the last
    // other reference to it. The reply handlers use the same guard.
    engine::RetainGuard keep(this);
    engine::NotificationCenter::getInstance()->removeObserver(this, QiangQinXiaLvListUI::DATA_COMPLETE);
    // The flags are copied and cleared before anything is started, so a new wait set up by the
    // calls below is not wiped out afterwards.
    const bool report = m_reportOnComplete;
    const bool outcome = m_outcomeOnComplete;
    m_reportOnComplete = false;
    m_outcomeOnComplete = false;
    if (report) DuelLinks::showReport(m_seizeTarget, this);
    if (outcome)
        duel_rules::send(QiangQinReq::GET_WAQIANGJIAO_JIEGUO_DATA, engine::Array::create(), this,
                         engine::callfuncO(&QiangQinUI::onPoachOutcome));
}

// --- heart-seizing ------------------------------------------------------------------------------

void QiangQinUI::openSeizePreview(engine::Object* couple) {
    auto* record = engine::as<UserXiaLvListDataInfo>(couple);
    // A payload of another type leaves an open preview as it is, since the old one is removed
    // after this test.
    if (!record) return;
    removePanel(m_seizePreview);
    QiangQinQiangXinShiJieGuoYuLanUI* preview = QiangQinQiangXinShiJieGuoYuLanUI::create(record);
    addPanel(preview, 0, 0);
    preview->setTouchPriority(PopUI::kTouchPriority);
    m_seizePreview.reset(preview);
}

// Expects the couple at index 0 and the values map at index 1. The map is optional; without the
// couple nothing is sent.
void QiangQinUI::seize(engine::Array* data) {
    removePanel(m_seizePreview);
    auto* couple = data && data->count() > 0 ? engine::as<UserXiaLvListDataInfo>(data->objectAt(0)) : nullptr;
    // An absent map also clears the one from an earlier attempt, so old values cannot be used for
    // a new target.
    m_seizeValues.reset(data && data->count() > 1 ? engine::as<HashMap>(data->objectAt(1)) : nullptr);
    auto* values = engine::as<HashMap>(m_seizeValues.get());
    if (!couple) {
        engine::log("couples: a heart-seizing without its couple starts nothing");
        return;
    }
    // Asked for once and then kept, so that the check, the fight and the report all concern the
    // same player.
    m_seizeTarget = couple->getRandomUID4QiangXinShi();
    // If the target is 1042 and the map holds 30 under that id, m_seizeValue becomes 30. No map,
    // no entry or an entry of another type gives 0.
    const auto* value = values ? engine::as<engine::Integer>(values->get(m_seizeTarget)) : nullptr;
    m_seizeValue = value ? value->getValue() : 0;
    duel_rules::send(BiWuReq::SHIFOU_NENG_BIWU, ints({m_seizeTarget}), this,
                     engine::callfuncO(&QiangQinUI::onSeizeCheck));
}

void QiangQinUI::onSeizeCheck(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader reply(data, BiWuReq::SHIFOU_NENG_BIWU);
    const std::string answer = reply.textAt(0);
    // The server answers in text. Anything but the agreed wording counts as a refusal, and that
    // answer is itself the message shown.
    if (answer != duel_rules::FIGHT_ALLOWED_TEXT) {
        RootServices::floatingMsg(answer);
        return;
    }
    // Scheduled on the hub itself: a hub gone meanwhile takes its wait with it.
    scheduleOnce(&QiangQinUI::startSeizeFight, kFightDelay);
}

void QiangQinUI::startSeizeFight(float /*dt*/) {
    // Ids start at 1, so without a chosen target no fight is opened.
    if (m_seizeTarget <= 0) return;
    // The first array names the opponent. The last one goes along with the fight, and onSeizeEnd()
    // reads id and value from the data it gets back.
    DuelLinks::showFight(this, courtship::kFightType, ints({m_seizeTarget}), this,
                         engine::callfuncO(&QiangQinUI::onSeizeEnd), ints({m_seizeTarget, m_seizeValue}));
}

void QiangQinUI::onSeizeEnd(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader end(data, "heart-seizing fight end");
    // Reduces the result to two values: 1 stays 1, while 2, a negative number or no number at all
    // is sent as 0.
    const int result = end.intAt(0, 0) == 1 ? 1 : 0;
    const ReplyReader extra = end.recordAt(1);
    setVisible(true);
    DuelLinks::hideFight();
    // The order is result, opponent id, value. Both numbers come from the fight's own data and not
    // from the fields.
    duel_rules::send(QiangQinReq::QIANGXINSHI_JIEGUO, ints({result, extra.intAt(0, 0), extra.intAt(1, 0)}), this,
                     engine::callfuncO(&QiangQinUI::onSeizeValue));
}

void QiangQinUI::onSeizeValue(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader reply(data, QiangQinReq::QIANGXINSHI_JIEGUO);
    // The popup is built from element 0, so without it the handler stops before changing anything.
    if (!reply.hasInt(0)) {
        engine::log("couples: %s reply without its value, nothing shown", QiangQinReq::QIANGXINSHI_JIEGUO);
        return;
    }
    removePanel(m_seizeResult);
    QiangQinQiangXinShiJieGuoUI* popup = QiangQinQiangXinShiJieGuoUI::create(reply.intAt(0));
    addPanel(popup, 0, 0);
    popup->setTouchPriority(ScalePopUI::kTouchPriority);
    m_seizeResult.reset(popup);
    // Element 1 is optional. It is loaded before the bar below is refreshed, so the refresh comes
    // after the new data is in place.
    if (reply.hasArray(1) && GlobalData::user && GlobalData::user->getUserNeiliData())
        GlobalData::user->getUserNeiliData()->loadFromServerData(reply.at(1));
    if (m_topBar) m_topBar->refreshNiLi();
}

// --- poaching -----------------------------------------------------------------------------------

void QiangQinUI::poach(engine::Object* couple) {
    auto* record = engine::as<UserXiaLvListDataInfo>(couple);
    if (!record) return;
    // The first flag that holds decides the text: a player who is both participating and poaching
    // sees tqd_658.
    const char* refusal = m_participating ? "tqd_658" : m_publishing ? "tqd_659" : m_poaching ? "tqd_660" : nullptr;
    if (refusal) {
        floating(refusal);
        return;
    }
    // The second player's id travels with the dialog, so the answer still names the right couple
    // if the list has changed meanwhile.
    if (MainDialog* dialogs = MainDialog::current())
        dialogs->showWarningDialog(
            this, text("tqd_661") + record->getText(7) + text("tqd_662") + record->getText(11) + text("tqd_663"), "", 1,
            engine::callfuncO(&QiangQinUI::onPoachConfirm), ints({record->getSecondPlayerId()}), false);
}

void QiangQinUI::onPoachConfirm(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader reply(data, "poaching confirm");
    // 0 is the confirming answer. The default of 1 makes a reply without a number count as a
    // refusal, so nothing is sent by accident.
    if (reply.intAt(0, 1) != 0) return;
    const ReplyReader extra = reply.recordAt(1);
    const int wife = extra.intAt(0, 0);
    if (wife <= 0) {
        engine::log("couples: a poaching without its target is not sent");
        return;
    }
    // Stored before the request goes out, because onPoachConfirmed() opens the competitors for
    // this id and does not take it from the reply.
    m_poachingTarget = wife;
    duel_rules::send(QiangQinReq::QUEDING_WAQIANGJIAO, ints({m_poachingTarget}), this,
                     engine::callfuncO(&QiangQinUI::onPoachConfirmed));
}

void QiangQinUI::onPoachConfirmed(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader reply(data, QiangQinReq::QUEDING_WAQIANGJIAO);
    if (!reply.succeeded()) {
        floating("tqd_550");
        return;
    }
    // Element 1 carries a change of the player's resources, applied here. It may be absent, and
    // the poaching still counts as started.
    if (reply.hasArray(1) && GlobalData::user) {
        UserResourceExchangeInfo* change = UserResourceExchangeInfo::create();
        change->loadFromPack(reply.at(1));
        GlobalData::user->exchangeResource(change);
    }
    // Set after the server has agreed, so a refused request does not block the next attempt.
    m_poaching = true;
    showCompetitors(m_poachingTarget, true);
}

void QiangQinUI::showCompetitors(int coupleId, bool cancelShown) {
    // Must come before the new list is created and stored: clearing forgets the panel references,
    // and would drop the new one as well.
    clearPanelLayer();
    setButtons(false, false, true);
    if (m_cancelPoaching) m_cancelPoaching->setVisible(cancelShown);
    QiangQinWaQiangJiaoCanYuZheListUI* list = QiangQinWaQiangJiaoCanYuZheListUI::create(coupleId);
    addPanel(list, kContentX, kContentY);
    m_competitors.reset(list);
}

// A couple the player belongs to as second player leads to the intimacy tab; any other opens a
// competitors list.
void QiangQinUI::viewCouple(engine::Object* couple) {
    auto* record = engine::as<UserXiaLvListDataInfo>(couple);
    if (!record) return;
    const int self = ownId();
    if (record->getSecondPlayerId() == self) {
        // The tab bar and the panel are switched by separate calls, so both are needed to keep
        // them in step.
        if (m_tabs) m_tabs->qinmiStateView();
        showQinMiTab();
        return;
    }
    if (m_poachingTarget == 0) m_poachingTarget = record->getSecondPlayerId();
    // The couple's first player sees the competitors without the cancel button.
    showCompetitors(m_poachingTarget, record->getFirstPlayerId() != self);
}

void QiangQinUI::startPoachFight(engine::Object* competitor) {
    auto* record = engine::as<UserWaQiangJiaoCanYuZheInfo>(competitor);
    removePanel(m_poachPreview);
    if (!record || record->getPlayerId() <= 0) return;
    const int id = record->getPlayerId();
    // The same id is passed twice: as the opponent, and as the data from which onPoachEnd() learns
    // whom the result concerns.
    DuelLinks::showFight(this, courtship::kFightType, ints({id}), this, engine::callfuncO(&QiangQinUI::onPoachEnd),
                         ints({id}));
}

void QiangQinUI::onPoachEnd(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader end(data, "poaching fight end");
    m_poachFightResult = end.intAt(0, 0) == 1 ? 1 : 0;
    setVisible(true);
    DuelLinks::hideFight();
    m_poachOpponent = end.recordAt(1).intAt(0, 0);
    // The server gets the result first and the opponent second, for example 1 and 1042; an end
    // without its data sends 0 as the id.
    duel_rules::send(QiangQinReq::WAQIANGJIAO_JIEGUO, ints({m_poachFightResult, m_poachOpponent}), this,
                     engine::callfuncO(&QiangQinUI::onPoachValue));
}

void QiangQinUI::onPoachValue(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader reply(data, QiangQinReq::WAQIANGJIAO_JIEGUO);
    // Element 1 decides between going on and ending. Without it neither may be assumed, so the
    // poaching state stays as it was.
    if (!reply.valid() || reply.size() < 2 || !reply.hasInt(1)) {
        engine::log("couples: %s reply without its continue flag, nothing changes", QiangQinReq::WAQIANGJIAO_JIEGUO);
        return;
    }
    if (reply.hasArray(0) && GlobalData::user && GlobalData::user->getUserNeiliData())
        GlobalData::user->getUserNeiliData()->loadFromServerData(reply.at(0));
    if (m_topBar) m_topBar->refreshNiLi();
    // Above 0 the poaching goes on: with 1 at index 1 and 30 at index 2, a popup is created with
    // 30 and m_poaching stays set. With 0 the poaching is over and the code below returns to the
    // couples tab.
    if (reply.intAt(1) > 0) {
        removePanel(m_poachResult);
        QiangQinWaQiangJiaoJieGuoUI* popup = QiangQinWaQiangJiaoJieGuoUI::create(reply.intAt(2, 0));
        addPanel(popup, 0, 0);
        popup->setTouchPriority(PopUI::kTouchPriority);
        m_poachResult.reset(popup);
        return;
    }
    // Cleared before the tab is rebuilt, so that a list event setting it again during the switch
    // is not overwritten.
    m_poaching = false;
    showXiaLvTab();
    // The result is requested after the list reports its data complete; with no list there would
    // be no completion to wait for.
    if (m_couples.get()) {
        m_outcomeOnComplete = true;
        awaitCouplesComplete();
    }
}

void QiangQinUI::onPoachOutcome(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader reply(data, QiangQinReq::GET_WAQIANGJIAO_JIEGUO_DATA);
    // An empty reply leaves the stored partnership alone, whereas a reply that merely lacks a
    // number sets that field to 0.
    if (reply.size() == 0 || !GlobalData::user) return;
    GlobalData::user->setPartnerId(reply.intAt(0, 0));
    GlobalData::user->setPartnerLuck(reply.intAt(1, 0));
    GlobalData::user->setRingLevel(reply.intAt(2, 0));
}

void QiangQinUI::onPoachReportCallback(engine::Object* /*data*/) { DuelLinks::showReport(m_poachOpponent, this); }

// Sends the request without parameters and changes no state; the poaching counts as running until
// the reply arrives.
void QiangQinUI::onCancelPoachingButton(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    engine::RetainGuard keep(this);
    duel_rules::send(QiangQinReq::CHEXIAO_WAQIANGJIAO, engine::Array::create(), this,
                     engine::callfuncO(&QiangQinUI::onPoachingCancelled));
}

// The reply's content is not read: its arrival ends the poaching.
void QiangQinUI::onPoachingCancelled(engine::Object* /*data*/) {
    engine::RetainGuard keep(this);
    m_poaching = false;
    // The poaching is gone: a later view of a couple must not open its competitors.
    m_poachingTarget = 0;
    showXiaLvTab();
}
