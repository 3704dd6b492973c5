#pragma once

#include <array>
#include <string>

#include "data/RetainPtr.h"
#include "engine/base/Object.h"
#include "ui/WQLayer.h"

class ButtonHandlerObj;
class HToolBarUI;
class QiangHuaUI;
class PageHandshake;
class SysQuestInfo;
class ToolBarUI;
class WQButton;

namespace engine {
class Array;
}

/// The main UI hub above the scene-switching layer: the bars of the main screen, the home
/// screen's notice icons and one member per feature panel, each with its show and hide
/// operation. There is no panel stack: every way forward closes what is open (`cleanAllUI`)
/// and opens one panel; full-screen panels know the layer to return to. It turns the tool
/// bar's, the side bar's and the portrait's notifications into panels and scenes.
///
/// Members are held weakly: a panel removed by anyone else reads as closed. Panels whose
/// features the game does not have yet open as `PanelPlaceholder`s holding their arguments.
class MainUI : public WQLayer {
public:
    /// The members, in the order `cleanAllUI` closes them; from TOOLBAR on they stay.
    enum Panel {
        BBS,
        ONLINE_REWARD,
        DAILY_ONCE,
        MAIN_QUEST_NOTIFY,
        HTOOLBAR,
        USER_INFO_BAR,
        ZHUJIAO,
        BEIBAO,
        CAILIAO_BEIBAO,
        CARD_DETAIL,
        BOSS_CARD_REWARD,
        QIANGHUA,
        XITONG,
        INVENTORY_EXTEND,
        FORMATION,
        ZHUJIAO_SHENGJI,
        BIWU,
        CHUANGGUAN,
        DUOJING,
        FORMATION_VIEW,
        RANK,
        ARENA,
        ZHANBAO,
        ARENA_EXCHANGE,
        SINGLE_CHOUJIANG,
        SHEJIAO,
        USER_MSG,
        QIANGQIN,
        MONEY_RETURN,
        QUEST,
        TUJIAN,
        SINGLE_MAIN_QUEST,
        SHOP_ITEM_USE,
        DEL_MSG,
        AUTO_ATTACK,
        LIANWU_REWARD,
        HUODONG_NOTIFY,
        TOOLBAR,
        CHAT_BAR,
        MSG_INFO_VIEW,
        JIANGHU_LOSE,
        kPanelCount
    };

    static constexpr const char* CLICK_USERHEAD = "click_userhead";
    static constexpr const char* FORM_INIT_OK = "FormUIInitOKEvent";
    /// The duel page's own init-OK (`BiWuUI::BiWuInitOKEvent`), distinct from every other page's.
    static constexpr const char* BIWU_INIT_OK = "BiWuUI.initOKEvent";
    static constexpr const char* CHANNEL_UC = "UC";
    static constexpr int kToolBarZ = 10;

    /// The root scene's hub, or null.
    static MainUI* current();
    /// Observes the bars' notifications and builds the bars. Autoreleased.
    static MainUI* create();
    ~MainUI() override;
    void wqviewinit() override;

    /// The class a member stands for ("ShopItemUseUI", ...).
    [[nodiscard]] static const char* classOf(Panel panel);
    /// The open panel of a member, or null.
    [[nodiscard]] engine::Node* getPanel(Panel panel) const { return m_panels[panel].get(); }
    [[nodiscard]] ToolBarUI* getToolBar() const;
    [[nodiscard]] HToolBarUI* getHToolBar() const;
    /// Removes the member's panel from its parent and forgets it; nothing when closed.
    void hidePanel(Panel panel);

    /// Closes every panel but the tool bar, the chat ticker, the mail reader and the
    /// fight-lost dialog.
    void cleanAllUI();

