/*
 * Serves as the layer on which the game's pop-ups, pages, toasts and notice bar are opened, with
 * at most one remembered dialog for each kind. The slots are weak references: the node tree owns a
 * dialog, and its slot reads null once it is gone. openDialog and closeDialog pair a slot with an
 * observer for the kind's close notification; kinds opened without them are closed through their
 * hide methods alone. Toasts have no slot and finish through one shared notification. Other code
 * reaches the hub on stage through current(), and payCallback turns an amount chosen in the top-up
 * box into the payment call of the running channel.
 */
#include "ui/MainDialog.h"

#include <algorithm>
#include <cstdio>

#include "cards/FormationViewDlgUI.h"
#include "cards/SelFormationTypeUI.h"
#include "cards/ZhujiaoInfoDlgUI.h"
#include "core/CStringUtil.h"
#include "core/DesignSize.h"
#include "core/Global.h"
#include "core/GlobalData.h"
#include "core/HostBridge.h"
#include "core/PlatformDefine.h"
#include "core/Render.h"
#include "core/WQEvent.h"
#include "data/LocalClock.h"
#include "data/SysNoticeInfo.h"
#include "data/UserBaseData.h"
#include "data/UserData.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "pve/ChuzhanHeroUI.h"
#include "pve/ZuduiChoujiangUI.h"
#include "pvp_social/MsgInfoViewUI.h"
#include "pvp_social/SendFlowerUI.h"
#include "rewards_shop/ChargeTipsUI.h"
#include "rewards_shop/DailyRewardOnceUI.h"
#include "rewards_shop/HomeNotices.h"
#include "rewards_shop/HuodongNotifyUI.h"
#include "rewards_shop/TiliLackUI.h"
#include "shell/FunctionUnlockUI.h"
#include "shell/PlatformBindWnd.h"
#include "ui/AutoScrollMsgBar.h"
#include "ui/BuyItemDialog.h"
#include "ui/DuiqianDialog.h"
#include "ui/FloatingDialog.h"
#include "ui/RealChargeDialog.h"
#include "ui/WarningDialog.h"
#include "ui/YuanBaoFanhuanDialog.h"

namespace {
// Toasts start here and rise by 130 within 0.3 seconds, so they come to rest at (320, 710).
const engine::Point kFloatingStart{320, 580};
constexpr float kFloatingRise = 130;
constexpr float kFloatingRiseSeconds = 0.3f;

// Set in onEnter and cleared in onExit; being weak, it does not keep the hub alive.
engine::WeakRef<MainDialog> s_current;
}  // namespace

MainDialog::MainDialog() {
    setTouchPriority(kTouchPriority);
    // This observer lasts as long as the hub, since any number of toasts share it. The close
    // observers, in contrast, come and go with their dialogs.
    engine::NotificationCenter::getInstance()->addObserver(this, engine::callfuncO(&MainDialog::floatingEnd),
                                                           FloatingDialog::FLOATING_END);
}

MainDialog::~MainDialog() {
    // Covers the toast observer and the close observers of dialogs still open, so no notification
    // can reach a destroyed hub.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    m_yuanbaoFanhuanDialog.reset();
    m_buyItemDialog.reset();
    m_duiqianDialog.reset();
    m_warningDialog.reset();
    m_payWnd.reset();
}

MainDialog* MainDialog::create() { return finishCreate(new MainDialog()); }

MainDialog* MainDialog::current() { return s_current.get(); }

void MainDialog::onEnter() {
    WQLayer::onEnter();
    s_current.reset(this);
}

void MainDialog::onExit() {
    // A hub built again (after a relogin) may have entered before this one leaves.
    if (s_current.get() == this) s_current.reset();
    WQLayer::onExit();
}

void MainDialog::showFloatingMessage(const std::string& text, float seconds) {
    // With no hub on stage the message is dropped, not kept for later.
    if (MainDialog* hub = current()) hub->startFloatingDialog(text, nullptr, nullptr, seconds);
}

