#pragma once

#include <string>

#include "engine/base/Object.h"
#include "ui/WQLayer.h"

namespace engine {
class Array;
class Node;
}  // namespace engine
class BuyItemDialog;
class ChuzhanHeroUI;
class ZuduiChoujiangUI;
class ChargeTipsUI;
class DailyRewardOnceUI;
class QuestFinishedNotifyUI;
class DuiqianDialog;
class FormationViewDlgUI;
class FunctionUnlockUI;
class HuodongNotifyUI;
class PlatformBindWnd;
class RealChargeDialog;
class SelFormationTypeUI;
class SysShopItemInfo;
class TiliLackUI;
class UserBaseData;
class WarningDialog;
class YuanBaoFanhuanDialog;

/// The dialog layer of the root scene: every modal box and floating message of the game is
/// opened through it. It holds one weak reference per dialog kind (the dialog itself is its
/// child), closes a dialog when that dialog posts its close notification naming itself, and
/// replaces an open dialog of a kind when that kind is opened again.
///
/// Results the callers' selectors receive (one array):
/// - message box: [0 first button / 1 cancel, the user-data array when one was given];
/// - purchase box: [0 OK / 1 cancel, the user-data array or a `NullObject`, the chosen count];
/// - exchange box: [0 exchange / 1 closed, the user-data array];
/// - top-up box: none; an accepted amount goes to the payment path (`payCallback`).
class AutoScrollMsgBar;
class SysNoticeInfo;

class MainDialog : public WQLayer {
public:
    static constexpr int kTouchPriority = -60;
    static constexpr float kFloatingSeconds = 1.5f;

    /// An empty hub at priority -60, observing "floatingEnd". Autoreleased.
    static MainDialog* create();
    ~MainDialog() override;

    void onEnter() override;
    void onExit() override;

    /// A floating message of `text`: rises from (320, 580) by 130 in 0.3 s, stays `seconds`,
    /// then (target, selector) is called with no object (target held weakly) and it is
    /// removed. Several may be on screen at once.
    void startFloatingDialog(const std::string& text, engine::Object* target = nullptr,
                             engine::SelCallFuncO selector = nullptr, float seconds = kFloatingSeconds);

    /// Replaces the open message box with a new one (see `WarningDialog`) at as3 (0, 0).
    void showWarningDialog(engine::Object* target, const std::string& message, const std::string& title, int kind,
                           engine::SelCallFuncO selector, engine::Array* userData = nullptr, bool fullMask = true);
    /// Closes the message box. With a sender, only when it is the open one (a box that has
    /// been replaced closes nothing).
    void hideWarningDialog(engine::Object* sender = nullptr);

    /// Replaces the open purchase box with a new one (see `BuyItemDialog`) at as3 (0, 0).
    void showBuyItemDialog(engine::Object* target, int resourceType, int unitPrice, int startCount,
                           engine::SelCallFuncO selector, engine::Array* userData = nullptr);
    /// Closes the purchase box. With a sender, only when it is the open one.
    void hideBuyItemDialog(engine::Object* sender = nullptr);

    /// Replaces the open exchange box with a new one for `item` (see `DuiqianDialog`).
    void showDuiqianDialog(engine::Object* target, SysShopItemInfo* item, engine::SelCallFuncO selector,
                           engine::Array* userData);
    /// Closes the exchange box. With a sender, only when it is the open one.
    void hideDuiqianDialog(engine::Object* sender = nullptr);

    /// Replaces the open ingot-return box with a new one at as3 (0, 0).
    void showYuanbaoFanhuanDialog();
    /// Closes the ingot-return box; releases the closing event it receives.
    void hideYuanbaoFanhuanDialog(engine::Object* event = nullptr);