    // --- bars and icons ---
    void showToolBar();
    void showHToolBar();
    void hideHToolBar() { hidePanel(HTOOLBAR); }
    void showUserInfoBar();
    void hideUserInfoBar() { hidePanel(USER_INFO_BAR); }
    void showChatBar();
    /// The forum button: not on channel "UC"; only with a forum address.
    void showBBS();
    void hideBBSImg();
    void showDailiRewardOnceNotifyUI();
    /// Opens the welcome-gift panel (the gift icon's "DailyRewardOnceNotifyUI.Click").
    void onDailyRewardOnceClick(engine::Object* event);
    void showOnlineRewardUI();
    /// "removeOnlineRewardUI": removes the icon; releases the event.
    void hideOnlineRewardUI(engine::Object* event = nullptr);
    void showYuanbaoFanhuanItemUI();
    void checkYuanbaoFanhuanUI();
    void showMainQuestNotifyUI(SysQuestInfo* quest);

    // --- panels ---
    void showQiangQinUI(bool a, bool b);
    void goZhenrong(bool withScenes);
    void showFormationUI() { goZhenrong(false); }
    void showQiangHuaUI(int tab, WQLayer* backLayer);
    void goQianghua();
    void showQuestUI();
    void hideQuestUI();
    void goBeibao();
    void showJingjichangUI();
    void showZhujiaoUI(WQLayer* backLayer);
    void showShejiaoUI(int tab);
    void showUserMsgUI(int kind);
    void showRankUI(int board);
    void showXitongUI();
    void showTujianUI(int a, int b);
    void showChuangguanUI();
    void gotoZuduiChuangguanUI(int a, int b);
    /// The battle report on the dialog layer (re-shown when open), loaded with the three values.
    void showZhanbaoUI(int playerId, int pveFlag, engine::Array* data, WQLayer* backLayer);
    /// The main-quest detail on the mini-game layer (re-used when open).
    void showSingleMainQuestUI(SysQuestInfo* quest);
    /// The mail reader, handed what `initShow` takes: type, data, callback and extra.
    void showMsgInfoViewUI(int type, engine::Array* data, engine::Object* target, engine::SelCallFuncO selector,
                           engine::Object* extra);
    void hideMsgInfoViewUI() { hidePanel(MSG_INFO_VIEW); }
    void showDelMsgDlgUI(int kind);
    /// The card detail on the dialog layer (the open one replaced), returning to `backLayer`.
    void showCardDetailInfoUI(engine::Object* card, engine::Array* buttons, const std::string& mode, WQLayer* backLayer,
                              bool backButton);
    void hideCardDetailInfoUI() { hidePanel(CARD_DETAIL); }
    /// The popup of a lost special round (the open one replaced) at as3 (0, 0): attack again
    /// and compare call their (target, selector, data); it survives `cleanAllUI`.
    void showJianghuLoseDialog(const std::string& text, engine::Object* attackTarget = nullptr,
                               engine::SelCallFuncO attackSelector = nullptr, engine::Object* attackData = nullptr,
                               engine::Object* compareTarget = nullptr, engine::SelCallFuncO compareSelector = nullptr,
                               engine::Object* compareData = nullptr);
    void hideJianghuLoseDialog() { hidePanel(JIANGHU_LOSE); }