// --- floating messages ---

void MainDialog::startFloatingDialog(const std::string& text, engine::Object* target, engine::SelCallFuncO selector,
                                     float seconds) {
    // A toast is not remembered in a slot, so several may be on screen together. Once it has
    // risen, floatingMoveEnd calls startSuspend on it, and the FLOATING_END notification brings it
    // to floatingEnd, which runs the callback and removes it.
    FloatingDialog* toast = FloatingDialog::create(text);
    toast->setCallback(target, selector, nullptr);
    toast->setStayTime(seconds);
    toast->setPosition(kFloatingStart);
    addChild(static_cast<engine::Node*>(toast));
    toast->runAction(engine::Sequence::create({
        engine::MoveTo::create(kFloatingRiseSeconds, {kFloatingStart.x, kFloatingStart.y + kFloatingRise}),
        engine::CallFuncN::create(this, engine::callfuncN(&MainDialog::floatingMoveEnd)),
    }));
}

void MainDialog::floatingMoveEnd(engine::Node* toast) {
    if (auto* floating = engine::as<FloatingDialog>(toast)) floating->startSuspend();
}

void MainDialog::floatingEnd(engine::Object* object) {
    auto* toast = engine::as<FloatingDialog>(object);
    // The notification goes to every hub observing it, and two may exist for a while, so each
    // handles only the toasts that are its own children.
    if (!toast || toast->getParent() != this) return;
    // The callback may itself take the toast off the hub, so a reference is held until the removal
    // below is done.
    engine::RetainGuard keep(toast);
    toast->useCallback();
    toast->removeFromParentAndCleanup(true);
}

// --- kinds ---

template <class T>
void MainDialog::closeDialog(engine::WeakRef<T>& slot, const std::string& closeName, engine::Object* sender) {
    T* open = slot.get();
    // A sender may close only itself: a late notification from a dialog that has since been
    // replaced must not close its successor. A null sender closes whatever the slot holds.
    if (sender && sender != open) return;
    // With a null sender this happens even when the slot is empty, so a dialog that vanished
    // without a notification leaves no observer behind to be doubled by the next opening.
    engine::NotificationCenter::getInstance()->removeObserver(this, closeName);
    // Emptied before the removal, so code that runs during the removal already finds the slot
    // free. The pointer in open stays usable because the parent still holds the dialog.
    slot.reset();
    if (open) open->removeFromParentAndCleanup(true);
}

// The slot has to be free before this is called. It is simply overwritten, and a dialog still in
// it would stay on screen with nothing pointing to it, while its kind would gain a second
// observer.
template <class T>
void MainDialog::openDialog(engine::WeakRef<T>& slot, T* dialog, const std::string& closeName,
                            engine::SelCallFuncO onClose) {
    // A failed create passes through here as null and leaves both the slot and the observers
    // untouched.
    if (!dialog) return;
    dialog->setxas3(0);
    dialog->setyas3(0);
    addChild(dialog);
    slot.reset(dialog);
    engine::NotificationCenter::getInstance()->addObserver(this, onClose, closeName);
}

void MainDialog::showWarningDialog(engine::Object* target, const std::string& message, const std::string& title,
                                   int kind, engine::SelCallFuncO selector, engine::Array* userData, bool fullMask) {
    // An open warning is closed first, along with its observer, so there is one warning at a time.
    // The other kinds that are replaced follow the same order: close, create, open.
    closeDialog(m_warningDialog, WarningDialog::CLOSE, nullptr);
    openDialog(m_warningDialog, WarningDialog::create(target, message, title, kind, selector, userData, fullMask),
               WarningDialog::CLOSE, engine::callfuncO(&MainDialog::hideWarningDialog));
}