    /// Opens the top-up box, its accepted amount going to `payCallback`; nothing while one is
    /// open.
    void showPayWnd();
    /// Closes the top-up box. With a sender, only when it is the open one.
    void hidePayWnd(engine::Object* sender = nullptr);
    /// Hands an amount of ingots (a boxed int) to the payment SDK of the publishing channel
    /// (`Global::PLATFORM_ID`) through the host. Nothing for an amount that is not positive or
    /// exceeds what the calls can carry, nor without a logged-in player.
    void payCallback(engine::Object* amount);
    /// "<prefix>-<server id>-<player id>-<local time as %04d%02d%02d%02d%02d%02d>", with
    /// "-<n>" appended for the n-th id made within the same second, so that no two are alike.
    [[nodiscard]] static std::string makeOrderId(const std::string& prefix, int serverId, int playerId);

    /// Opens the guest-bind form (see `PlatformBindWnd`) at as3 y 0, its answer going to
    /// (target, selector); an open one is closed first, so no form is left unreachable.
    void showAccountBindUI(engine::Object* target, engine::SelCallFuncO selector);
    /// Closes the guest-bind form.
    void hideAccountBindUI();

    /// Opens the other player's information page for `playerId` (replacing an open one),
    /// returning to `backLayer`; hiding the page hands (target, selector) its caller value, and
    /// blocking or unblocking the player hands them `data`.
    void showZhujiaoInfoDlgUI(int playerId, engine::Object* target, engine::SelCallFuncO selector, engine::Array* data,
                              WQLayer* backLayer);
    void hideZhujiaoInfoDlgUI();
    [[nodiscard]] WQLayer* getZhujiaoInfoDlgUI() const { return m_zhujiaoInfoDlgUI.get(); }
    // The social dialogs the player page opens. Until they join the game each is a placeholder
    // holding its arguments; no callback is made.
    /// Flowers for `playerId`, on the main UI layer, returning to `backLayer`.
    void showSendFlowerUI(int playerId, engine::Object* target, engine::SelCallFuncO selector, engine::Object* object,
                          WQLayer* backLayer);
    void hideSendFlowerUI();
    /// A message to `playerId` ([1, 0]: a friend request).
    void showSendMsgUI(int playerId, engine::Array* data, engine::Object* target, engine::SelCallFuncO selector,
                       engine::Object* object);
    void hideSendMsgUI();
    /// Confirms deleting the friend `profile`.
    void showDelFriendUI(UserBaseData* profile, engine::Array* data, engine::Object* target,
                         engine::SelCallFuncO selector, engine::Object* object);
    void hideDelFriendUI();
    [[nodiscard]] WQLayer* getSendFlowerUI() const { return m_sendFlowerUI.get(); }
    [[nodiscard]] WQLayer* getSendMsgUI() const { return m_sendMsgUI.get(); }
    [[nodiscard]] WQLayer* getDelFriendUI() const { return m_delFriendUI.get(); }
    /// Opens the chooser of which formation of player `playerId` to view (defence refused
    /// unless `defenceAllowed`), returning to `backLayer`; an open chooser is replaced.
    void showSelFormationTypeUI(int playerId, bool defenceAllowed, WQLayer* backLayer);
    /// Closes the chooser. With a sender, only when it is the open one.
    void hideSelFormationTypeUI(engine::Object* sender = nullptr);
    [[nodiscard]] SelFormationTypeUI* getSelFormationTypeUI() const { return m_selFormationTypeUI.get(); }
    /// Opens formation `formation` of player `playerId`, returning to `backLayer`; an open view
    /// is replaced.
    void showFormationViewDlgUI(int playerId, int formation, WQLayer* backLayer);
    /// Closes that view. With a sender, only when it is the open one.
    void hideFormationViewDlgUI(engine::Object* sender = nullptr);
    [[nodiscard]] FormationViewDlgUI* getFormationViewDlgUI() const { return m_formationViewDlgUI.get(); }
    /// Replaces the open unlock popup with one for the unlock row `row` (see
    /// `FunctionUnlockUI`); its close button calls (target, selector) with `object`.
    void showFuncUnlockUI(engine::Array* row, engine::Object* target, engine::SelCallFuncO selector,
                          engine::Object* object);
    void hideFuncUnlockUI();
    /// Replaces the open shortage popup with one of `kind` (3 stamina, 4 inner energy), centred,
    /// calling (target, selector) when it ends. A kind it cannot show opens nothing and calls
    /// back at once, so the caller rechecks as after any ending.
    void showTiliLackDialog(engine::Object* target, engine::SelCallFuncO selector, int kind);
    void hideTiliLackDialog();
    [[nodiscard]] TiliLackUI* getTiliLackDialog() const { return m_tiliLackUI.get(); }
    /// Replaces the open top-up offer; its top-up button calls (target, selector).
    void showChargeTipsUI(engine::Object* target, engine::SelCallFuncO selector);
    void hideChargeTipsUI();
    [[nodiscard]] ChargeTipsUI* getChargeTipsUI() const { return m_chargeTipsUI.get(); }
    /// The close notifications of the hub's popups: closes the one named; releases the event.
    void PopUIEventHandler(engine::Object* event);
    [[nodiscard]] FunctionUnlockUI* getFuncUnlockUI() const { return m_funcUnlockUI.get(); }