    // Panels of the card, reward and fight screens (each replaces, re-uses or keeps an open one
    // of its kind as noted). Callbacks are the real panels' business: placeholders keep only
    // the values.
    /// The card bag (replaced), returning to `backLayer`; the tool-bar selection is cleared.
    void showBeibaoUI(int cardKind, int mode, engine::Object* target, engine::SelCallFuncO selector,
                      engine::Array* args, int formationType, engine::Object* card, engine::Array* preselected,
                      WQLayer* backLayer);
    /// The material bag, the same way.
    void showCailiaoBeibaoUI(int cardKind, int mode, engine::Object* target, engine::SelCallFuncO selector,
                             engine::Array* args, int formationType, engine::Object* card, engine::Array* preselected,
                             WQLayer* backLayer);
    /// An open formation view is refreshed from its own position (the new values are not
    /// taken) and shown; otherwise a new one of `unit` (or the slot at `position`).
    void showFormationView(int formationType, engine::Object* unit, int position, WQLayer* backLayer);
    /// The card reward (replaced) at as3 (0, 0), returning to `backLayer`.
    void showBossCardRewardUI(int mode, int id, int coinGain, int secondGain, const std::string& text,
                              engine::Object* leftTarget, engine::SelCallFuncO leftSelector, engine::Object* leftData,
                              bool flag, int value, engine::Object* rightTarget, engine::SelCallFuncO rightSelector,
                              engine::Object* rightData, WQLayer* backLayer, engine::Object* record);
    void hideBossCardRewardUI() { hidePanel(BOSS_CARD_REWARD); }
    /// The use-or-buy popup of a resource type (replaced), centred, closed on "ShopItemUseUI.close".
    void showUseShopItemDialog(engine::Object* target, engine::SelCallFuncO selector, int resourceType);
    void hideUseShopItemDialog(engine::Object* event = nullptr);
    void showJingjichangDuihuanUI(WQLayer* backLayer);
    void hideJingjichangDuihuanUI() { hidePanel(ARENA_EXCHANGE); }
    /// The level-up popup on the dialog layer (replaced).
    void showZhujiaoShengjiUI(int oldLevel, int newLevel, engine::Object* target, engine::SelCallFuncO selector,
                              engine::Object* data);
    void hideZhujiaoShengjieUI() { hidePanel(ZHUJIAO_SHENGJI); }
    /// The reward list (replaced).
    void showLianwuRewardUI(engine::Array* rows, bool continuation, const std::string& title, bool finished);
    void hideLianwuRewardUI() { hidePanel(LIANWU_REWARD); }
    /// Fragment snatching for [book part, layer to return to (may be missing)].
    void showDuoJingUI(engine::Array* payload);
    void hideDuoJingUI() { hidePanel(DUOJING); }
    /// The single-tower draw, only when none is open.
    void showSingleChoujiangUI(engine::Object* tower, engine::Object* floorRow, bool first);
    void hideSingleChoujiangUI() { hidePanel(SINGLE_CHOUJIANG); }
    /// The sweep results: made once, given the rows every time.
    void showAutoAttackUI(engine::Array* rows, engine::Object* target, engine::SelCallFuncO selector,
                          engine::Object* data);
    /// Only hides the sweep results; `removeAutoAttackUI` removes them.
    void hideAutoAttackUI();
    void removeAutoAttackUI() { hidePanel(AUTO_ATTACK); }
    /// The bag extension popup on the dialog layer (replaced).
    void extendInventoryHandler(engine::Object* target, engine::SelCallFuncO selector);
    /// Asks the shop page to buy the same draw again: [[shop card id, count]] (a missing count 0).
    void buyCardAgain(engine::Array* payload);
    void hideSingleMainQuestUI(engine::Object* event = nullptr);
    /// The duel page through the init-OK handshake; `callingLayer` is hidden and removed.
    void showBiWuUI(int userId, WQLayer* callingLayer);
    void goBiWu();
    void showHuodongNotifyUI();

    /// Taps of the bars (each releases the object it is handed).
    void onToolBarClicked(engine::Object* index);
    void onSideBar(engine::Object* event);
    void onUserHead(engine::Object* event);
    void onBBSTapped(engine::Object* sender);

    // --- formations ---
    /// The card notices that lead to the formation screens: "showformationview" [formation,
    /// unit, position, return layer] (only by a direct call: the formation screen owns that
    /// notice), "dispatch_formationListUI" / "dispatch_formationViewUI" (the formation screen)
    /// and "dis_packageui" [kind, unit, return layer] (`upFormation`). Releases an event it
    /// was posted; one handed to it directly stays the caller's.
    void IconCardUIEventHandler(engine::Object* event);
    void hideFormationView() { hidePanel(FORMATION_VIEW); }
    /// [kind, unit, return layer or the null marker]: the card bag of that kind in its picking
    /// state for the unit's slot, the slot's card as the target.
    void upFormation(engine::Object* args);
    /// The bag's answer [selection, [kind, unit]]: a hero card ("subtype" 1) goes in
    /// (`upFormationFunc`); any other card floats "tqd_531"; either way back to the view.
    void upFormationCallBack(engine::Object* result);
    /// Sends "FO.UPTOFORMATION" [kind, user card id, formation, position, the slot's card].
    void upFormationFunc(engine::Object* selection, engine::Array* args);
    /// The reply of "FO.UPTOFORMATION".
    void onUpFormation(engine::Object* reply);

    [[nodiscard]] bool isPreparing(Panel panel) const;