void MainDialog::setZuduiJiangli(engine::Array* result) {
    // Rewards are given only to a pick that is open now; they are not stored for one opened later.
    if (ZuduiChoujiangUI* pick = m_zuduiChoujiangUI.get()) {
        pick->setJiangli(result);
        return;
    }
    engine::log("MainDialog: no team reward pick is open; %u reward entries dropped",
                result ? static_cast<unsigned>(result->count()) : 0u);
}

void MainDialog::showChuzhanHeroUI(int formationType, engine::Object* target, engine::SelCallFuncO selector,
                                   engine::Object* userData) {
    closeDialog(m_chuzhanHeroUI, ChuzhanHeroUI::CLOSE, nullptr);
    ChuzhanHeroUI* pick = ChuzhanHeroUI::create(formationType, target, selector, userData);
    openDialog(m_chuzhanHeroUI, pick, ChuzhanHeroUI::CLOSE, engine::callfuncO(&MainDialog::hideChuzhanHeroUI));
    // openDialog accepts a null pick, so the check is needed only for this call, which comes once
    // the pick is on the hub.
    if (pick) pick->startTwitter();
}

void MainDialog::hideChuzhanHeroUI(engine::Object* event) {
    // The argument is an event and not the dialog, so it is not passed on as the sender: it would
    // never equal the dialog in the slot, and nothing would be closed.
    closeDialog(m_chuzhanHeroUI, ChuzhanHeroUI::CLOSE, nullptr);
    // The event arrives with a reference that this handler has to give back. A direct call passes
    // null and has nothing to release.
    if (event) event->release();
}

void MainDialog::showZuduiChoujiangUI(int layerId, int teamId, engine::Object* target, engine::SelCallFuncO selector) {
    // The hub observes no close notification for this kind, so the pick is taken away by
    // hideZuduiChoujiangUI and not through closeDialog.
    hideZuduiChoujiangUI();
    ZuduiChoujiangUI* pick = ZuduiChoujiangUI::create(layerId, teamId, target, selector);
    if (!pick) return;
    pick->setxas3(0);
    pick->setyas3(0);
    addChild(pick);
    m_zuduiChoujiangUI.reset(pick);
}

void MainDialog::hideZuduiChoujiangUI() {
    ZuduiChoujiangUI* open = m_zuduiChoujiangUI.get();
    m_zuduiChoujiangUI.reset();
    if (open) open->removeFromParentAndCleanup(true);
}

void MainDialog::hideWarningDialog(engine::Object* sender) {
    // The sender is passed on, so that a warning which has already been replaced cannot close the
    // new one.
    closeDialog(m_warningDialog, WarningDialog::CLOSE, sender);
}

void MainDialog::showBuyItemDialog(engine::Object* target, int resourceType, int unitPrice, int startCount,
                                   engine::SelCallFuncO selector, engine::Array* userData) {
    closeDialog(m_buyItemDialog, BuyItemDialog::CLOSE, nullptr);
    openDialog(m_buyItemDialog, BuyItemDialog::create(target, resourceType, unitPrice, startCount, selector, userData),
               BuyItemDialog::CLOSE, engine::callfuncO(&MainDialog::hideBuyItemDialog));
}

void MainDialog::hideBuyItemDialog(engine::Object* sender) {
    closeDialog(m_buyItemDialog, BuyItemDialog::CLOSE, sender);
}

void MainDialog::showDuiqianDialog(engine::Object* target, SysShopItemInfo* item, engine::SelCallFuncO selector,
                                   engine::Array* userData) {
    closeDialog(m_duiqianDialog, DuiqianDialog::CLOSE, nullptr);
    openDialog(m_duiqianDialog, DuiqianDialog::create(target, item, selector, userData), DuiqianDialog::CLOSE,
               engine::callfuncO(&MainDialog::hideDuiqianDialog));
}

void MainDialog::hideDuiqianDialog(engine::Object* sender) {
    closeDialog(m_duiqianDialog, DuiqianDialog::CLOSE, sender);
}