    /// Replaces the finished-quest notifier with a new one at as3 (455, 250).
    void showQuestNotify();
    /// Makes the notifier invisible (it stays attached and observing).
    void hideQuestNotify();
    [[nodiscard]] QuestFinishedNotifyUI* getQuestNotify() const { return m_questNotify.get(); }
    /// Opens the welcome-gift panel at as3 (0, 0) (an open one replaced), closed on
    /// "DailyRewardOnceUI.Close".
    void showDailyRewardOnceUI();
    /// Closes the welcome-gift panel; releases the closing event it receives.
    void hideDailyRewardOnceUI(engine::Object* event = nullptr);
    [[nodiscard]] DailyRewardOnceUI* getDailyRewardOnceUI() const { return m_dailyRewardOnceUI.get(); }

    /// Opens the event announcement at as3 (0, 0), closed on "HuodongNotifyUI.Close"; an open
    /// one is only shown again.
    void showHuodongNotifyUI();
    /// Closes the announcement; releases the closing event it receives.
    void hideHuodongNotifyUI(engine::Object* event = nullptr);
    [[nodiscard]] HuodongNotifyUI* getHuodongNotifyUI() const { return m_huodongNotifyUI.get(); }

    /// Runs a server notice on the marquee, its content queued as many times as its repeat
    /// count (at most kMaxNoticeRepeat: the count comes from the server); creates and starts
    /// the marquee (500 x 40, centred, as3 y 210) when there is none.
    void showNotifyBar(const SysNoticeInfo* notice);
    /// Removes the marquee; releases the closing event it receives.
    void hideNotifyBar(engine::Object* event = nullptr);
    static constexpr int kMaxNoticeRepeat = 20;
    [[nodiscard]] AutoScrollMsgBar* getNotifyBar() const { return m_notifyBar.get(); }

    /// Hands the team-tower rewards (what follows the change record of the reward push) to the
    /// open team reward pick; while none is open they are logged and dropped.
    void setZuduiJiangli(engine::Array* result);
    /// Opens the team tower's hero pick (see `ChuzhanHeroUI`), replacing an open one, and starts
    /// its jitter; closed on "ChuzhanHeroUI.CLOSE".
    void showChuzhanHeroUI(int formationType, engine::Object* target, engine::SelCallFuncO selector,
                           engine::Object* userData);
    void hideChuzhanHeroUI(engine::Object* event = nullptr);
    [[nodiscard]] ChuzhanHeroUI* getChuzhanHeroUI() const { return m_chuzhanHeroUI.get(); }
    /// Opens the team reward pick of a won team fight (see `ZuduiChoujiangUI`), replacing an
    /// open one.
    void showZuduiChoujiangUI(int layerId, int teamId, engine::Object* target, engine::SelCallFuncO selector);
    void hideZuduiChoujiangUI();
    [[nodiscard]] ZuduiChoujiangUI* getZuduiChoujiangUI() const { return m_zuduiChoujiangUI.get(); }