    // --- card detail and bag routing ---
    /// "closeCardDetailUI", "showCardDetailUI" [card, return layer] and
    /// "prepareShowCardDetailUI" [tag, card or formation unit, button names, extra, return
    /// layer]; releases the event.
    void CardDetailedUIEventHandler(engine::Object* event);
    /// The action of a card detail button: the hub's operation bound to `name`, for the card
    /// `object` (a formation unit stands for its hero card), with `extra`; a button that only
    /// closes for "guanbi", "queding" and "close"; null for any other name. Autoreleased.
    ButtonHandlerObj* getBtnHandlerByName(const std::string& name, engine::Object* object, engine::Object* extra,
                                          WQLayer* layer);
    /// "realCloseInventory" [flag]: a non-zero flag closes the material bag, else the card bag.
    void onRealCloseInventory(engine::Object* event);
    /// "hideExtendUI": closes the bag-extension popup.
    void onHideExtendUI(engine::Object* event);
    // --- enhancement routing ---
    /// The one enhancement screen, made at as3 y 0 on first use, later only shown again.
    [[nodiscard]] QiangHuaUI* getQiangHuaUI() const;
    void hideQiangHuaUI() { hidePanel(QIANGHUA); }
    void hideCailiaoBeibaoUI() { hidePanel(CAILIAO_BEIBAO); }
    /// Upgrade tab with the target `cardId`, returning to `backLayer`.
    void showQiangHuaUI_shengji_targetCard(int cardId, WQLayer* backLayer);
    /// [card id, materials or none, return layer or the null marker]: upgrade tab.
    void showQiangHuaUI_shengji_caiLiaoList(engine::Object* args);
    /// [card id, copies or none, return layer or the null marker]: rebirth tab.
    void showQiangHuaUI_zhuansheng_targetCard(engine::Object* args);
    /// [card or the null marker, return layer]: the bag picking an upgrade target.
    void goXuanZeQiangHuaCard(engine::Object* args);
    /// [card or the null marker, return layer]: the bag picking a rebirth target.
    void goXuanZeZhuanShengCard(engine::Object* args);
    /// The picking requests of the enhancement panels (each releases the event).
    void onEnhancePick(engine::Object* event);
    // The bag's answers: [selection or the null marker, the argument array or the marker, layer].
    void qiangHuaShengJiXuanZeCard(engine::Object* result);
    void qiangHuaShengJiZengJiaCaiLiao(engine::Object* result);
    void qiangHuaZhuanShengXuanZeCard(engine::Object* result);
    void qiangHuaZhuanShengXuanZeCard_(engine::Object* result);

private:
    MainUI() = default;
    /// The host's upload result to the open hero page and the level-up popup's closing (false:
    /// both taken away again).
    static void installHeroRoutes(bool install);
    void selectToolBar(int n) const;
    void dropPreparing(Panel panel);
    void onFormationReady();
    /// "showformationview" handled: the view and tool-bar button 2.
    void openFormationView(engine::Array* data);
    /// Floats the fight-value and skill changes of a placement.
    static void floatPlacementChanges(int formation, engine::Array* before, engine::Array* after, int skillsBefore,
                                      int skillsAfter);
    void onBiWuReady();
    void onPageGivenUp(Panel panel);
    /// Detail buttons of features still shown as placeholders, and the two operations whose
    /// argument is an array.
    void duoJingButton(engine::Object* args);
    void buyCardAgainButton(engine::Object* args);
    /// Creates the card bag of a member and puts it in place.
    /// The enhancement screen, made when missing; shown, returning to `backLayer`.
    QiangHuaUI* enhanceScreen(WQLayer* backLayer);
    void openBag(Panel member, int cardKind, int mode, engine::Object* target, engine::SelCallFuncO selector,
                 engine::Array* args, int formationType, engine::Object* card, engine::Array* preselected,
                 WQLayer* backLayer);

    std::array<engine::WeakRef<engine::Node>, kPanelCount> m_panels;
    RetainPtr<PageHandshake> m_formationHandshake;
    RetainPtr<PageHandshake> m_biwuHandshake;
    RetainPtr<engine::Node> m_biwuPage;  // held while detached
};