void MainDialog::showYuanbaoFanhuanDialog() {
    closeDialog(m_yuanbaoFanhuanDialog, YuanBaoFanhuanDialog::CLOSE, nullptr);
    openDialog(m_yuanbaoFanhuanDialog, YuanBaoFanhuanDialog::create(), YuanBaoFanhuanDialog::CLOSE,
               engine::callfuncO(&MainDialog::hideYuanbaoFanhuanDialog));
}

void MainDialog::hideYuanbaoFanhuanDialog(engine::Object* event) {
    closeDialog(m_yuanbaoFanhuanDialog, YuanBaoFanhuanDialog::CLOSE, nullptr);
    if (event) event->release();
}

// --- quest notice and the welcome gift ---

void MainDialog::showQuestNotify() {
    // One notifier at a time: the previous one would go on observing the quest events.
    if (QuestFinishedNotifyUI* old = m_questNotify.get()) old->removeFromParentAndCleanup(true);
    m_questNotify.reset();
    QuestFinishedNotifyUI* notice = QuestFinishedNotifyUI::create();
    if (!notice) return;
    notice->setxas3(455);
    notice->setyas3(250);
    addChild(notice);
    m_questNotify.reset(notice);
}

void MainDialog::hideQuestNotify() {
    // The notice is hidden but stays on the hub and in its slot; the next showQuestNotify removes
    // it and builds a new one.
    if (QuestFinishedNotifyUI* notice = m_questNotify.get()) notice->setVisible(false);
}

void MainDialog::showDailyRewardOnceUI() {
    // An open panel is replaced: its close would otherwise only ever close the newer one.
    closeDialog(m_dailyRewardOnceUI, DailyRewardOnceUI::CLOSE, nullptr);
    openDialog(m_dailyRewardOnceUI, DailyRewardOnceUI::create(), DailyRewardOnceUI::CLOSE,
               engine::callfuncO(&MainDialog::hideDailyRewardOnceUI));
}

void MainDialog::hideDailyRewardOnceUI(engine::Object* event) {
    closeDialog(m_dailyRewardOnceUI, DailyRewardOnceUI::CLOSE, nullptr);
    if (event) event->release();
}

void MainDialog::showHuodongNotifyUI() {
    // An open panel is made visible again and keeps its state; the observer added at its first
    // opening is still in place, so openDialog is not called a second time.
    if (HuodongNotifyUI* open = m_huodongNotifyUI.get()) {
        open->setVisible(true);
        return;
    }
    openDialog(m_huodongNotifyUI, HuodongNotifyUI::create(), HuodongNotifyUI::CLOSE,
               engine::callfuncO(&MainDialog::hideHuodongNotifyUI));
}

void MainDialog::hideHuodongNotifyUI(engine::Object* event) {
    closeDialog(m_huodongNotifyUI, HuodongNotifyUI::CLOSE, nullptr);
    if (event) event->release();
}

// --- notice bar ---

void MainDialog::showNotifyBar(const SysNoticeInfo* notice) {
    if (!notice) return;
    // The repeat count comes from the notice and decides how often the text is added, so it is
    // bounded: a negative count becomes 0, and one above kMaxNoticeRepeat is cut and logged.
    const int repeat = std::clamp(notice->getRepeat(), 0, kMaxNoticeRepeat);
    if (notice->getRepeat() > kMaxNoticeRepeat)
        engine::log("MainDialog: notice repeat %d cut to %d", notice->getRepeat(), kMaxNoticeRepeat);
    AutoScrollMsgBar* bar = m_notifyBar.get();
    // Remembered before bar is assigned below, because the observer and startShow at the end are
    // meant for a newly made bar only.
    const bool fresh = !bar;
    if (fresh) {
        bar = AutoScrollMsgBar::create(500, 40);
        if (!bar) return;
        // Centres the bar: for a design width of 640 and a bar 500 wide, x is 70.
        bar->setxas3((design_size::kWidth - bar->getContentSize().width) / 2);
        bar->setyas3(210);
        addChild(bar);
        m_notifyBar.reset(bar);
    }
    // The text is added before startShow, so a new bar already holds it when it starts.
    for (int i = 0; i < repeat; ++i) bar->addText(notice->getContent());
    bar->setVisible(true);
    // A bar that is already open just receives the added text. Another observer would make
    // hideNotifyBar run twice for one event, and each run releases that event.
    if (fresh) {
        engine::NotificationCenter::getInstance()->addObserver(this, engine::callfuncO(&MainDialog::hideNotifyBar),
                                                               AutoScrollMsgBar::CLOSE);
        bar->startShow();
    }
}