    /// Closes the hub's modal boxes: buy box, delete-friend box, exchange box, another player's
    /// formation, the formation chooser, flowers, compose message, shortage popup, player info,
    /// message box, top-up box, event announcement. Floating messages, the ingot-return box and the top-up offer stay.
    void cleanAllDialog();

    /// The open dialogs of each kind, or null.
    [[nodiscard]] BuyItemDialog* getBuyItemDialog() const { return m_buyItemDialog.get(); }
    [[nodiscard]] DuiqianDialog* getDuiqianDialog() const { return m_duiqianDialog.get(); }
    [[nodiscard]] WarningDialog* getWarningDialog() const { return m_warningDialog.get(); }
    [[nodiscard]] YuanBaoFanhuanDialog* getYuanbaoFanhuanDialog() const { return m_yuanbaoFanhuanDialog.get(); }
    [[nodiscard]] RealChargeDialog* getPayWnd() const { return m_payWnd.get(); }
    [[nodiscard]] PlatformBindWnd* getAccountBindUI() const { return m_accountBindUI.get(); }

    /// The hub on stage, or null.
    [[nodiscard]] static MainDialog* current();
    /// A floating message on the hub on stage; nothing without one. How the data layer and the
    /// boxes show their refusals.
    static void showFloatingMessage(const std::string& text, float seconds = kFloatingSeconds);

private:
    MainDialog();
    void floatingMoveEnd(engine::Node* toast);
    void floatingEnd(engine::Object* toast);

    /// The common close: with a sender that is not the open dialog, nothing; otherwise stops
    /// observing `closeName`, removes the dialog and forgets it.
    template <class T>
    void closeDialog(engine::WeakRef<T>& slot, const std::string& closeName, engine::Object* sender);
    /// Attaches `dialog` (the kind's open one closed before) at as3 (0, 0), remembers it and
    /// observes its close notification.
    template <class T>
    void openDialog(engine::WeakRef<T>& slot, T* dialog, const std::string& closeName, engine::SelCallFuncO onClose);

    engine::WeakRef<YuanBaoFanhuanDialog> m_yuanbaoFanhuanDialog;
    engine::WeakRef<BuyItemDialog> m_buyItemDialog;
    engine::WeakRef<DuiqianDialog> m_duiqianDialog;
    engine::WeakRef<WarningDialog> m_warningDialog;
    engine::WeakRef<RealChargeDialog> m_payWnd;
    engine::WeakRef<PlatformBindWnd> m_accountBindUI;
    engine::WeakRef<WQLayer> m_zhujiaoInfoDlgUI;
    engine::WeakRef<WQLayer> m_sendFlowerUI;
    engine::WeakRef<WQLayer> m_sendMsgUI;
    engine::WeakRef<WQLayer> m_delFriendUI;
    engine::WeakRef<AutoScrollMsgBar> m_notifyBar;
    engine::WeakRef<FunctionUnlockUI> m_funcUnlockUI;
    engine::WeakRef<TiliLackUI> m_tiliLackUI;
    engine::WeakRef<ChargeTipsUI> m_chargeTipsUI;
    engine::WeakRef<SelFormationTypeUI> m_selFormationTypeUI;
    engine::WeakRef<FormationViewDlgUI> m_formationViewDlgUI;
    engine::WeakRef<QuestFinishedNotifyUI> m_questNotify;
    engine::WeakRef<DailyRewardOnceUI> m_dailyRewardOnceUI;
    engine::WeakRef<HuodongNotifyUI> m_huodongNotifyUI;
    engine::WeakRef<ChuzhanHeroUI> m_chuzhanHeroUI;
    engine::WeakRef<ZuduiChoujiangUI> m_zuduiChoujiangUI;
};