void MainDialog::hideNotifyBar(engine::Object* event) {
    closeDialog(m_notifyBar, AutoScrollMsgBar::CLOSE, nullptr);
    if (event) event->release();
}

// --- top-up ---

void MainDialog::showPayWnd() {
    // An open box is left alone and not replaced, so asking for it twice does not reset it.
    if (m_payWnd.get()) return;
    RealChargeDialog* box = RealChargeDialog::create();
    // The hub is its own target here: the box reports the chosen amount to payCallback as a boxed
    // integer.
    box->setCallback(this, engine::callfuncO(&MainDialog::payCallback));
    openDialog(m_payWnd, box, RealChargeDialog::CLOSE, engine::callfuncO(&MainDialog::hidePayWnd));
}

void MainDialog::hidePayWnd(engine::Object* sender) { closeDialog(m_payWnd, RealChargeDialog::CLOSE, sender); }

void MainDialog::showAccountBindUI(engine::Object* target, engine::SelCallFuncO selector) {
    hideAccountBindUI();
    PlatformBindWnd* form = PlatformBindWnd::create();
    form->setCallback(target, selector);
    form->setyas3(0);
    addChild(form);
    m_accountBindUI.reset(form);
}

void MainDialog::hideAccountBindUI() {
    PlatformBindWnd* open = m_accountBindUI.get();
    m_accountBindUI.reset();
    if (open) open->removeFromParentAndCleanup(true);
}

void MainDialog::showZhujiaoInfoDlgUI(int playerId, engine::Object* target, engine::SelCallFuncO selector,
                                      engine::Array* data, WQLayer* backLayer) {
    // The previous page is removed first, because the slot can remember only one and the hide
    // method works through that slot.
    hideZhujiaoInfoDlgUI();
    ZhujiaoInfoDlgUI* page = ZhujiaoInfoDlgUI::create();
    page->setyas3(0);
    if (backLayer) page->setBackUI(backLayer, false);
    addChild(page);
    m_zhujiaoInfoDlgUI.reset(page);
    // Runs after the page has been added and remembered, so if loading the data leads to a close,
    // hideZhujiaoInfoDlgUI can already find the page.
    page->initData(playerId, target, selector, data);
}

void MainDialog::hideZhujiaoInfoDlgUI() {
    WQLayer* open = m_zhujiaoInfoDlgUI.get();
    m_zhujiaoInfoDlgUI.reset();
    if (open) open->removeFromParentAndCleanup(true);
}

namespace {
/// Closes the dialog remembered in `slot`.
void closeSlot(engine::WeakRef<WQLayer>& slot) {
    // Meant for kinds without a close observer; a kind opened through openDialog needs
    // closeDialog, which also unsubscribes.
    WQLayer* open = slot.get();
    slot.reset();
    if (open) open->removeFromParentAndCleanup(true);
}
}  // namespace

void MainDialog::showSendFlowerUI(int playerId, engine::Object* target, engine::SelCallFuncO selector,
                                  engine::Object* object, WQLayer* backLayer) {
    // On the main UI layer, not the dialog layer: it is a full screen of its own.
    WQLayer* parent = Global::render && Global::render->getMainUI() ? Global::render->getMainUI() : this;
    // The old page is removed from whatever parent it has, which need not be the one chosen above.
    if (WQLayer* open = m_sendFlowerUI.get()) open->removeFromParentAndCleanup(true);
    SendFlowerUI* page = SendFlowerUI::create();
    page->setyas3(0);
    if (backLayer) page->setBackUI(backLayer, false);
    // When the parent is the main UI, the page is not a child of the hub and does not go away with
    // the hub's children; hideSendFlowerUI still finds it through the slot.
    parent->addChild(page);
    m_sendFlowerUI.reset(page);
    page->initUI(playerId, target, selector, object);
}

void MainDialog::hideSendFlowerUI() { closeSlot(m_sendFlowerUI); }

void MainDialog::showSendMsgUI(int playerId, engine::Array* data, engine::Object* target, engine::SelCallFuncO selector,
                               engine::Object* object) {
    // Closing the old box or filling the new one can run other code, so the hub is held until the
    // method has finished with its members.
    engine::RetainGuard guard(this);
    hideSendMsgUI();
    SendMsgUI* box = SendMsgUI::create();
    addChild(box);
    m_sendMsgUI.reset(box);
    box->initData(playerId, data, target, selector, object);
}

void MainDialog::hideSendMsgUI() {
    if (WQLayer* box = m_sendMsgUI.get()) box->removeFromParentAndCleanup(true);
    m_sendMsgUI.reset();
}

void MainDialog::showDelFriendUI(UserBaseData* profile, engine::Array* data, engine::Object* target,
                                 engine::SelCallFuncO selector, engine::Object* object) {
    // Only the node is removed here; the slot is overwritten further down as soon as the new box
    // exists.
    if (WQLayer* open = m_delFriendUI.get()) open->removeFromParentAndCleanup(true);
    DelFriendUI* box = DelFriendUI::create();
    box->setyas3(0);
    addChild(box);
    m_delFriendUI.reset(box);
    box->initData(profile, data, target, selector, object);
}

void MainDialog::hideDelFriendUI() { closeSlot(m_delFriendUI); }

void MainDialog::showSelFormationTypeUI(int playerId, bool defenceAllowed, WQLayer* backLayer) {
    // Replaced: a chooser nobody holds could never be closed.
    hideSelFormationTypeUI();
    SelFormationTypeUI* chooser = SelFormationTypeUI::create();
    chooser->setyas3(0);
    if (backLayer) chooser->setBackUI(backLayer, false);
    addChild(chooser);
    chooser->initData(playerId, defenceAllowed);
    m_selFormationTypeUI.reset(chooser);
}

void MainDialog::hideSelFormationTypeUI(engine::Object* sender) {
    SelFormationTypeUI* open = m_selFormationTypeUI.get();
    // A null sender closes whatever chooser is open, while a chooser asking to be closed is
    // ignored once another has taken its place. This kind has no observer to remove.
    if (!open || (sender && sender != open)) return;
    m_selFormationTypeUI.reset();
    open->removeFromParentAndCleanup(true);
}

void MainDialog::showFormationViewDlgUI(int playerId, int formation, WQLayer* backLayer) {
    hideFormationViewDlgUI();
    FormationViewDlgUI* view = FormationViewDlgUI::create();
    view->setyas3(0);
    if (backLayer) view->setBackUI(backLayer, false);
    addChild(view);
    view->initData(playerId, formation);
    m_formationViewDlgUI.reset(view);
}

void MainDialog::hideFormationViewDlgUI(engine::Object* sender) {
    FormationViewDlgUI* open = m_formationViewDlgUI.get();
    // Follows the same sender rule as hideSelFormationTypeUI.
    if (!open || (sender && sender != open)) return;
    m_formationViewDlgUI.reset();
    open->removeFromParentAndCleanup(true);
}

void MainDialog::showFuncUnlockUI(engine::Array* row, engine::Object* target, engine::SelCallFuncO selector,
                                  engine::Object* object) {
    hideFuncUnlockUI();
    // Closing goes through PopUIEventHandler, which serves several kinds and tells them apart by
    // the name of the event.
    openDialog(m_funcUnlockUI, FunctionUnlockUI::create(0, row, target, selector, object), FunctionUnlockUI::CLOSE,
               engine::callfuncO(&MainDialog::PopUIEventHandler));
}

void MainDialog::hideFuncUnlockUI() { closeDialog(m_funcUnlockUI, FunctionUnlockUI::CLOSE, nullptr); }

void MainDialog::showTiliLackDialog(engine::Object* target, engine::SelCallFuncO selector, int kind) {
    engine::RetainGuard guard(this);
    hideTiliLackDialog();
    TiliLackUI* popup = TiliLackUI::create(kind);
    if (!popup) {
        // When no popup could be made, the caller still gets its answer: the selector runs at once
        // with null, so a flow waiting for it can go on. The target is retained during the call
        // because the selector may release it.
        if (target && selector) {
            engine::RetainGuard keep(target);
            (target->*selector)(nullptr);
        }
        return;
    }
    popup->setcallback(target, selector);
    openDialog(m_tiliLackUI, popup, TiliLackUI::CLOSE, engine::callfuncO(&MainDialog::PopUIEventHandler));
    // Placed after openDialog, which puts the dialog at (0, 0) and would overwrite an earlier
    // position. With a design height of 960 and a popup 400 high, y is 280.
    popup->setxas3((design_size::kWidth - popup->getwidth()) / 2);
    popup->setyas3((design_size::kHeight - popup->getheight()) / 2);
}

void MainDialog::hideTiliLackDialog() { closeDialog(m_tiliLackUI, TiliLackUI::CLOSE, nullptr); }

void MainDialog::showChargeTipsUI(engine::Object* target, engine::SelCallFuncO selector) {
    hideChargeTipsUI();
    ChargeTipsUI* popup = ChargeTipsUI::create();
    if (!popup) return;
    popup->setcallback(target, selector);
    openDialog(m_chargeTipsUI, popup, ChargeTipsUI::CLOSE, engine::callfuncO(&MainDialog::PopUIEventHandler));
}

void MainDialog::hideChargeTipsUI() { closeDialog(m_chargeTipsUI, ChargeTipsUI::CLOSE, nullptr); }

// Common close handler for pop-ups that announce their closing with a WQEvent. The hide methods
// are called without a sender, so the name alone decides, and whichever dialog of that kind is
// open gets closed.
void MainDialog::PopUIEventHandler(engine::Object* event) {
    engine::RetainGuard guard(this);
    const auto* closing = dynamic_cast<WQEvent*>(event);
    const std::string name = closing ? closing->getName() : "";
    if (name == TiliLackUI::CLOSE)
        hideTiliLackDialog();
    else if (name == BuyItemDialog::CLOSE)
        hideBuyItemDialog();
    else if (name == DuiqianDialog::CLOSE)
        hideDuiqianDialog();
    else if (name == ChargeTipsUI::CLOSE)
        hideChargeTipsUI();
    else if (name == FunctionUnlockUI::CLOSE)
        hideFuncUnlockUI();
    // Released once, after the whole chain and also for names not listed above, because the
    // reference that came with the event belongs to this handler.
    if (event) event->release();
}

std::string MainDialog::makeOrderId(const std::string& prefix, int serverId, int playerId) {
    // Both values are static, so the numbering goes on when a new hub replaces this one, though it
    // starts afresh with each run of the program.
    static std::string lastStamp;
    static int sameStampCount = 0;
    const std::tm local = LocalClock::toLocal(LocalClock::now());
    char stamp[256];
    // Builds 14 digits from year to second, padded with zeros so that the length stays fixed.
    // tm_year counts from 1900 and tm_mon from 0, so a month value of 4 is written as 05.
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    std::string id =
        prefix + "-" + CStringUtil::int2String(serverId) + "-" + CStringUtil::int2String(playerId) + "-" + stamp;
    // Two payments within one second would otherwise share an order id.
    if (lastStamp == stamp) {
        // The first order within a second has no suffix, the second ends in -1 and the third in
        // -2. The stamp alone is compared, so orders with different prefixes share this count.
        id += "-" + CStringUtil::int2String(++sameStampCount);
    } else {
        lastStamp = stamp;
        sameStampCount = 0;
    }
    return id;
}

void MainDialog::payCallback(engine::Object* object) {
    const auto* boxed = engine::as<engine::Integer>(object);
    const int amount = boxed ? boxed->getValue() : 0;
    // Amounts from 1 to RealChargeDialog::kMaxAmount pass, and both ends are checked before the
    // multiplications further down. An argument that is not a boxed integer counts as 0 and stops
    // here.
    if (amount <= 0) return;
    if (amount > RealChargeDialog::kMaxAmount) {
        engine::log("payCallback: amount %d refused", amount);
        return;
    }
    const std::string& channel = Global::PLATFORM_ID;
    // These three channels leave without a payment call. Without this return they would run on
    // into the chain below, whose last branch takes every channel not matched before.
    if (channel == PlatformDefine::OP_WEIBO || channel == PlatformDefine::OP_UC || channel == PlatformDefine::OP_DUOKU)
        return;
    const UserData* user = GlobalData::user;
    if (!user) {
        engine::log("payCallback: no player logged in");
        return;
    }
    const int serverId = Global::CUR_SERVER_ID;
    const int playerId = user->getUserId();
    // Names the server, the player and the channel, joined by commas: server 3 and player 42 give
    // 3,42, followed by the channel id. Each payment call below receives it.
    const std::string extra =
        CStringUtil::int2String(serverId) + "," + CStringUtil::int2String(playerId) + "," + Global::PLATFORM_ID;
    if (channel == PlatformDefine::OP_VASPEL || channel == PlatformDefine::OP_VASPEL_360 ||
        channel == PlatformDefine::OP_VASPEL_91) {
        // This call alone also takes the player's name; if the base data is absent, an empty name
        // is sent and the payment still goes ahead.
        const UserBaseData* base = user->getUserBaseData();
        HostCalls::payVaspel(serverId, amount, extra, base ? base->getName() : std::string());
    } else if (PlatformDefine::isTremalin(channel)) {
        HostCalls::payTremalin(serverId, amount, extra);
    } else if (channel == PlatformDefine::OP_WANDOUJIA) {
        HostCalls::payWandoujia(serverId, amount, extra);
    } else if (channel == PlatformDefine::OP_91) {
        const std::string orderId = makeOrderId("djgame", serverId, playerId);
        engine::log("orderid:%s", orderId.c_str());
        // Ten times the amount is passed here, so 30 becomes 300.
        HostCalls::payDjGame(amount * 10, orderId, extra);
    } else {
        // Catches the channels not matched above; initIPay is called ahead of each payIPay.
        HostCalls::initIPay();
        const std::string orderId = makeOrderId("ipay", serverId, playerId);
        engine::log("orderid:%s", orderId.c_str());
        // The factor differs from the branch above: 30 is passed as 3000.
        HostCalls::payIPay(amount * 100, orderId, extra);
    }
}

void MainDialog::cleanAllDialog() {
    // Each hide method copes with an empty slot, so this may be called whatever is open. Kinds not
    // listed, such as toasts, the notice bar and the quest notice, stay on the hub.
    hideBuyItemDialog();
    hideDelFriendUI();
    hideDuiqianDialog();
    hideFormationViewDlgUI();
    hideSelFormationTypeUI();
    hideSendFlowerUI();
    hideSendMsgUI();
    hideTiliLackDialog();
    hideZhujiaoInfoDlgUI();
    hideWarningDialog();
    hidePayWnd();
    hideHuodongNotifyUI();
}
