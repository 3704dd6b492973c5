/*
 * Keeps the game's panels, bars and popups, one slot per panel: a show method builds or reuses the
 * page and fills its slot, and hidePanel empties the slot and removes the page. Requests reach it
 * as notifications observed in wqviewinit, through hook tables it installs for other features, or
 * as direct calls. Opening a full-screen page usually starts with cleanAllUI for the panels and
 * cleanScenes for the scene layer. The formation and BiWu pages also wait under a screen mask for
 * their init-OK. Choosing a card is a round trip: a bag opens with a hub callback and an argument
 * list, and that callback reopens the formation view or the enhancement screen with the result.
 */
#include "shell/MainUI.h"

#include "cards/BossCardRewardUI.h"
#include "cards/CardDetailedUI.h"
#include "cards/EnhanceServices.h"
#include "cards/FormationPanel.h"
#include "cards/FormationRoutes.h"
#include "cards/FormationUI.h"
#include "cards/FormationViewUI.h"
#include "cards/IconCardUI.h"
#include "cards/InventoryExtendUI.h"
#include "cards/InventoryUI.h"
#include "cards/MiJiUI.h"
#include "cards/PVEIconCardUI.h"
#include "cards/QiangHuaShengJiCaiLiaoListUI.h"
#include "cards/QiangHuaShengJiUI.h"
#include "cards/QiangHuaShengJiXuanZeUI.h"
#include "cards/QiangHuaUI.h"
#include "cards/QiangHuaZhuanShengUI.h"
#include "cards/QiangHuaZhuanShengXiShouCardUI.h"
#include "cards/UserTujianUI.h"
#include "cards/ZhujiaoShengjiUI.h"
#include "cards/ZhujiaoUI.h"
#include "core/ArrayFactory.h"
#include "core/CStringUtil.h"
#include "core/DesignSize.h"
#include "core/ErrorStringUtil.h"
#include "core/Global.h"
#include "core/GlobalData.h"
#include "core/HostBridge.h"
#include "core/HostExports.h"
#include "core/NullObject.h"
#include "core/Render.h"
#include "core/RootServices.h"
#include "core/TextManager.h"
#include "core/WQEvent.h"
#include "core/events/CardDetaiEvent.h"
#include "core/events/InventoryEvent.h"
#include "core/events/QuestEvent.h"
#include "core/events/UiEvent.h"
#include "data/ButtonHandlerObj.h"
#include "data/CardDetailBtnType.h"
#include "data/FuncLogic.h"
#include "data/SysQuestInfo.h"
#include "data/SysTowerLayerInfo.h"
#include "data/UserBookpartInfo.h"
#include "data/UserCardData.h"
#include "data/UserCardInfo.h"
#include "data/UserData.h"
#include "data/UserFormationData.h"
#include "data/UserFormationUnit.h"
#include "data/UserOnlineRewardInfo.h"
#include "data/UserQiangyuanbaoInfo.h"
#include "data/UserResourceData.h"
#include "data/UserRewardData.h"
#include "data/UserTowerInfo.h"
#include "data/UserYuanbaoReturn.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "engine/scene/SpriteFrameCache.h"
#include "managers/SysDataConfig.h"
#include "net/CNetWorkManager.h"
#include "net/CommandNames.h"
#include "net/ReplyReader.h"
#include "pve/AutoAttackResultUI.h"
#include "pve/ChuangGuanUI.h"
#include "pve/FightServices.h"
#include "pve/JianghuLoseDialog.h"
#include "pve/LianwuRewardUI.h"
#include "pve/SingleChoujiangUI.h"
#include "pve/TowerLinks.h"
#include "pve/ZhanbaoPVEListUI.h"
#include "pve/ZhanbaoUI.h"
#include "pvp_social/ArenaExchangeRewardListUI.h"
#include "pvp_social/ArenaLinks.h"
#include "pvp_social/ArenaUI.h"
#include "pvp_social/DuelLinks.h"
#include "pvp_social/DuoJingUI.h"
#include "pvp_social/MailLinks.h"
#include "pvp_social/MsgInfoViewUI.h"
#include "pvp_social/QiangQinUI.h"
#include "pvp_social/RankUI.h"
#include "pvp_social/ShejiaoUI.h"
#include "pvp_social/SocialLinks.h"
#include "pvp_social/UserMsgUI.h"
#include "rewards_shop/BigExchangeItemSlot.h"
#include "rewards_shop/DailyRewardOnceUI.h"
#include "rewards_shop/ExchangeItemSlot.h"
#include "rewards_shop/HomeNotices.h"
#include "rewards_shop/HuodongLinks.h"
#include "rewards_shop/JiuGongGeCanYing.h"
#include "rewards_shop/QuestLinks.h"
#include "rewards_shop/QuestUI.h"
#include "rewards_shop/ShopItemUseUI.h"
#include "rewards_shop/ShopUI.h"
#include "rewards_shop/SingleMainQuestUI.h"
#include "shell/ChatBarUI.h"
#include "shell/HToolBarUI.h"
#include "shell/MainScene.h"
#include "shell/PageHandshake.h"
#include "shell/ToolBarUI.h"
#include "shell/UserInfoBarUI.h"
#include "shell/XitongUI.h"
#include "ui/FullScreenUI.h"
#include "ui/MainDialog.h"
#include "ui/MainGuide.h"
#include "ui/TextFieldManager.h"
#include "ui/WQImage.h"

namespace {

// Indexed by Panel value, so an entry's place must match the enum; a new panel needs its name at
// the same position. Leaving one out shifts the later names and leaves a null at the end, as the
// array's length is fixed. InventoryUI stands twice because the ordinary bag and the material bag
// are two slots of one class. makePage receives the names for the formation and BiWu pages.
constexpr const char* kClassNames[MainUI::kPanelCount] = {
    "bbs",
    "OnlineRewardUI",
    "DailyRewardOnceNotifyUI",
    "MainQuestNotifyUI",
    "HToolBarUI",
    "UserInfoBarUI",
    "ZhujiaoUI",
    "InventoryUI",
    "InventoryUI",
    "CardDetailedUI",
    "BossCardRewardUI",
    "QiangHuaUI",
    "XitongUI",
    "InventoryExtendUI",
    "FormationUI",
    "ZhujiaoShengjiUI",
    "BiWuUI",
    "ChuangGuanUI",
    "DuoJingUI",
    "FormationViewUI",
    "RankUI",
    "ArenaUI",
    "ZhanbaoUI",
    "ArenaExchangeRewardListUI",
    "SingleChoujiangUI",
    "ShejiaoUI",
    "UserMsgUI",
    "QiangQinUI",
    "MoneyReturnItemUI",
    "QuestUI",
    "UserTujianUI",
    "SingleMainQuestUI",
    "ShopItemUseUI",
    "DelMsgDlgUI",
    "AutoAttackResultUI",
    "LianwuRewardUI",
    "HuodongNotifyUI",
    "ToolBarUI",
    "ChatBarUI",
    "MsgInfoViewUI",
    "JianghuLoseDialog",
};

// The side bar's notifications.
constexpr const char* kSideBarNames[] = {
    HToolBarUI::CLICK_BEIBAO,  HToolBarUI::CLICK_RENWU,  HToolBarUI::CLICK_QIANGHUA, HToolBarUI::CLICK_XITONG,
    HToolBarUI::CLICK_SHEJIAO, HToolBarUI::CLICK_RANK,   HToolBarUI::CLICK_MSG,      HToolBarUI::CLICK_CHAT,
    HToolBarUI::CLICK_HUODONG, HToolBarUI::CLICK_TUJIAN, HToolBarUI::CLICK_GONGGAO,
};

constexpr const char* kBBSImage = "bbs.png";
// This and the next name are matched as plain text with the notification that ends the popup. The
// show method registers the hide method under the name, so a differing string would leave the
// popup without its closing handler.
constexpr const char* SHOP_ITEM_USE_CLOSE = "ShopItemUseUI.close";
constexpr const char* SINGLE_MAIN_QUEST_CLOSE = "SingleMainQuestUI.CLOSE";

// Boxes the numbers in the order given. The order is the protocol: for a placement request the
// values are read by position as kind, chosen card, formation, position and the card now in the
// slot.
engine::Array* intArgs(std::initializer_list<int> values) {
    engine::Array* args = engine::Array::create();
    for (int v : values) args->add(engine::Integer::create(v));
    return args;
}

// A null keep means that no slot is spared, so the home town goes too. Without a scene layer the
// call does nothing, which lets callers use it unconditionally.
void cleanScenes() {
    if (MainScene* scenes = MainScene::current()) scenes->cleanAllScene(nullptr);
}

// Blocks the screen while a page waits for its data. The matching lowerMask is reached from
// onFormationReady, onBiWuReady or onPageGivenUp, so a new path that raises the mask needs an
// ending on success and on failure.
void raiseMask() { RootServices::addScreenMask(true, false); }

void lowerMask() { RootServices::removeScreenMask(false); }

// The login and character screens are gone once the hub is built: their sheets, the largest
// pictures, keep their frames but let their memory go until a screen draws them again.
void releaseLoginSheets() {
    for (const char* group : {"login", "selectbody"})
        engine::SpriteFrameCache::getInstance()->releaseSheetTexture(std::string("texture/") + group + ".plist");
}

// What the card screens ask of the hub (they may not include it).
FormationRoutes::Hooks formationRoutes() {
    // The lambdas capture nothing and look the hub up when they are called. A table that outlives
    // a hub therefore holds no pointer to it, and a call made with no hub is dropped. The other
    // hook tables below follow the same pattern.
    FormationRoutes::Hooks hooks;
    hooks.showFormationView = [](int formation, UserFormationUnit* unit, int position, WQLayer* backLayer) {
        if (MainUI* hub = MainUI::current()) hub->showFormationView(formation, unit, position, backLayer);
    };
    hooks.hideFormationView = [] {
        if (MainUI* hub = MainUI::current()) hub->hideFormationView();
    };
    // Clears the ordinary bag, the enhancement screen and the card detail. The material bag has a
    // slot of its own and is not touched here.
    hooks.hideCardScreens = [] {
        if (MainUI* hub = MainUI::current()) {
            hub->hidePanel(MainUI::BEIBAO);
            hub->hidePanel(MainUI::QIANGHUA);
            hub->hideCardDetailInfoUI();
        }
    };
    hooks.showCardDetail = [](engine::Object* card, engine::Array* buttons, const std::string& tag, WQLayer* backLayer,
                              bool backButton) {
        if (MainUI* hub = MainUI::current()) hub->showCardDetailInfoUI(card, buttons, tag, backLayer, backButton);
    };
    hooks.showEnhancement = [](bool rebirth, int userCardId, WQLayer* backLayer) {
        MainUI* hub = MainUI::current();
        if (!hub) return;
        // The view's hero becomes the target, as from a card detail's button.
        engine::Array* args =
            engine::Array::createWith({engine::Integer::create(userCardId), engine::Array::create(),
                                       backLayer ? static_cast<engine::Object*>(backLayer) : NullObject::create()});
        // Both methods read the list by position: card id at 0, materials at 1, back layer at 2.
        // The materials list is empty because only the hero is chosen so far, and a NullObject
        // fills the last place when there is no layer to return to.
        if (rebirth)
            hub->showQiangHuaUI_zhuansheng_targetCard(args);
        else
            hub->showQiangHuaUI_shengji_caiLiaoList(args);
    };
    hooks.cleanAllUI = [] {
        if (MainUI* hub = MainUI::current()) hub->cleanAllUI();
    };
    hooks.showBiWu = [](int userId, WQLayer* callingLayer) {
        if (MainUI* hub = MainUI::current()) hub->showBiWuUI(userId, callingLayer);
    };
    return hooks;
}

constexpr int kRequestTimeout = 20;
// The reply code meaning that the chosen card already stands in a formation. onUpFormation handles
// it before the general error branch, because such a reply names the slot that holds the card and
// the view can be opened there.
constexpr int kAlreadyInFormation = 45;
// A plain function, so that its address can be given to InventoryUI::setExtendOpener in
// wqviewinit. It finds the hub at the time of the call, and the destructor sets the opener back to
// null.
void openExtendFromBag(engine::Object* target, engine::SelCallFuncO selector) {
    if (MainUI* hub = MainUI::current()) hub->extendInventoryHandler(target, selector);
}

// The card and bag notifications the hub turns into panels.
const std::string* const kCardDetailNames[] = {&CardDetaiEvent::CLOSE_CARDDETAILUI, &CardDetaiEvent::SHOW_CARDDETAILUI,
                                               &CardDetaiEvent::PREPARE_SHOW_CARDDETAILUI};

// The fight view reaches the panels of other features through these.
FightServices::Hooks fightHooks() {
    // An Action bundles target, selector and data, while the hub's show methods take these as
    // three arguments; the lambdas here mostly unpack one into the other.
    FightServices::Hooks hooks;
    hooks.showCardDetail = [](engine::Object* card, const FightServices::Action& ok) {
        if (MainUI* ui = MainUI::current())
            ui->showCardDetailInfoUI(card,
                                     engine::Array::createWith({ButtonHandlerObj::create(
                                         CardDetailBtnType::QUEDING, ok.target, ok.selector, ok.data)}),
                                     "", nullptr, false);
    };
    // showBossCardRewardUI returns nothing, so the page is read back from its slot. That slot is
    // emptied before the new page is made, so a failed creation gives null here and not the
    // previous page.
    hooks.showBossCardReward = [](int mode, int id, int coins, int second, const std::string& text,
                                  const FightServices::Action& left, const FightServices::Action& right,
                                  WQLayer* backLayer) -> WQLayer* {
        MainUI* ui = MainUI::current();
        if (!ui) return nullptr;
        ui->showBossCardRewardUI(mode, id, coins, second, text, left.target, left.selector, left.data, false, 0,
                                 right.target, right.selector, right.data, backLayer, nullptr);
        auto* page = dynamic_cast<WQLayer*>(ui->getPanel(MainUI::BOSS_CARD_REWARD));
        // Its back bar goes on with the fight, as the right button does.
        if (auto* reward = dynamic_cast<BossCardRewardUI*>(page)) reward->setCloseWithFunc(true);
        return page;
    };
    hooks.hideBossCardReward = [] {
        if (MainUI* ui = MainUI::current()) ui->hideBossCardRewardUI();
    };
    // Reads the dialog back from its slot as the card reward hook does: null means that there is
    // no hub or that the dialog could not be created.
    hooks.showLoseDialog = [](const std::string& text, const FightServices::Action& attack,
                              const FightServices::Action& compare) -> WQLayer* {
        MainUI* ui = MainUI::current();
        if (!ui) return nullptr;
        ui->showJianghuLoseDialog(text, attack.target, attack.selector, attack.data, compare.target, compare.selector,
                                  compare.data);
        return dynamic_cast<WQLayer*>(ui->getPanel(MainUI::JIANGHU_LOSE));
    };
    hooks.hideLoseDialog = [] {
        if (MainUI* ui = MainUI::current()) ui->hideJianghuLoseDialog();
    };
    // Not a member of the table but set along with it: the battle report's list gets its rows from
    // this maker, which keeps the list free of a dependency on the card class.
    ZhanbaoPVEListUI::setRowMaker([](engine::Object* cardId) -> WQLayer* { return PVEIconCardUI::create(cardId); });
    hooks.showZhanbao = [](int playerId, int pveFlag, engine::Array* enemies, WQLayer* backLayer) {
        if (MainUI* ui = MainUI::current()) ui->showZhanbaoUI(playerId, pveFlag, enemies, backLayer);
    };
    // The fight waits for done, so it has to be called on either path: by the popup after its
    // animation, or right here when there is no hub.
    hooks.showLevelUp = [](int oldLevel, int newLevel, const FightServices::Action& done) {
        if (MainUI* ui = MainUI::current()) {
            ui->showZhujiaoShengjiUI(oldLevel, newLevel, done.target, done.selector, done.data);
            return;
        }
        // No hub to show the popup: the fight goes on.
        if (done.target && done.selector) {
            // The selector may drop the last reference to its own target, for instance by closing
            // the fight. The guard keeps the object alive until the call has returned.
            engine::RetainGuard keep(done.target);
            (done.target->*done.selector)(done.data);
        }
    };
    hooks.showSweepResults = [](engine::Array* lines, const FightServices::Action& ok) {
        if (MainUI* ui = MainUI::current()) ui->showAutoAttackUI(lines, ok.target, ok.selector, ok.data);
    };
    hooks.removeSweepResults = [] {
        if (MainUI* ui = MainUI::current()) ui->removeAutoAttackUI();
    };
    hooks.leaveFight = [] {
        if (MainScene* scenes = MainScene::current()) scenes->backFromJiangHuScene();
    };
    return hooks;
}

// The fight host in the scene layer, as the links tables of the towers, the duels and the arena
// open and close it.
void showFightScene(WQLayer* callingLayer, int type, engine::Array* data, engine::Object* target,
                    engine::SelCallFuncO selector, engine::Object* extra) {
    // Shared by address between the tower, duel and arena tables. Without a scene layer nothing
    // happens: the calling layer stays as it is and the selector is not run.
    if (MainScene* scenes = MainScene::current())
        scenes->directShowJianghuScene(callingLayer, type, data, target, selector, extra);
}

void hideFightScene() {
    if (MainScene* scenes = MainScene::current()) scenes->hideJianghuScene();
}

// What the event pages ask of the hub.
HuodongLinks::Hooks huodongLinks() {
    HuodongLinks::Hooks hooks;
    // The two false values are the continuation and finished flags of showLianwuRewardUI; the
    // event pages supply only the rows and the title. The friends and mail tables call it the same
    // way.
    hooks.showRewardList = [](engine::Array* rows, const std::string& title) {
        if (MainUI* hub = MainUI::current()) hub->showLianwuRewardUI(rows, false, title, false);
    };
    hooks.hideRewardList = [] {
        if (MainUI* hub = MainUI::current()) hub->hideLianwuRewardUI();
    };
    hooks.showToolBar = [] {
        if (MainUI* hub = MainUI::current())
            if (ToolBarUI* bar = hub->getToolBar()) bar->setVisible(true);
    };
    hooks.showShop = [] {
        if (MainScene* scenes = MainScene::current()) scenes->showShopUI(0);
    };
    hooks.showCardDetail = [](engine::Object* card, engine::Array* buttons) {
        if (MainUI* hub = MainUI::current()) hub->showCardDetailInfoUI(card, buttons, "", nullptr, false);
    };
    return hooks;
}

// The tower screens reach the fight host, the wheel, the level-up popup, the card detail and the
// lottery's after-image through these.
TowerLinks::Hooks towerLinks() {
    TowerLinks::Hooks hooks;
    hooks.showFight = &showFightScene;
    hooks.hideFight = &hideFightScene;
    hooks.showWheel = [](engine::Object* record, engine::Object* layerRow, bool first) {
        if (MainUI* ui = MainUI::current()) ui->showSingleChoujiangUI(record, layerRow, first);
    };
    hooks.hideWheel = [] {
        if (MainUI* ui = MainUI::current()) ui->hideSingleChoujiangUI();
    };
    hooks.showLevelUp = [](int oldLevel, int newLevel) {
        if (MainUI* ui = MainUI::current()) ui->showZhujiaoShengjiUI(oldLevel, newLevel, nullptr, nullptr, nullptr);
    };
    // When the caller names no layer, the tower panel in its slot becomes the one to return to; if
    // that is closed as well, the detail opens without a back layer. The single QUEDING button has
    // neither target nor selector, so it carries no action of its own.
    hooks.showCardDetail = [](engine::Object* card, WQLayer* backLayer) {
        MainUI* ui = MainUI::current();
        if (!ui) return;
        if (!backLayer) backLayer = dynamic_cast<WQLayer*>(ui->getPanel(MainUI::CHUANGGUAN));
        ui->showCardDetailInfoUI(card,
                                 engine::Array::createWith(
                                     {ButtonHandlerObj::create(CardDetailBtnType::QUEDING, nullptr, nullptr, nullptr)}),
                                 "", backLayer, true);
    };
    hooks.playAfterImage = [](engine::Node* a, engine::Node* b, engine::Node* c, engine::Object* infoTarget,
                              engine::SelCallFuncO showInfo, engine::Object* endTarget, engine::SelCallFuncO end) {
        JiuGongGeCanYing::play(a, b, c, infoTarget, showInfo, endTarget, end);
    };
    // A cell can be made only from a resource record. Any other object gives null, which the
    // caller must be ready to receive.
    hooks.makeRewardCell = [](engine::Object* reward) -> WQLayer* {
        auto* line = engine::as<UserResourceData>(reward);
        return line ? BigExchangeItemSlot::create(line, false) : nullptr;
    };
    return hooks;
}

// What the friends, buddy and flower screens ask of the hub.
SocialLinks::Hooks socialLinks() {
    SocialLinks::Hooks hooks;
    hooks.showShejiaoUI = [](int tab) {
        if (MainUI* hub = MainUI::current()) hub->showShejiaoUI(tab);
    };
    hooks.cleanAllUI = [] {
        if (MainUI* hub = MainUI::current()) hub->cleanAllUI();
    };
    // Returns whatever stands in the slot now, or null when the panel is closed. It is looked up
    // on each call, so callers need not keep a pointer that a later cleanAllUI would leave behind.
    hooks.socialPanel = []() -> WQLayer* {
        MainUI* hub = MainUI::current();
        return hub ? dynamic_cast<WQLayer*>(hub->getPanel(MainUI::SHEJIAO)) : nullptr;
    };
    hooks.showRewardList = [](engine::Array* rows, const std::string& title) {
        if (MainUI* hub = MainUI::current()) hub->showLianwuRewardUI(rows, false, title, false);
    };
    hooks.hideRewardList = [] {
        if (MainUI* hub = MainUI::current()) hub->hideLianwuRewardUI();
    };
    return hooks;
}

// What the duel and snatching screens ask of the hub and the scene layer.
DuelLinks::Hooks duelLinks() {
    DuelLinks::Hooks hooks;
    hooks.showFight = &showFightScene;
    hooks.hideFight = &hideFightScene;
    hooks.showReport = [](int playerId, WQLayer* backLayer) {
        MainUI* ui = MainUI::current();
        if (!ui) return;
        // No layer given: back to the card reward that opened the report.
        if (!backLayer) backLayer = dynamic_cast<WQLayer*>(ui->getPanel(MainUI::BOSS_CARD_REWARD));
        ui->showZhanbaoUI(playerId, 0, nullptr, backLayer);
    };
    hooks.hideReport = [] {
        if (MainUI* ui = MainUI::current()) ui->hidePanel(MainUI::ZHANBAO);
    };
    // The value passed on is 1 for kind 1 and 2 for any other kind. The text is empty and neither
    // button gets data; the record goes last, where the fight's own hook passes null.
    hooks.showCardReward = [](int kind, int id, int coins, int exp, engine::Object* leftTarget,
                              engine::SelCallFuncO leftSelector, engine::Object* rightTarget,
                              engine::SelCallFuncO rightSelector, WQLayer* backLayer, engine::Object* record) {
        if (MainUI* ui = MainUI::current())
            // The buttons: battle report and duel again for a card, battle report and close for a fragment.
            ui->showBossCardRewardUI(kind, id, coins, exp, "", leftTarget, leftSelector, nullptr, false,
                                     kind == 1 ? 1 : 2, rightTarget, rightSelector, nullptr, backLayer, record);
    };
    hooks.hideCardReward = [] {
        if (MainUI* ui = MainUI::current()) ui->hideBossCardRewardUI();
    };
    hooks.showEnhance = [](WQLayer* backLayer) {
        if (MainUI* ui = MainUI::current()) ui->showQiangHuaUI(0, backLayer);
    };
    hooks.showLevelUp = [](int oldLevel, int newLevel) {
        if (MainUI* ui = MainUI::current()) ui->showZhujiaoShengjiUI(oldLevel, newLevel, nullptr, nullptr, nullptr);
    };
    // Does something only when the given layer really is a MiJiUI. Null or a page of another class
    // is ignored, so the caller can hand over its back layer without knowing what it is.
    hooks.refreshManuals = [](WQLayer* manuals, int part, int won) {
        if (auto* page = dynamic_cast<MiJiUI*>(manuals)) page->refreshCaiLiao(part, won);
    };
    return hooks;
}

// The arena screens reach the fight host, the battle report, the level-up, item-use, exchange and
// enhancement panels and the tool bar through these.
MailLinks::Hooks mailLinks() {
    // These calls serve the mail screens. Hooks that open a page go through the usual show methods
    // and so share their cleaning rules: showBiWu passes no calling layer, and showArena clears
    // the other panels but leaves the scene layer as it is.
    MailLinks::Hooks hooks;
    hooks.showUserMsg = [](int kind) {
        if (MainUI* hub = MainUI::current()) hub->showUserMsgUI(kind);
    };
    hooks.showMsgInfoView = [](int msgId, engine::Array* data, engine::Object* target, engine::SelCallFuncO selector,
                               engine::Object* extra) {
        if (MainUI* hub = MainUI::current()) hub->showMsgInfoViewUI(msgId, data, target, selector, extra);
    };
    hooks.hideMsgInfoView = [] {
        if (MainUI* hub = MainUI::current()) hub->hideMsgInfoViewUI();
    };
    hooks.showDelMsgDlg = [](int kind) {
        if (MainUI* hub = MainUI::current()) hub->showDelMsgDlgUI(kind);
    };
    hooks.hideDelMsgDlg = [] {
        if (MainUI* hub = MainUI::current()) hub->hidePanel(MainUI::DEL_MSG);
    };
    hooks.cleanAllUI = [] {
        if (MainUI* hub = MainUI::current()) hub->cleanAllUI();
    };
    hooks.showBiWu = [](int userId) {
        if (MainUI* hub = MainUI::current()) hub->showBiWuUI(userId, nullptr);
    };
    hooks.showArena = [] {
        if (MainUI* hub = MainUI::current()) hub->showJingjichangUI();
    };
    hooks.showRewardList = [](engine::Array* rows, const std::string& title) {
        if (MainUI* hub = MainUI::current()) hub->showLianwuRewardUI(rows, false, title, false);
    };
    hooks.hideRewardList = [] {
        if (MainUI* hub = MainUI::current()) hub->hideLianwuRewardUI();
    };
    hooks.mailPanel = []() -> WQLayer* {
        MainUI* hub = MainUI::current();
        return hub ? dynamic_cast<WQLayer*>(hub->getPanel(MainUI::USER_MSG)) : nullptr;
    };
    // Null for anything but a resource record. The text colour is set only after the cell is known
    // to exist, since both the cast and the creation can leave it null.
    hooks.giftCell = [](engine::Object* reward) -> WQLayer* {
        auto* line = engine::as<UserResourceData>(reward);
        ExchangeItemSlot* cell = line ? ExchangeItemSlot::create(line, false, true) : nullptr;
        if (cell) cell->setLbTextColor(TextFieldManager::BLACK_TEXT_COLOR);
        return cell;
    };
    return hooks;
}

// The arena opens reports with flag 0 and no enemy list, the same form the duel screens use. It
// differs from the duel table in that a missing back layer stays missing and is not replaced by
// the card reward.
ArenaLinks::Hooks arenaLinks() {
    ArenaLinks::Hooks hooks;
    hooks.showFight = &showFightScene;
    hooks.hideFight = &hideFightScene;
    hooks.showZhanbao = [](int playerId, WQLayer* backLayer) {
        if (MainUI* ui = MainUI::current()) ui->showZhanbaoUI(playerId, 0, nullptr, backLayer);
    };
    hooks.showLevelUp = [](int oldLevel, int newLevel) {
        if (MainUI* ui = MainUI::current()) ui->showZhujiaoShengjiUI(oldLevel, newLevel, nullptr, nullptr, nullptr);
    };
    hooks.showUseItem = [](engine::Object* target, engine::SelCallFuncO selector, int resourceType) {
        if (MainUI* ui = MainUI::current()) ui->showUseShopItemDialog(target, selector, resourceType);
    };
    hooks.showExchange = [](WQLayer* backLayer) {
        if (MainUI* ui = MainUI::current()) ui->showJingjichangDuihuanUI(backLayer);
    };
    hooks.hideExchange = [] {
        if (MainUI* ui = MainUI::current()) ui->hideJingjichangDuihuanUI();
    };
    hooks.showEnhance = [](int tab, WQLayer* backLayer) {
        if (MainUI* ui = MainUI::current()) ui->showQiangHuaUI(tab, backLayer);
    };
    hooks.enableToolBar = [] {
        MainUI* ui = MainUI::current();
        if (ToolBarUI* bar = ui ? ui->getToolBar() : nullptr) bar->enableAll();
    };
    return hooks;
}

/// The enhancement panels' requests for a card picked in the bag.
const std::string* const kEnhancePickNames[] = {
    &QiangHuaShengJiUI::GENGHUAN_CARD,
    &QiangHuaShengJiXuanZeUI::CLICK_XUANZE,
    &QiangHuaShengJiCaiLiaoListUI::ZENGJIA_CAILIAO,
    &QiangHuaZhuanShengXiShouCardUI::XUANZE_ZHUANSHENGCARD,
    &QiangHuaZhuanShengUI::GENGHUAN_CARD,
    &QianghuaZhuanShengXuanZeUi::CLICK_XUANZE,
};

// Where quests, daily actions and the home-screen notices lead.
void openQuestTarget(QuestLinks::Target target, WQLayer* backLayer) {
    using Target = QuestLinks::Target;
    MainUI* hub = MainUI::current();
    MainScene* scenes = MainScene::current();
    // The hub is required even for targets that only use the scene layer, whereas the scene layer
    // is optional and tested case by case. A target that needs an absent scene layer does nothing
    // more than its cleaning, if it has any.
    if (!hub) return;
    // The pages opened and removed below can include the one whose button led here, so the hub is
    // held until the whole route is done.
    engine::RetainGuard guard(hub);
    switch (target) {
        case Target::Formation:
            hub->goZhenrong(true);
            break;
        case Target::Enhance:
            hub->goQianghua();
            break;
        case Target::JiangHu:
            if (scenes) scenes->goJiangHu();
            break;
        case Target::BiWu:
            hub->goBiWu();
            break;
        case Target::JieYuan:
            if (scenes) scenes->goJieYuan(false, false);
            break;
        case Target::ChuangGuan:
            if (scenes) scenes->goChuangGuan();
            break;
        case Target::Shop:
            if (scenes) scenes->showShopUI(0);
            break;
        case Target::WorldChat:
            if (Global::render) Global::render->showChatUI(0, false, "", nullptr);
            break;
        // Differs from the Arena target only in clearing the scene layer first. showJingjichangUI
        // by itself removes other panels but leaves scene pages in place.
        case Target::ArenaCleared:
            cleanScenes();
            hub->showJingjichangUI();
            break;
        case Target::Arena:
            hub->showJingjichangUI();
            break;
        // The one target that uses backLayer. showZhujiaoUI replaces just its own slot, so the
        // layer underneath can still be there to return to.
        case Target::Zhujiao:
            hub->showZhujiaoUI(backLayer);
            break;
        case Target::MiJi:
            if (scenes) scenes->showMiJiUI(-1, false);
            break;
        case Target::Shejiao:
            cleanScenes();
            hub->cleanAllUI();
            hub->showShejiaoUI(0);
            break;
        // The panels are cleared here because the page opens in the scene layer. That layer's own
        // switching deals with the page it replaces.
        case Target::Huodong:
            hub->cleanAllUI();
            if (scenes) scenes->showHuodongScene(4);
            break;
        case Target::Beibao:
            hub->goBeibao();
            break;
        case Target::QuestScreen:
            hub->cleanAllUI();
            cleanScenes();
            hub->showQuestUI();
            break;
    }
}

QuestLinks::Hooks questLinks() {
    QuestLinks::Hooks hooks;
    hooks.open = &openQuestTarget;
    hooks.showSingleMainQuest = [](SysQuestInfo* quest) {
        if (MainUI* hub = MainUI::current()) hub->showSingleMainQuestUI(quest);
    };
    // True only if the home town is in its slot and visible; a hidden town counts as not being
    // home. showMainQuestNotifyUI asks this before it puts up its notice.
    hooks.homeVisible = [] {
        MainScene* scenes = MainScene::current();
        WQLayer* town = scenes ? scenes->getSlot(MainScene::SHOUYE) : nullptr;
        return town && town->isVisible();
    };
    // Being in the slot is not enough, since a panel can stay there while hidden; the visible flag
    // decides.
    hooks.questScreenVisible = [] {
        MainUI* hub = MainUI::current();
        auto* screen = hub ? dynamic_cast<WQLayer*>(hub->getPanel(MainUI::QUEST)) : nullptr;
        return screen && screen->isVisible();
    };
    return hooks;
}

EnhanceServices::Hooks enhanceHooks() {
    EnhanceServices::Hooks hooks;
    hooks.hidePickers = [] {
        if (MainUI* ui = MainUI::current()) {
            ui->hideCailiaoBeibaoUI();
            ui->hideCardDetailInfoUI();
        }
    };
    // Enabling and disabling are two calls of the bar. With no hub or no bar the request is
    // dropped and nothing is remembered for a bar made later.
    hooks.enableToolBar = [](bool enable) {
        MainUI* ui = MainUI::current();
        ToolBarUI* bar = ui ? ui->getToolBar() : nullptr;
        if (!bar) return;
        if (enable)
            bar->enableAll();
        else
            bar->disableAll();
    };
    return hooks;
}
}  // namespace

// Both ends are checked because the value may come from a cast integer. For kPanelCount or -1 the
// answer is an empty string and the table is not read out of bounds.
const char* MainUI::classOf(Panel panel) { return panel >= 0 && panel < kPanelCount ? kClassNames[panel] : ""; }

// The way in for the hooks above. It yields null without a render root and also when the root's
// main UI is of another class, so callers must test the result each time and should not store it.
MainUI* MainUI::current() { return Global::render ? dynamic_cast<MainUI*>(Global::render->getMainUI()) : nullptr; }

MainUI* MainUI::create() { return finishCreate(new MainUI()); }

// Observers go first, so that no notification reaches a hub that is being destroyed. The links
// tables are replaced by empty ones, and both handshakes are cancelled because their callbacks
// captured this.
MainUI::~MainUI() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    InventoryUI::setExtendOpener(nullptr);
    EnhanceServices::install({});
    QuestLinks::install({});
    TowerLinks::install({});
    DuelLinks::install({});
    SocialLinks::install({});
    ArenaLinks::install({});
    MailLinks::install({});
    HuodongLinks::install({});
    if (m_formationHandshake) m_formationHandshake->cancel();
    if (m_biwuHandshake) m_biwuHandshake->cancel();
    FormationRoutes::install({});
    installHeroRoutes(false);
}

// Starts from the hooks already installed and writes the whole set back, so host exports that
// belong to others survive. Both hero routes are first set to null; with install false they simply
// stay that way, which is how the destructor removes them.
void MainUI::installHeroRoutes(bool install) {
    HostExports::Hooks hooks = HostExports::installed();
    hooks.headUploadDone = nullptr;
    ZhujiaoShengjiUI::setCloser(nullptr);
    if (install) {
        // An upload can finish long after it was started, so the hero page is looked up when the
        // result arrives. If it has been closed meanwhile, the result is only logged.
        hooks.headUploadDone = [](const std::string& result) {
            MainUI* hub = MainUI::current();
            if (auto* page = hub ? dynamic_cast<ZhujiaoUI*>(hub->getPanel(ZHUJIAO)) : nullptr)
                page->onUploadCompleteData(result);
            else
                engine::log("MainUI: a portrait upload came back without the hero page open");
        };
        ZhujiaoShengjiUI::setCloser([] {
            if (MainUI* hub = MainUI::current()) hub->hideZhujiaoShengjieUI();
        });
    }
    HostExports::install(hooks);
}

// The order matters: observers and hook tables come before the bars and popups, so that whatever
// is built further down already finds its way back to the hub. The tutorial flag is set in between
// because later steps depend on it.
void MainUI::wqviewinit() {
    auto* centre = engine::NotificationCenter::getInstance();
    centre->addObserver(this, engine::callfuncO(&MainUI::onToolBarClicked), ToolBarUI::MAIN_TOOLBAR_CLICKED);
    // One handler serves the eleven side-bar names and tells them apart by the event's name. A new
    // button needs its name in the table and a branch in onSideBar.
    for (const char* name : kSideBarNames) centre->addObserver(this, engine::callfuncO(&MainUI::onSideBar), name);
    centre->addObserver(this, engine::callfuncO(&MainUI::onUserHead), CLICK_USERHEAD);
    for (const std::string* name :
         {&IconCardUI::DISPATCH_FORMATIONLISTUI, &IconCardUI::DISPATCH_FORMATIONVIEWUI, &IconCardUI::DIS_PACKAGEUI})
        centre->addObserver(this, engine::callfuncO(&MainUI::IconCardUIEventHandler), *name);
    FormationRoutes::install(formationRoutes());
    for (const std::string* name : kCardDetailNames)
        centre->addObserver(this, engine::callfuncO(&MainUI::CardDetailedUIEventHandler), *name);
    centre->addObserver(this, engine::callfuncO(&MainUI::onRealCloseInventory), InventoryEvent::REAL_CLOSE_INVENTORY);
    centre->addObserver(this, engine::callfuncO(&MainUI::onHideExtendUI), InventoryEvent::HIDE_EXTENDUI);
    InventoryUI::setExtendOpener(&openExtendFromBag);
    FightServices::install(fightHooks());
    TowerLinks::install(towerLinks());
    DuelLinks::install(duelLinks());
    SocialLinks::install(socialLinks());
    ArenaLinks::install(arenaLinks());
    MailLinks::install(mailLinks());
    HuodongLinks::install(huodongLinks());
    for (const std::string* name : kEnhancePickNames)
        centre->addObserver(this, engine::callfuncO(&MainUI::onEnhancePick), *name);
    EnhanceServices::install(enhanceHooks());
    QuestLinks::install(questLinks());
    centre->addObserver(this, engine::callfuncO(&MainUI::onDailyRewardOnceClick), DailyRewardOnceNotifyUI::CLICK);
    installHeroRoutes(true);

    // Must run before checkYuanbaoFanhuanUI and the event notice below, as both test
    // isTutorialRunning. Without a MainGuide the flag keeps the value it had.
    if (GlobalData::user)
        if (MainGuide* guide = MainGuide::current()) GlobalData::user->setTutorialRunning(guide->needGuide());
    showHToolBar();
    showToolBar();
    showChatBar();
    showUserInfoBar();
    checkYuanbaoFanhuanUI();
    showOnlineRewardUI();
    if (Global::render && Global::render->getMainDialog()) Global::render->getMainDialog()->showQuestNotify();
    // A missing user counts as no tutorial, so the notice is shown in that case as well.
    if (!GlobalData::user || !GlobalData::user->isTutorialRunning()) showHuodongNotifyUI();
    releaseLoginSheets();
    // Gives the notice a z-order one below the number of children: with nine children it gets 8.
    // It runs last because the count is only final once the bars and icons above have been added;
    // an empty slot is skipped.
    if (engine::Node* notice = m_panels[MAIN_QUEST_NOTIFY].get())
        notice->setZOrder(static_cast<int>(getChildrenCount()) - 1);
}

ToolBarUI* MainUI::getToolBar() const { return dynamic_cast<ToolBarUI*>(m_panels[TOOLBAR].get()); }

HToolBarUI* MainUI::getHToolBar() const { return dynamic_cast<HToolBarUI*>(m_panels[HTOOLBAR].get()); }

// The numbers here count from 1, while a tap reports its index from 0: the formation button
// arrives as 1 in onToolBarClicked and is selected as 2, and BiWu arrives as 3 and is selected as
// 4. -1 clears the selection, for pages that have no button on the bar.
void MainUI::selectToolBar(int n) const {
    if (ToolBarUI* bar = getToolBar()) bar->changeSelectedBtn(n);
}

// A waiting handshake is dropped first, so that it cannot report ready or give up on a page that
// has gone. The slot is emptied before the node is removed, so code that runs during the removal
// already finds the panel closed. An empty slot is fine; callers use this without checking.
void MainUI::hidePanel(Panel panel) {
    if (panel == BIWU || panel == FORMATION) dropPreparing(panel);
    engine::Node* node = m_panels[panel].get();
    m_panels[panel].reset();
    if (node) node->removeFromParentAndCleanup(true);
}

// The enum order decides what is cleared: slots before TOOLBAR go, TOOLBAR and those after it
// stay. Going by the name table, the side bar and the user info bar are among those removed, while
// the tool bar, the chat bar, the mail reader and the lose dialog are kept. Put a new panel on the
// proper side of TOOLBAR.
void MainUI::cleanAllUI() {
    engine::RetainGuard guard(this);
    for (int p = 0; p < TOOLBAR; ++p) {
        // The quest screen has its own way out because closing it must also ask for a new quest
        // check; hidePanel alone would skip that event.
        if (p == QUEST)
            hideQuestUI();
        else
            hidePanel(static_cast<Panel>(p));
    }
}

// --- bars and icons ---------------------------------------------------------------------------

void MainUI::showToolBar() {
    // Built once and then kept: cleanAllUI does not reach this slot, so the selected button lasts
    // across page changes.
    if (m_panels[TOOLBAR].get()) return;
    ToolBarUI* bar = ToolBarUI::create();
    bar->setxas3(0);
    bar->setyas3(780);
    // Above the full-screen panels, which leave its strip free.
    addChild(bar, kToolBarZ);
    m_panels[TOOLBAR].reset(bar);
}

void MainUI::showHToolBar() {
    // Replaced on each call, unlike the tool bar. The slot lies in the range that cleanAllUI
    // empties, so the bar has to be made again when the home screen returns.
    hidePanel(HTOOLBAR);
    HToolBarUI* bar = HToolBarUI::create();
    bar->setxas3(0);
    bar->setyas3(700);
    // Its buttons reach down over the tool bar's top edge.
    addChild(bar, kToolBarZ + 1);
    m_panels[HTOOLBAR].reset(bar);
}

void MainUI::showUserInfoBar() {
    // Built anew each time: name, level, experience and VIP are read only when it is built.
    hidePanel(USER_INFO_BAR);
    UserInfoBarUI* bar = UserInfoBarUI::create();
    bar->setxas3(0);
    bar->setyas3(0);
    addChild(bar);
    m_panels[USER_INFO_BAR].reset(bar);
}

void MainUI::showChatBar() {
    // An existing bar is left alone, which also means that connectChatServer runs once per bar and
    // not on every call. The connection is started last, when the bar is attached and in its slot.
    if (m_panels[CHAT_BAR].get()) return;
    ChatBarUI* bar = ChatBarUI::create();
    if (!bar) return;
    bar->setxas3(10);
    bar->setyas3(905);
    // On the tool bar's lower part.
    addChild(bar, kToolBarZ + 2);
    m_panels[CHAT_BAR].reset(bar);
    bar->connectChatServer();
}

void MainUI::showBBS() {
    // Three reasons to show no button: the UC channel, an empty forum address, or a button that is
    // already there. A picture that cannot be created ends the method with the slot still empty.
    if (Global::PLATFORM_ID == CHANNEL_UC || Global::BBSURL.empty() || m_panels[BBS].get()) return;
    WQImage* button = WQImage::create(kBBSImage);
    if (!button) return;
    button->setName("bbs");
    button->setxas3(553);
    button->setyas3(640);
    button->addTargetWithActionForControlEvents(this, engine::callfuncO(&MainUI::onBBSTapped));
    addChild(button, kToolBarZ + 2);
    m_panels[BBS].reset(button);
}

void MainUI::hideBBSImg() {
    if (Global::PLATFORM_ID == CHANNEL_UC) return;
    hidePanel(BBS);
}

// The argument is a control's sender and not a posted event, so it is not released here as the
// notification handlers do with theirs.
void MainUI::onBBSTapped(engine::Object* /*sender*/) {
    // Only a web address goes to the host's browser.
    if (HostCalls::isWebAddress(Global::BBSURL))
        HostCalls::openURL(Global::BBSURL);
    else
        engine::log("MainUI: the forum address is no web address; nothing is opened");
}

void MainUI::showDailiRewardOnceNotifyUI() {
    // An icon that is already open is only made visible again; a second one would cover it and
    // take over the slot.
    if (auto* open = dynamic_cast<WQLayer*>(m_panels[DAILY_ONCE].get())) {
        open->setVisible(true);
        return;
    }
    DailyRewardOnceNotifyUI* icon = DailyRewardOnceNotifyUI::create();
    icon->setxas3(10);
    icon->setyas3(640);
    // Its lower edge reaches over the side bar's strip.
    addChild(icon, kToolBarZ + 2);
    m_panels[DAILY_ONCE].reset(icon);
}

// A posted event arrives with a reference that the receiver has to give back. The release
// therefore stands outside the dialog check and also runs when there is no dialog to open; null is
// allowed for direct calls.
void MainUI::onDailyRewardOnceClick(engine::Object* event) {
    if (Global::render && Global::render->getMainDialog()) Global::render->getMainDialog()->showDailyRewardOnceUI();
    if (event) event->release();
}

void MainUI::showOnlineRewardUI() {
    if (m_panels[ONLINE_REWARD].get()) return;
    UserRewardData* rewards = GlobalData::user ? GlobalData::user->getUserRewardData() : nullptr;
    const UserOnlineRewardInfo* record = rewards ? rewards->getOnlineRewardInfo() : nullptr;
    // The first number of the record is compared with the highest reward id. With a highest id of
    // 6, a record at 5 still shows the icon and one at 6 does not, as nothing is left to collect.
    if (!record || record->getInt1() >= SysDataConfig::getMaxOnlineRewardId()) return;
    OnlineRewardUI* icon = OnlineRewardUI::create();
    icon->setxas3(535);
    icon->setyas3(169);
    addChild(icon);
    m_panels[ONLINE_REWARD].reset(icon);
    // The icon is closed by notification, so the hub registers for it only when an icon has really
    // been made. hideOnlineRewardUI takes the registration back.
    engine::NotificationCenter::getInstance()->addObserver(this, engine::callfuncO(&MainUI::hideOnlineRewardUI),
                                                           UiEvent::REMOVE_ONLINEREWARDUI);
}

void MainUI::hideOnlineRewardUI(engine::Object* event) {
    engine::NotificationCenter::getInstance()->removeObserver(this, UiEvent::REMOVE_ONLINEREWARDUI);
    hidePanel(ONLINE_REWARD);
    if (event) event->release();
}

void MainUI::showYuanbaoFanhuanItemUI() {
    const UserQiangyuanbaoInfo* grab = GlobalData::user ? GlobalData::user->getUserQiangyuanbaoInfo() : nullptr;
    // The icon needs a difference of at least 1 between value 5 and value 1. With 8 and 8 nothing
    // appears, with 9 and 8 it does. A missing user or record also ends here.
    if (!grab || grab->getInt(5) - grab->getInt(1) < 1) return;
    MoneyReturnItemUI* icon = MoneyReturnItemUI::create();
    icon->setxas3(10);
    icon->setyas3(550);
    // The new icon is created first and the old one removed just before the new one is attached,
    // so two never stand in the same place.
    hidePanel(MONEY_RETURN);
    addChild(icon);
    m_panels[MONEY_RETURN].reset(icon);
}

// Value 4 of the record works as a one-time mark: 1 means that the dialog is due, and setting it
// to 0 stops a second call from opening it again. During the tutorial the method returns before
// touching the mark, so the dialog stays due for later.
void MainUI::checkYuanbaoFanhuanUI() {
    if (GlobalData::user && GlobalData::user->isTutorialRunning()) return;
    UserYuanbaoReturn* ingots = GlobalData::user ? GlobalData::user->getUserYuanbaoReturn() : nullptr;
    if (!ingots || ingots->getInt(4) != 1) return;
    ingots->setInt(4, 0);
    if (MainDialog* dialogs = Global::render ? Global::render->getMainDialog() : nullptr)
        dialogs->showYuanbaoFanhuanDialog();
}

// Shown only while the home town is visible. A notice already in the slot is reused and merely
// gets the new quest, so its place among the children stays the same.
void MainUI::showMainQuestNotifyUI(SysQuestInfo* quest) {
    if (!QuestLinks::homeVisible()) return;
    auto* notice = dynamic_cast<MainQuestNotifyUI*>(m_panels[MAIN_QUEST_NOTIFY].get());
    if (!notice) {
        notice = MainQuestNotifyUI::create();
        notice->setxas3(460);
        notice->setyas3(275);
        addChild(notice);
        m_panels[MAIN_QUEST_NOTIFY].reset(notice);
    }
    notice->setquest(quest);
    notice->setVisible(true);
}

// --- panels --------------------------------------------------------------------------------

void MainUI::showQiangQinUI(bool a, bool b) {
    // Only the page's own slot is replaced; other panels stay as they are. A caller that wants
    // them gone has to clear them first.
    engine::RetainGuard guard(this);
    hidePanel(QIANGQIN);
    QiangQinUI* hub = QiangQinUI::create(a, b);
    addChild(hub);
    m_panels[QIANGQIN].reset(hub);
    // What the courtship hub does when it opens.
    selectToolBar(-1);
}

// Has three outcomes: a page still being prepared swallows the tap, an open one is shown again
// without the formation view over it, and otherwise the page is built anew. withScenes is false
// when the caller has already cleared the scene layer, as IconCardUIEventHandler does.
void MainUI::goZhenrong(bool withScenes) {
    engine::RetainGuard guard(this);
    // One screen per tap: the info bar's hero icons reach here twice (through the tool bar too).
    if (isPreparing(FORMATION)) return;
    if (auto* open = dynamic_cast<WQLayer*>(m_panels[FORMATION].get())) {
        hideFormationView();
        open->setVisible(true);
        selectToolBar(2);
        return;
    }
    cleanAllUI();
    if (withScenes) cleanScenes();
    raiseMask();
    selectToolBar(2);
    // Started before the page is made, so that the observer is in place when the page posts its
    // init-OK. Both callbacks capture this, which is why hidePanel and the destructor cancel the
    // handshake.
    m_formationHandshake.adopt(PageHandshake::start(
        FORM_INIT_OK, [this] { onFormationReady(); }, [this] { onPageGivenUp(FORMATION); }));
    WQLayer* page = MainScene::makePage(kClassNames[FORMATION], nullptr, FORM_INIT_OK, false);
    // The mask is already up at this point, so a plain return would leave the screen blocked.
    // Giving up removes what there is, lowers the mask and tells the player.
    if (!page) {
        onPageGivenUp(FORMATION);
        return;
    }
    page->setyas3(0);
    addChild(page);
    m_panels[FORMATION].reset(page);
    // Armed only once the page is attached and in its slot: if it is then given up, hidePanel
    // finds the page to remove.
    m_formationHandshake->arm();
}

// Only the mask has to go. This page is attached visibly from the start, unlike the BiWu page,
// which stays hidden until it is ready.
void MainUI::onFormationReady() {
    m_formationHandshake.reset();
    lowerMask();
}

// Tab 1 refreshes the rebirth part, and any other number the enhancement part. The tab is set
// before the refresh, so the screen is already on the page whose contents are filled in.
void MainUI::showQiangHuaUI(int tab, WQLayer* backLayer) {
    engine::RetainGuard guard(this);
    QiangHuaUI* screen = enhanceScreen(backLayer);
    screen->setTab(tab);
    if (tab == 1)
        screen->refreshZhuanShengUI();
    else
        screen->refreshShengJiUI();
}

void MainUI::goQianghua() {
    engine::RetainGuard guard(this);
    cleanAllUI();
    cleanScenes();
    showQiangHuaUI(0, nullptr);
}

// The cleaning passes through hideQuestUI, so opening the screen while it is already open also
// sends the quest check event. The bar's buttons are enabled at the end because an earlier page
// may have disabled them.
void MainUI::showQuestUI() {
    engine::RetainGuard guard(this);
    cleanAllUI();
    QuestUI* screen = QuestUI::create();
    screen->setxas3(0);
    screen->setyas3(0);
    addChild(screen);
    m_panels[QUEST].reset(screen);
    selectToolBar(-1);
    if (ToolBarUI* bar = getToolBar()) bar->enableAll();
}

// Whether the screen was open has to be read before hidePanel empties the slot. cleanAllUI calls
// this on each page change, and without the test a quest check would be sent even when no quest
// screen had been up.
void MainUI::hideQuestUI() {
    const bool open = m_panels[QUEST].get() != nullptr;
    hidePanel(QUEST);
    if (open) WQEvent::dispatchEvent(QuestEvent::create(QuestEvent::QUEST_NEEDCHECK));
}

void MainUI::goBeibao() {
    engine::RetainGuard guard(this);
    cleanAllUI();
    cleanScenes();
    // Browse mode: card kind 5, mode 0.
    showBeibaoUI(5, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr);
}

// The scene layer is not cleared here; routes that need that call cleanScenes first. initshow
// comes last, so the page is attached and in its slot when it starts its own set-up.
void MainUI::showJingjichangUI() {
    engine::RetainGuard guard(this);
    cleanAllUI();
    ArenaUI* arena = ArenaUI::create();
    arena->setyas3(0);
    addChild(arena);
    m_panels[ARENA].reset(arena);
    selectToolBar(-1);
    arena->initshow();
}

// Leaves the other panels open, so that a caller's page can be given as backLayer and still exist
// when the player returns. Callers that want an empty screen, like onUserHead, clear it
// beforehand.
void MainUI::showZhujiaoUI(WQLayer* backLayer) {
    engine::RetainGuard guard(this);
    hidePanel(ZHUJIAO);
    ZhujiaoUI* page = ZhujiaoUI::create();
    page->setxas3(0);
    page->setyas3(0);
    if (backLayer) page->setBackUI(backLayer, false);
    addChild(page);
    m_panels[ZHUJIAO].reset(page);
}

void MainUI::showShejiaoUI(int tab) {
    engine::RetainGuard guard(this);
    cleanAllUI();
    ShejiaoUI* page = ShejiaoUI::create();
    page->setyas3(0);
    addChild(page);
    m_panels[SHEJIAO].reset(page);
    // Called after the slot is filled: the socialPanel hook reads that slot, so screens opened
    // from here can already find the panel.
    page->initShow(tab);
}

void MainUI::showUserMsgUI(int kind) {
    engine::RetainGuard guard(this);
    cleanAllUI();
    UserMsgUI* mail = UserMsgUI::create();
    mail->setxas3(0);
    mail->setyas3(0);
    addChild(mail);
    m_panels[USER_MSG].reset(mail);
    selectToolBar(-1);
    // As with the friends page, the slot is filled before this call, because the mailPanel hook
    // reads it.
    mail->initShow(kind, 0);
}

void MainUI::showRankUI(int board) {
    engine::RetainGuard guard(this);
    cleanAllUI();
    RankUI* page = RankUI::create();
    page->setxas3(0);
    page->setyas3(0);
    addChild(page);
    m_panels[RANK].reset(page);
    selectToolBar(-1);
    // The request goes out only when the page is attached and in its slot, so there is a page to
    // take the answer.
    page->getDataFromServer(board);
}

void MainUI::showXitongUI() {
    engine::RetainGuard guard(this);
    cleanAllUI();
    XitongUI* page = XitongUI::create();
    page->setxas3(0);
    page->setyas3(0);
    addChild(page);
    m_panels[XITONG].reset(page);
}

// Clears both the panels and the scene layer itself, which is why onSideBar calls it without
// cleaning first.
void MainUI::showTujianUI(int a, int b) {
    engine::RetainGuard guard(this);
    cleanAllUI();
    cleanScenes();
    UserTujianUI* book = UserTujianUI::create();
    book->setxas3(0);
    book->setyas3(0);
    addChild(book);
    m_panels[TUJIAN].reset(book);
    book->initShow(a, b, 0);
}

void MainUI::showChuangguanUI() {
    engine::RetainGuard guard(this);
    cleanAllUI();
    ChuangGuanUI* screen = ChuangGuanUI::create();
    screen->setxas3(0);
    screen->setyas3(0);
    addChild(screen);
    m_panels[CHUANGGUAN].reset(screen);
    selectToolBar(-1);
}

// Both arguments are ignored; it opens the same screen as showChuangguanUI.
void MainUI::gotoZuduiChuangguanUI(int /*a*/, int /*b*/) { showChuangguanUI(); }

// An open report is reused and refilled, and an earlier back layer is kept when none is given. The
// report hangs under the main dialog layer if there is one, yet its slot is here, so hidePanel and
// cleanAllUI still remove it.
void MainUI::showZhanbaoUI(int playerId, int pveFlag, engine::Array* data, WQLayer* backLayer) {
    engine::RetainGuard guard(this);
    auto* report = dynamic_cast<ZhanbaoUI*>(m_panels[ZHANBAO].get());
    if (!report) {
        // Reached also when the slot holds something of another class, which the cast turned into
        // null. Clearing the slot keeps that node from being left on screen without an entry.
        hidePanel(ZHANBAO);
        WQLayer* parent = this;
        if (Global::render && Global::render->getMainDialog()) parent = Global::render->getMainDialog();
        report = ZhanbaoUI::create();
        report->setyas3(0);
        parent->addChild(report);
        m_panels[ZHANBAO].reset(report);
    }
    report->setVisible(true);
    if (backLayer) report->setBackUI(backLayer, false);
    report->initData(playerId, pveFlag, data);
}

void MainUI::showSingleMainQuestUI(SysQuestInfo* quest) {
    auto* popup = dynamic_cast<SingleMainQuestUI*>(m_panels[SINGLE_MAIN_QUEST].get());
    if (!popup) {
        // The popup is placed on the application's main layer if there is one, and on the hub
        // otherwise. Hiding works the same way in both cases, because it goes through the slot and
        // not through the parent.
        WQLayer* host = Global::render ? Global::render->getMainLiteApp() : nullptr;
        popup = SingleMainQuestUI::create();
        popup->setxas3(0);
        popup->setyas3(0);
        (host ? host : static_cast<WQLayer*>(this))->addChild(popup);
        m_panels[SINGLE_MAIN_QUEST].reset(popup);
    }
    popup->setVisible(true);
    popup->setquestinfo(quest);
    engine::NotificationCenter::getInstance()->addObserver(this, engine::callfuncO(&MainUI::hideSingleMainQuestUI),
                                                           SINGLE_MAIN_QUEST_CLOSE);
}

void MainUI::showMsgInfoViewUI(int type, engine::Array* data, engine::Object* target, engine::SelCallFuncO selector,
                               engine::Object* extra) {
    // The reader is always made anew, since its contents, callback and extra data belong to one
    // message. initShow follows the attaching, so a page that closes itself during it can be found
    // through its slot.
    engine::RetainGuard guard(this);
    hidePanel(MSG_INFO_VIEW);
    MsgInfoViewUI* reader = MsgInfoViewUI::create();
    addChild(reader, kToolBarZ + 1);  // modal: over the bars too
    m_panels[MSG_INFO_VIEW].reset(reader);
    reader->initShow(type, data, target, selector, extra);
}

void MainUI::showDelMsgDlgUI(int kind) {
    engine::RetainGuard guard(this);
    hidePanel(DEL_MSG);
    DelMsgDlgUI* box = DelMsgDlgUI::create();
    box->setyas3(0);
    addChild(box, kToolBarZ + 1);
    m_panels[DEL_MSG].reset(box);
    box->initShow(kind);
}

// The previous detail is closed before the new one is made; if no detail can be created, none is
// left open. The back layer is set even when it is null, and backButton separately decides whether
// the button shows.
void MainUI::showCardDetailInfoUI(engine::Object* card, engine::Array* buttons, const std::string& mode,
                                  WQLayer* backLayer, bool backButton) {
    engine::RetainGuard guard(this);
    hidePanel(CARD_DETAIL);
    CardDetailedUI* detail = CardDetailedUI::create(card, buttons, mode);
    if (!detail) return;
    detail->setBackUI(backLayer, false);
    detail->showBackBtn(backButton);
    detail->setxas3(0);
    detail->setyas3(0);
    WQLayer* parent = this;
    // On the main dialog layer when there is one, so the detail can also open over pages that are
    // not children of the hub.
    if (Global::render && Global::render->getMainDialog()) parent = Global::render->getMainDialog();
    parent->addChild(detail);
    m_panels[CARD_DETAIL].reset(detail);
}

void MainUI::showJianghuLoseDialog(const std::string& text, engine::Object* attackTarget,
                                   engine::SelCallFuncO attackSelector, engine::Object* attackData,
                                   engine::Object* compareTarget, engine::SelCallFuncO compareSelector,
                                   engine::Object* compareData) {
    // Made anew each time because both button actions are fixed at creation. On failure the slot
    // stays empty, which the fight's hook reports to its caller as null.
    hidePanel(JIANGHU_LOSE);
    JianghuLoseDialog* popup = JianghuLoseDialog::create(text, attackTarget, attackSelector, attackData, compareTarget,
                                                         compareSelector, compareData);
    if (!popup) return;
    popup->setxas3(0);
    popup->setyas3(0);
    addChild(popup);
    m_panels[JIANGHU_LOSE].reset(popup);
}

// The ordinary bag. Mode 0 is for browsing, 2 for filling a formation slot, 4 and 6 for the
// enhancement target, 5 and 7 for the rebirth target; modes 1 and 8 go to the material bag. The
// callback gets a list with the selection at 0 and these args, unchanged in shape, at 1.
void MainUI::showBeibaoUI(int cardKind, int mode, engine::Object* target, engine::SelCallFuncO selector,
                          engine::Array* args, int formationType, engine::Object* card, engine::Array* preselected,
                          WQLayer* backLayer) {
    openBag(BEIBAO, cardKind, mode, target, selector, args, formationType, card, preselected, backLayer);
}

// The same bag in a second slot, so that picking materials does not replace an ordinary bag. Its
// close notice carries a flag that tells onRealCloseInventory which of the two to remove.
void MainUI::showCailiaoBeibaoUI(int cardKind, int mode, engine::Object* target, engine::SelCallFuncO selector,
                                 engine::Array* args, int formationType, engine::Object* card,
                                 engine::Array* preselected, WQLayer* backLayer) {
    openBag(CAILIAO_BEIBAO, cardKind, mode, target, selector, args, formationType, card, preselected, backLayer);
}

// Shared by both bags. What the callback will need must travel in args, because the page that
// asked may be removed below before the player has chosen.
void MainUI::openBag(Panel member, int cardKind, int mode, engine::Object* target, engine::SelCallFuncO selector,
                     engine::Array* args, int formationType, engine::Object* card, engine::Array* preselected,
                     WQLayer* backLayer) {
    engine::RetainGuard guard(this);
    hidePanel(member);
    // The bag takes the place of the card detail, and of the enhancement screen unless it
    // returns there (then the screen is only hidden, keeping the choice in progress).
    if (backLayer != m_panels[QIANGHUA].get()) hidePanel(QIANGHUA);
    hidePanel(CARD_DETAIL);
    InventoryUI* bag = InventoryUI::create();
    // Set before initView, so the bag already knows which kind it is while its contents are built.
    bag->setMaterialBag(member == CAILIAO_BEIBAO);
    bag->initView(cardKind, mode, target, selector, args, formationType, engine::as<UserCardInfo>(card), preselected);
    bag->setyas3(0);
    bag->setBackUI(backLayer, false);
    addChild(bag);
    m_panels[member].reset(bag);
    selectToolBar(-1);
}

void MainUI::showFormationView(int formationType, engine::Object* unit, int position, WQLayer* backLayer) {
    engine::RetainGuard guard(this);
    // The formation's own button, also when the bag or a detail cleared the selection.
    selectToolBar(2);
    // An open view is only shown again and perhaps given a new back layer. The formation, unit and
    // position arguments count only when a view is built further down.
    if (auto* open = dynamic_cast<FormationViewUI*>(m_panels[FORMATION_VIEW].get())) {
        if (backLayer) open->setBackUI(backLayer, false);
        open->setVisible(true);
        return;
    }
    FormationViewUI* view = FormationViewUI::create(formationType, engine::as<UserFormationUnit>(unit), position);
    view->setxas3(0);
    view->setyas3(0);
    if (backLayer) view->setBackUI(backLayer, false);
    addChild(view);
    m_panels[FORMATION_VIEW].reset(view);
}

void MainUI::showBossCardRewardUI(int mode, int id, int coinGain, int secondGain, const std::string& text,
                                  engine::Object* leftTarget, engine::SelCallFuncO leftSelector,
                                  engine::Object* leftData, bool flag, int value, engine::Object* rightTarget,
                                  engine::SelCallFuncO rightSelector, engine::Object* rightData, WQLayer* backLayer,
                                  engine::Object* record) {
    engine::RetainGuard guard(this);
    // The old reward goes before the new one is made, so a null from create leaves the slot empty.
    // The hooks that read the slot afterwards rely on that to notice the failure.
    hidePanel(BOSS_CARD_REWARD);
    BossCardRewardUI* page =
        BossCardRewardUI::create(mode, id, coinGain, secondGain, text, leftTarget, leftSelector, leftData, flag, value,
                                 rightTarget, rightSelector, rightData, record);
    if (!page) return;
    page->setxas3(0);
    page->setyas3(0);
    if (backLayer) page->setBackUI(backLayer, false);
    // Its buttons sit in the tool bar's strip: the page covers the bar while it is up.
    addChild(page, kToolBarZ + 1);
    m_panels[BOSS_CARD_REWARD].reset(page);
}

void MainUI::showUseShopItemDialog(engine::Object* target, engine::SelCallFuncO selector, int resourceType) {
    engine::RetainGuard guard(this);
    hideUseShopItemDialog();
    ShopItemUseUI* popup = ShopItemUseUI::create(resourceType);
    if (!popup) {
        // Nothing to use or buy: the caller rechecks as after any ending.
        if (target && selector) {
            // The same promise as for a popup that was shown: the caller's selector is run once
            // the matter is over, here at once and with null. The guard covers a target that lets
            // itself go during the call.
            engine::RetainGuard keep(target);
            (target->*selector)(nullptr);
        }
        return;
    }
    popup->setcallback(target, selector);
    // Centres the popup by halving the space left over: on a design 640 wide, a popup 400 wide
    // would start at 120. Integer division rounds an odd remainder down.
    popup->setxas3((design_size::kWidth - popup->getwidth()) / 2);
    popup->setyas3((design_size::kHeight - popup->getheight()) / 2);
    addChild(popup, kToolBarZ + 1);  // modal: over the bars too
    m_panels[SHOP_ITEM_USE].reset(popup);
    engine::NotificationCenter::getInstance()->addObserver(this, engine::callfuncO(&MainUI::hideUseShopItemDialog),
                                                           SHOP_ITEM_USE_CLOSE);
}

// Serves both as notification handler and as a direct call from showUseShopItemDialog, which hands
// over no event. The registration is taken back first, so opening the popup again does not start
// from a leftover one.
void MainUI::hideUseShopItemDialog(engine::Object* event) {
    engine::NotificationCenter::getInstance()->removeObserver(this, SHOP_ITEM_USE_CLOSE);
    hidePanel(SHOP_ITEM_USE);
    if (event) event->release();
}

void MainUI::showJingjichangDuihuanUI(WQLayer* backLayer) {
    engine::RetainGuard guard(this);
    hidePanel(ARENA_EXCHANGE);
    ArenaExchangeRewardListUI* exchange = ArenaExchangeRewardListUI::create();
    if (backLayer) exchange->setBackUI(backLayer, false);
    exchange->setyas3(0);
    addChild(exchange);
    m_panels[ARENA_EXCHANGE].reset(exchange);
    // Runs once the page is attached, in its slot and has its back layer, so anything it triggers
    // sees a finished panel.
    exchange->initshow();
}

// Target, selector and data describe what follows the animation; tower, duel and arena calls pass
// null for all three because nothing is waiting there. An earlier popup is closed first.
void MainUI::showZhujiaoShengjiUI(int oldLevel, int newLevel, engine::Object* target, engine::SelCallFuncO selector,
                                  engine::Object* data) {
    engine::RetainGuard guard(this);
    hideZhujiaoShengjieUI();
    ZhujiaoShengjiUI* popup = ZhujiaoShengjiUI::create(oldLevel, newLevel);
    popup->setxas3(0);
    popup->setyas3(0);
    WQLayer* parent = this;
    if (Global::render && Global::render->getMainDialog()) parent = Global::render->getMainDialog();
    parent->addChild(popup);
    m_panels[ZHUJIAO_SHENGJI].reset(popup);
    // Started last, with the popup attached and in its slot, because the end of the animation
    // leads back into the caller's code, which may close the popup through the hub.
    popup->playShengjiAnimation(target, selector, data);
}

void MainUI::showLianwuRewardUI(engine::Array* rows, bool continuation, const std::string& title, bool finished) {
    hidePanel(LIANWU_REWARD);
    // Set before the popup is created and filled, as the rows need cells from then on. The popup
    // knows nothing of the shop's cell class; a reward that is not a resource record gets null.
    LianwuRewardUI::setCellMaker([](engine::Object* reward, bool showCount) -> WQLayer* {
        auto* line = engine::as<UserResourceData>(reward);
        return line ? ExchangeItemSlot::create(line, false, showCount) : nullptr;
    });
    LianwuRewardUI* popup = LianwuRewardUI::create(continuation, title, finished);
    if (!popup) return;
    popup->setData(rows);
    addChild(popup, kToolBarZ + 1);  // modal: over the bars too
    m_panels[LIANWU_REWARD].reset(popup);
}

void MainUI::showDuoJingUI(engine::Array* payload) {
    engine::RetainGuard guard(this);
    // The payload holds the fragment at 0 and, optionally, the layer to return to at 1. It is
    // checked before hidePanel, so a payload without a fragment leaves a page that is already open
    // untouched.
    auto* part = payload && payload->count() > 0 ? engine::as<UserBookpartInfo>(payload->objectAt(0)) : nullptr;
    auto* backLayer = payload && payload->count() > 1 ? dynamic_cast<WQLayer*>(payload->objectAt(1)) : nullptr;
    if (!part) {
        engine::log("MainUI: snatching needs a fragment record");
        return;
    }
    hidePanel(DUOJING);
    DuoJingUI* page = DuoJingUI::create(part);
    if (!page) return;
    page->setxas3(0);
    page->setyas3(0);
    if (backLayer) page->setBackUI(backLayer, false);
    addChild(page);
    m_panels[DUOJING].reset(page);
}

void MainUI::showSingleChoujiangUI(engine::Object* tower, engine::Object* floorRow, bool first) {
    // One wheel at a time: a second request is ignored and the open wheel stays, so a spin in
    // progress is not cut off by a repeated call.
    if (m_panels[SINGLE_CHOUJIANG].get()) return;
    auto* record = engine::as<UserTowerInfo>(tower);
    if (!record) {
        engine::log("MainUI: a wheel without a tower record shows no rewards");
        // An empty record takes the place of a missing one, so the wheel can be built without a
        // null; the log line tells why it shows no rewards.
        record = UserTowerInfo::create();
    }
    SingleChoujiangUI* wheel = SingleChoujiangUI::create(record, engine::as<SysTowerLayerInfo>(floorRow), first);
    wheel->setxas3(0);
    wheel->setyas3(0);
    addChild(wheel);
    m_panels[SINGLE_CHOUJIANG].reset(wheel);
}

void MainUI::showAutoAttackUI(engine::Array* rows, engine::Object* target, engine::SelCallFuncO selector,
                              engine::Object* data) {
    // An open popup takes further rows. The callback is passed to setData as well as to create,
    // because a reused popup would otherwise keep the target and selector of the earlier sweep.
    auto* popup = dynamic_cast<AutoAttackResultUI*>(m_panels[AUTO_ATTACK].get());
    if (!popup) {
        hidePanel(AUTO_ATTACK);
        popup = AutoAttackResultUI::create(target, selector, data);
        if (!popup) return;
        popup->setxas3(0);
        popup->setyas3(0);
        addChild(popup, kToolBarZ + 1);  // modal: over the bars too
        m_panels[AUTO_ATTACK].reset(popup);
    }
    popup->setData(rows, target, selector, data);
}

// Keeps the popup in its slot, so the next showAutoAttackUI reuses it. hidePanel would remove it
// for good.
void MainUI::hideAutoAttackUI() {
    if (engine::Node* results = m_panels[AUTO_ATTACK].get()) results->setVisible(false);
}

void MainUI::extendInventoryHandler(engine::Object* target, engine::SelCallFuncO selector) {
    // Replaced on each call, because target and selector are given at creation and must be those
    // of the bag that asks now.
    hidePanel(INVENTORY_EXTEND);
    InventoryExtendUI* popup = InventoryExtendUI::create(target, selector);
    if (!popup) return;
    WQLayer* parent = this;
    if (Global::render && Global::render->getMainDialog()) parent = Global::render->getMainDialog();
    parent->addChild(popup);
    m_panels[INVENTORY_EXTEND].reset(popup);
}

void MainUI::buyCardAgain(engine::Array* payload) {
    // The draw is wrapped twice: the payload's first element is itself a list of id and count. A
    // payload of [[12, 10]] buys draw 12 with count 10, and [[12]] passes a count of 0.
    // getBtnHandlerByName builds the outer list.
    auto* first = payload && payload->count() > 0 ? engine::as<engine::Array>(payload->objectAt(0)) : nullptr;
    const int id = ArrayFactory::getInt(first, 0);
    const int count = first && first->count() > 1 ? ArrayFactory::getInt(first, 1) : 0;
    MainScene* scenes = MainScene::current();
    // Buying again needs the shop page still in its scene slot. If the player has left it, the
    // request is logged and dropped, and no shop is opened.
    auto* shop = scenes ? dynamic_cast<ShopUI*>(scenes->getSlot(MainScene::SHOP)) : nullptr;
    if (!shop) {
        engine::log("MainUI: no shop to buy draw %d again", id);
        return;
    }
    shop->buyCardAgain(id, count);
}

void MainUI::hideSingleMainQuestUI(engine::Object* event) {
    engine::NotificationCenter::getInstance()->removeObserver(this, SINGLE_MAIN_QUEST_CLOSE);
    hidePanel(SINGLE_MAIN_QUEST);
    if (event) event->release();
}

// The mask goes up first, so no tap gets through while the old pages disappear. The new page is
// then prepared hidden, and onBiWuReady or onPageGivenUp ends the wait.
void MainUI::showBiWuUI(int userId, WQLayer* callingLayer) {
    engine::RetainGuard guard(this);
    raiseMask();
    cleanAllUI();
    if (callingLayer) {
        callingLayer->setVisible(false);
        // Only a direct child of the hub is removed here. A layer with another parent is just
        // hidden, since its removal belongs to whoever holds it.
        if (callingLayer->getParent() == this) callingLayer->removeFromParentAndCleanup(true);
    }
    cleanScenes();
    // An earlier wait must end before a new one starts; otherwise its timeout could give up the
    // page that is about to be made.
    dropPreparing(BIWU);
    m_biwuHandshake.adopt(PageHandshake::start(
        BIWU_INIT_OK, [this] { onBiWuReady(); }, [this] { onPageGivenUp(BIWU); }));
    WQLayer* page = MainScene::makePage(kClassNames[BIWU], intArgs({userId}), BIWU_INIT_OK, true);
    if (!page) {
        onPageGivenUp(BIWU);
        return;
    }
    page->setxas3(0);
    page->setyas3(0);
    // Attached but invisible, so the player never sees a half-filled page. onBiWuReady makes it
    // visible.
    page->setVisible(false);
    addChild(page);
    m_panels[BIWU].reset(page);
    // A separate reference for the time of waiting; onBiWuReady and dropPreparing let it go again.
    m_biwuPage.reset(page);
    m_biwuHandshake->arm();
}

// The page is made visible before the mask is lowered, so the first thing the player can touch is
// the finished page. The slot is tested because the page may have been removed in the meantime.
void MainUI::onBiWuReady() {
    engine::RetainGuard guard(this);
    m_biwuHandshake.reset();
    m_biwuPage.reset();
    if (engine::Node* page = m_panels[BIWU].get()) page->setVisible(true);
    selectToolBar(4);
    lowerMask();
}

void MainUI::goBiWu() {
    engine::RetainGuard guard(this);
    cleanScenes();
    cleanAllUI();
    showBiWuUI(0, nullptr);
}

void MainUI::showHuodongNotifyUI() {
    if (MainDialog* dialogs = Global::render ? Global::render->getMainDialog() : nullptr)
        dialogs->showHuodongNotifyUI();
}

// Only the BiWu and formation pages have a handshake; for any other panel the answer is false,
// which does not mean that the panel is open.
bool MainUI::isPreparing(Panel panel) const {
    if (panel == BIWU) return m_biwuHandshake && m_biwuHandshake->isWaiting();
    if (panel == FORMATION) return m_formationHandshake && m_formationHandshake->isWaiting();
    return false;
}

// Cancelled before it is let go, so the callbacks that captured the hub do not run later. Panels
// without a handshake pass through with no effect, as do repeated calls.
void MainUI::dropPreparing(Panel panel) {
    if (panel == BIWU) {
        if (m_biwuHandshake) m_biwuHandshake->cancel();
        m_biwuHandshake.reset();
        m_biwuPage.reset();
    } else if (panel == FORMATION) {
        if (m_formationHandshake) m_formationHandshake->cancel();
        m_formationHandshake.reset();
    }
}

// The common ending for a page that could not be made and for one whose handshake gave up. Hiding
// the panel also drops the handshake, so the wait is over before the mask is lowered and the
// message appears.
void MainUI::onPageGivenUp(Panel panel) {
    engine::RetainGuard guard(this);
    hidePanel(panel);
    lowerMask();
    RootServices::floatingMsg(TextManager::getInstance()->getTextByTid(PageHandshake::GIVE_UP_TID));
}

// --- the bars' taps ---------------------------------------------------------------------------

void MainUI::onToolBarClicked(engine::Object* index) {
    engine::RetainGuard guard(this);
    const auto* boxed = engine::as<engine::Integer>(index);
    // The value is copied before the posted box is released. Anything other than a boxed integer
    // becomes -1 and ends in the default branch, which only logs.
    const int n = boxed ? boxed->getValue() : -1;
    if (index) index->release();
    engine::log("btnClicked");
    MainScene* scenes = MainScene::current();
    switch (n) {
        // Home: panels and scene pages are both cleared before the render root sets up the town
        // again, so nothing of the old screen remains in a slot.
        case 0:
            cleanAllUI();
            if (scenes) scenes->cleanAllScene(nullptr);
            if (Global::render) Global::render->initShouye();
            break;
        case 1:
            goZhenrong(true);
            break;
        // The fight host is removed first, so a tap on this button always leads to a fresh entry
        // from the saved progress and not back into the page left there.
        case 2:
            if (scenes) {
                scenes->hideJianghuScene();
                scenes->goJiangHu();
            }
            break;
        // No cleaning is needed here, because showBiWuUI clears panels and scenes itself once its
        // mask is up.
        case 3:
            showBiWuUI(0, nullptr);
            break;
        case 4:
            if (scenes) scenes->showMiJiUI(-1, false);
            break;
        case 5:
            if (scenes) scenes->showShopUI(0);
            break;
        default:
            engine::log("MainUI: no tool-bar button %d", n);
    }
}

void MainUI::onSideBar(engine::Object* event) {
    engine::RetainGuard guard(this);
    auto* tapped = dynamic_cast<WQEvent*>(event);
    // Copied into a string of its own, because the event is released on the next line and the name
    // is compared until the end of the method.
    const std::string name = tapped ? tapped->getName() : "";
    if (event) event->release();
    // Chat and notices open over the current page. They return early, so neither the open panels
    // nor the tool bar's selection change.
    if (name == HToolBarUI::CLICK_CHAT) {
        if (Global::render) Global::render->showChatUI(0, false, "", nullptr);
        return;
    }
    if (name == HToolBarUI::CLICK_GONGGAO) {
        showHuodongNotifyUI();
        return;
    }
    // The first branches call methods that do their own cleaning, or switch the scene layer.
    // Cleaning before them as well would only repeat the work.
    if (name == HToolBarUI::CLICK_BEIBAO) {
        goBeibao();
    } else if (name == HToolBarUI::CLICK_QIANGHUA) {
        goQianghua();
    } else if (name == HToolBarUI::CLICK_HUODONG) {
        if (MainScene* scenes = MainScene::current()) scenes->showHuodongScene(1);
    } else if (name == HToolBarUI::CLICK_TUJIAN) {
        showTujianUI(0, 999);
    } else {
        // For the remaining buttons the cleaning is done here, once for the whole group. An event
        // with no known name also ends up here: it clears the screen and opens nothing.
        cleanAllUI();
        cleanScenes();
        if (name == HToolBarUI::CLICK_RENWU)
            showQuestUI();
        else if (name == HToolBarUI::CLICK_XITONG)
            showXitongUI();
        else if (name == HToolBarUI::CLICK_SHEJIAO)
            showShejiaoUI(0);
        else if (name == HToolBarUI::CLICK_RANK)
            showRankUI(0);
        else if (name == HToolBarUI::CLICK_MSG)
            showUserMsgUI(999);
    }
    // These pages have no button on the main bar, so whatever was selected before is cleared. It
    // runs after the page is opened, so it has the last word on the selection.
    selectToolBar(-1);
}

void MainUI::onUserHead(engine::Object* event) {
    engine::RetainGuard guard(this);
    if (event) event->release();
    // Cleared here because showZhujiaoUI replaces only its own slot and would otherwise open over
    // the page the player came from.
    cleanAllUI();
    cleanScenes();
    showZhujiaoUI(nullptr);
    selectToolBar(-1);
}

// --- formations -------------------------------------------------------------------------------

namespace {

// Event data comes in different lengths, so a missing list and an index past its end both give
// null. A list of three elements asked for element 3 is such a case: openFormationView reads it as
// no back layer.
engine::Object* elementOf(const engine::Array* data, std::size_t i) {
    return data && i < data->count() ? data->objectAt(i) : nullptr;
}

// An element of another type counts as missing and gives the fallback; it is not converted.
int intOf(const engine::Array* data, std::size_t i, int fallback = 0) {
    const auto* boxed = engine::as<engine::Integer>(elementOf(data, i));
    return boxed ? boxed->getValue() : fallback;
}

/// The user card id of `unit`'s card of `kind`; 0 for a kind a slot does not hold.
int slotCardOf(const UserFormationUnit* unit, int kind) {
    // Only kinds 5 to 9 are looked up in the unit: 4 or 10 gives 0 at once, as does a missing
    // unit. ownedCard in turn answers null for 0.
    if (!unit || kind < 5 || kind > 9) return 0;
    return IconCardUI::userCardIdOf(unit, kind);
}

// Looks only among the player's own cards. Ids of 0 and below mean no card and are not looked up,
// so results of slotCardOf and selectedCardId can be passed straight in.
UserCardInfo* ownedCard(int userCardId) {
    const UserCardData* cards = GlobalData::user ? GlobalData::user->getUserCardData() : nullptr;
    return cards && userCardId > 0 ? cards->get_CardInfoByUserCardId(userCardId) : nullptr;
}

/// The user card id a bag selection names: a boxed id or a card, alone or first in a list.
int selectedCardId(engine::Object* selection) {
    // Takes the different forms a selection comes in: 17, [17] or a card whose id is 17 all give
    // 17. An empty list gives a null first element and so 0, which callers read as nothing chosen.
    engine::Object* first = selection;
    if (auto* list = engine::as<engine::Array>(selection)) first = elementOf(list, 0);
    if (const auto* id = engine::as<engine::Integer>(first)) return id->getValue();
    if (const auto* card = engine::as<UserCardInfo>(first)) return card->getUserCardId();
    return 0;
}

UserFormationData* formationStore() { return GlobalData::user ? GlobalData::user->getUserFormationData() : nullptr; }

std::string tid(const char* id) { return TextManager::getInstance()->getTextByTid(id); }

// Returned in a wider type, so that subtracting two of these values cannot overflow an int. A
// missing list or element counts as 0.
long long fightValueAt(const engine::Array* values, std::size_t i) {
    const auto* boxed = engine::as<engine::Integer>(elementOf(values, i));
    return boxed ? boxed->getValue() : 0;
}

/// An "isatk" / "isdef" record applied to a card; false when it is not one.
bool applyPlacementFlags(engine::Object* record, UserCardInfo* card) {
    auto* flags = engine::as<engine::Dictionary>(record);
    const auto* attack = flags ? engine::as<engine::Integer>(flags->get(std::string("isatk"))) : nullptr;
    const auto* defence = flags ? engine::as<engine::Integer>(flags->get(std::string("isdef"))) : nullptr;
    // Both flags must be there, otherwise nothing is set. With a null card the call is a pure
    // check of the record; onUpFormation uses this to test a reply before it changes anything.
    if (!attack || !defence) return false;
    if (card) {
        card->setInAttackFormation(attack->getValue());
        card->setInDefenceFormation(defence->getValue());
    }
    return true;
}

}  // namespace

// Called in two ways: as an observer with a posted event, and directly by upFormationCallBack to
// bring the formation view back. The event's name tells which it is, and with it whether a
// reference has to be given back.
void MainUI::IconCardUIEventHandler(engine::Object* event) {
    engine::RetainGuard guard(this);
    auto* notice = engine::as<WQEvent>(event);
    const std::string name = notice ? notice->getName() : "";
    engine::Array* data = notice ? notice->getData() : nullptr;
    // The list belongs to the event, which may be gone after the release just below. It is held
    // until the branches have read it, and the release at the end balances this.
    if (data) data->retain();
    // A direct call hands no reference over; a posted notice does.
    const bool posted = name != FormationPanel::SHOWFORMATIONVIEW;
    if (posted && event) event->release();
    cleanScenes();
    if (name == FormationPanel::SHOWFORMATIONVIEW) {
        openFormationView(data);
    } else if (name == IconCardUI::DISPATCH_FORMATIONLISTUI || name == IconCardUI::DISPATCH_FORMATIONVIEWUI) {
        // False because the scene layer was cleared a few lines above.
        goZhenrong(false);
    } else if (name == IconCardUI::DIS_PACKAGEUI) {
        // The bag is opened before the tutorial is triggered, so that the guide's next step finds
        // it on screen.
        upFormation(data);
        if (MainGuide* guide = MainGuide::current()) guide->todoTrigger();
    }
    if (data) data->release();
}

// Reads the list as formation, unit, position and back layer. The last is optional: the list built
// in upFormationCallBack stops after three elements, and the view then gets no new back layer.
void MainUI::openFormationView(engine::Array* data) {
    const int formation = intOf(data, 0);
    auto* unit = engine::as<UserFormationUnit>(elementOf(data, 1));
    const int position = intOf(data, 2);
    auto* backLayer = dynamic_cast<WQLayer*>(elementOf(data, 3));
    showFormationView(formation, unit, position, backLayer);
    selectToolBar(2);
}

// Starts changing one slot: the argument holds the kind at 0, the unit at 1 and an optional back
// layer at 2. It only opens the bag; the choice comes back to upFormationCallBack, which has the
// request sent.
void MainUI::upFormation(engine::Object* argument) {
    auto* args = engine::as<engine::Array>(argument);
    const int kind = intOf(args, 0);
    auto* unit = engine::as<UserFormationUnit>(elementOf(args, 1));
    auto* backLayer = dynamic_cast<WQLayer*>(elementOf(args, 2));
    // Only the player's own slots: another player's view shows slots too.
    UserFormationData* store = formationStore();
    // The unit must be in the player's own store under its formation. This also turns away a unit
    // object that is no longer part of the stored formation, not only another player's.
    if (!unit || !store || !store->getUserFormationData(unit->getFormation())->contains(unit)) {
        engine::log("MainUI: no slot of the player's to put a card of kind %d in", kind);
        return;
    }
    UserCardInfo* current = ownedCard(slotCardOf(unit, kind));
    // Kind and unit travel through the bag and return as the second element of the callback's
    // result, so the hub keeps no state while the player chooses.
    engine::Array* pick = engine::Array::createWith({engine::Integer::create(kind), unit});
    showBeibaoUI(kind, 2, this, engine::callfuncO(&MainUI::upFormationCallBack), pick, unit->getFormation(), current,
                 nullptr, backLayer);
}

// The result is a list of the selection and the kind-and-unit pair. A card detail's button builds
// the same shape, so both ways meet here. Only an owned card of subtype 1 is sent; in other cases
// the view is reopened.
void MainUI::upFormationCallBack(engine::Object* result) {
    engine::RetainGuard guard(this);
    auto* answer = engine::as<engine::Array>(result);
    engine::Object* selection = elementOf(answer, 0);
    auto* args = engine::as<engine::Array>(elementOf(answer, 1));
    auto* unit = engine::as<UserFormationUnit>(elementOf(args, 1));
    const int chosen = selectedCardId(selection);
    UserCardInfo* card = ownedCard(chosen);
    const SysCardInfo* row = card ? card->getCardInfo() : nullptr;
    if (row && row->getSubtype() == 1 && unit) {
        upFormationFunc(selection, args);
        return;
    }
    // The message is for a card that was picked but does not qualify. Closing the bag without a
    // choice gives 0 and goes back to the view silently.
    if (chosen > 0) RootServices::floatingMsg(tid("tqd_531"));
    if (!unit) return;
    engine::Array* back =
        engine::Array::createWith({engine::Integer::create(unit->getFormation()), unit, engine::Integer::create(1)});
    // A direct call with a fresh event, not a posted one; the handler knows this by the name and
    // does not release it.
    IconCardUIEventHandler(WQEvent::create(FormationPanel::SHOWFORMATIONVIEW, back));
}

// Turns the choice into the server's argument list: kind, new card, formation, position and the
// card that stands in the slot now. Nothing changes locally at this stage; the slot is updated
// only when onUpFormation has an answer.
void MainUI::upFormationFunc(engine::Object* selection, engine::Array* args) {
    const int kind = intOf(args, 0);
    auto* unit = engine::as<UserFormationUnit>(elementOf(args, 1));
    const int chosen = selectedCardId(selection);
    if (!unit || chosen <= 0) return;
    engine::Array* params = intArgs({kind, chosen, unit->getFormation(), unit->getPosition(), slotCardOf(unit, kind)});
    CNetWorkManager* network = Global::getNetworkManager();
    if (!network) {
        engine::log("MainUI: no network to put card %d in", chosen);
        return;
    }
    network->getDataManager()->sendCmd(FormationOperateReq::UPTOFORMATION, params, this,
                                       engine::callfuncO(&MainUI::onUpFormation), kRequestTimeout);
}

// Three endings: the card already stands somewhere, an error, or success. On success the reply is
// checked as a whole, the old values are noted, the formation is reloaded, the changes are floated
// and the card flags are set, in that order.
void MainUI::onUpFormation(engine::Object* reply) {
    engine::RetainGuard guard(this);
    const ReplyReader answer(reply, FormationOperateReq::UPTOFORMATION);
    UserFormationData* store = formationStore();
    // Tested before succeeded(), since it would otherwise end as a plain error text. This reply
    // carries formation and position at 1 and 2, one place earlier than a successful one.
    if (answer.code() == kAlreadyInFormation) {
        const int formation = answer.intAt(1);
        const int position = answer.intAt(2);
        RootServices::floatingMsg(tid("tqd_539"));
        showFormationView(formation, store ? store->getUserFormationByPos(formation, position) : nullptr, position,
                          nullptr);
        return;
    }
    if (!answer.succeeded()) {
        RootServices::floatingMsg(ErrorStringUtil::getErrorString(answer.code()));
        return;
    }
    // A success carries formation at 2, position at 3, the card put in at 4, the card taken out at
    // 5, the formation's units at 6, and the flags of the two cards at 7 and 8. With nothing taken
    // out, element 5 is not above 0 and element 8 is not required.
    const int formation = answer.intAt(2);
    const int position = answer.intAt(3);
    const int putIn = answer.intAt(4);
    const int takenOut = answer.intAt(5);
    engine::Array* list = answer.arrayAt(6);
    // Everything the success path reads, or nothing is applied.
    const bool complete = store && answer.hasInt(2) && answer.hasInt(3) && answer.hasInt(4) && answer.hasInt(5) &&
                          list && applyPlacementFlags(answer.at(7), nullptr) &&
                          (takenOut <= 0 || applyPlacementFlags(answer.at(8), nullptr));
    // Stopping here keeps formation and cards consistent: a half-applied reply could show the new
    // card in its slot while its flags still say otherwise.
    if (!complete) {
        engine::log("MainUI: a placement reply without what it must carry; nothing changed");
        RootServices::floatingMsg(tid("tqd_134"));
        return;
    }
    const UserFormationUnit* before = store->getUserFormationByPos(formation, position);
    // Kept as a number because loadAllFromServerData may replace the units, after which the old
    // pointer must not be read.
    const int skillsBefore = before ? before->getUnlockSkillNum() : 0;
    RetainPtr<engine::Array> valuesBefore;
    // Worked out and held before the reload below. Taken afterwards it would already contain the
    // new units, and each difference would come out as 0.
    valuesBefore.reset(store->getUserFormationDataFightValue(store->getUserFormationData(formation)));
    UserFormationUnit* after = nullptr;
    // An empty list means that there are no units to load: the stored formation stays, no changes
    // are floated and the view is asked for without a unit.
    if (list->count() > 0) {
        store->loadAllFromServerData(list, formation);
        after = store->getUserFormationByPos(formation, position);
        floatPlacementChanges(formation, valuesBefore.get(),
                              store->getUserFormationDataFightValue(store->getUserFormationData(formation)),
                              skillsBefore, after ? after->getUnlockSkillNum() : 0);
    }
    // Set after the reload and after the check above, so these calls cannot fail halfway. A card
    // the player does not have gives null, which the function accepts.
    applyPlacementFlags(answer.at(7), ownedCard(putIn));
    if (takenOut > 0) applyPlacementFlags(answer.at(8), ownedCard(takenOut));
    showFormationView(formation, after, 0, nullptr);
}

void MainUI::floatPlacementChanges(int formation, engine::Array* before, engine::Array* after, int skillsBefore,
                                   int skillsAfter) {
    // The list holds two values per formation side by side: formation 1 uses places 0 and 1, any
    // other 2 and 3. If formation 1 goes from 100 and 200 to 130 and 190, the changes are 30 and
    // -10.
    const std::size_t first = formation == 1 ? 0 : 2;
    const long long change1 = fightValueAt(after, first) - fightValueAt(before, first);
    const long long change2 = fightValueAt(after, first + 1) - fightValueAt(before, first + 1);
    std::string message;
    // One change is enough to print both lines, so an unchanged value appears as 0 next to the one
    // that moved. If neither changed, this part of the message is left out.
    if (change1 != 0 || change2 != 0) {
        message = tid(formation == 1 ? "tqd_532" : "tqd_534") +
                  CStringUtil::getNumberFullStr(static_cast<int>(change1)) + "\n" +
                  tid(formation == 1 ? "tqd_533" : "tqd_535") +
                  CStringUtil::getNumberFullStr(static_cast<int>(change2));
    }
    // Only a gain is told: from 2 to 3 skills reports 1, from 3 to 2 says nothing. The line break
    // is added only when fight values stand before it, so the message never starts with an empty
    // line.
    if (skillsAfter > skillsBefore) {
        if (!message.empty()) message += "\n";
        message += tid("tqd_536") + std::to_string(skillsAfter - skillsBefore) + tid("tqd_537");
    }
    if (!message.empty()) RootServices::floatingMsg(message);
}
// --- card detail and bag routing ----------------------------------------------------------

namespace {
/// The card a detail button acts on: the card itself, or a formation unit's hero card.
UserCardInfo* buttonCard(engine::Object* object) {
    if (auto* card = engine::as<UserCardInfo>(object)) return card;
    if (auto* unit = engine::as<UserFormationUnit>(object)) return unit->getHeroCard();
    return nullptr;
}

// Fills a position in an argument list that would otherwise be null, so the elements after it keep
// their index. Receivers cast the element and find that it is not the type they want.
engine::Object* orNull(engine::Object* object) { return object ? object : NullObject::create(); }
}  // namespace

ButtonHandlerObj* MainUI::getBtnHandlerByName(const std::string& name, engine::Object* object, engine::Object* extra,
                                              WQLayer* /*layer*/) {
    using Names = CardDetailBtnType;
    // Turns a button's name into a handler: the table gives the hub method, and the chain below
    // builds the list in the layout that method reads. A new button needs an entry in both, or it
    // falls into the last branch and receives the extra alone.
    UserCardInfo* card = buttonCard(object);
    engine::Object* id = engine::Integer::create(card ? card->getUserCardId() : 0);
    // The extra is used as the materials list only if it really is an array. Otherwise a
    // placeholder goes in, and arrayArg later reads that as no list.
    engine::Object* extraArray = engine::as<engine::Array>(extra) ? extra : NullObject::create();
    struct Binding {
        const std::string* name;
        void (MainUI::*selector)(engine::Object*);
    };
    // The hub's operation of each button; the argument array follows below.
    const Binding bindings[] = {
        {&Names::SHENGJI, &MainUI::showQiangHuaUI_shengji_caiLiaoList},
        {&Names::ZHUANSHENG, &MainUI::showQiangHuaUI_zhuansheng_targetCard},
        {&Names::SHANGZHEN, &MainUI::upFormationCallBack},
        {&Names::GENGHUAN,
         FuncLogic::isCardMaxLevel(card) ? &MainUI::goXuanZeZhuanShengCard : &MainUI::goXuanZeQiangHuaCard},
        {&Names::DUOJING, &MainUI::duoJingButton},
        {&Names::GENGHUANSHANGZHENG, &MainUI::upFormation},
        {&Names::ZAICIGOUMAI, &MainUI::buyCardAgainButton},
    };
    for (const Binding& binding : bindings) {
        if (*binding.name != name) continue;
        // Each layout follows its receiver. SHANGZHEN imitates a bag's result, with the id in a
        // list of its own and the extra as the kind-and-unit pair; for card 17 that is [[17],
        // extra]. SHENGJI and ZHUANSHENG give id and materials but no third element, so the
        // enhancement screen opens without a back layer.
        engine::Array* args = nullptr;
        if (name == Names::SHENGJI || name == Names::ZHUANSHENG)
            args = engine::Array::createWith({id, extraArray});
        else if (name == Names::SHANGZHEN)
            args = engine::Array::createWith({engine::Array::createWith({id}), orNull(extra)});
        else if (name == Names::GENGHUAN)
            args = engine::Array::createWith({orNull(card)});
        else if (name == Names::DUOJING)
            args = engine::Array::createWith({orNull(object)});
        else if (name == Names::GENGHUANSHANGZHENG)
            args = engine::Array::createWith({engine::Integer::create(card ? card->getCardType() : 0), orNull(extra)});
        else
            args = engine::Array::createWith({orNull(extra)});
        return ButtonHandlerObj::create(name, this, engine::callfuncO(binding.selector), args);
    }
    // Buttons that merely close the detail get a handler with no target, which differs from the
    // null returned for an unknown name.
    if (name == Names::GUANBI || name == Names::QUEDING || name == Names::CLOSE)
        return ButtonHandlerObj::create(name, nullptr, nullptr, nullptr);
    engine::log("MainUI: no action for the card detail button \"%s\"", name.c_str());
    return nullptr;
}

// Three notices end here: closing the detail, showing a card with a plain confirm button, and
// showing one whose buttons are given by name. The last resolves each name through
// getBtnHandlerByName.
void MainUI::CardDetailedUIEventHandler(engine::Object* event) {
    engine::RetainGuard guard(this);
    auto* received = dynamic_cast<WQEvent*>(event);
    const std::string name = received ? received->getName() : "";
    engine::Array* data = received ? received->getData() : nullptr;
    // The list comes from the event, which is released on the next line, while its elements are
    // read further down. The guard holds it until the method ends.
    engine::RetainGuard keepData(data);
    if (event) event->release();
    if (name == CardDetaiEvent::CLOSE_CARDDETAILUI) {
        hideCardDetailInfoUI();
    } else if (name == CardDetaiEvent::SHOW_CARDDETAILUI) {
        // This notice carries the card at 0 and the layer to return to at 1.
        engine::Object* card = data ? data->objectAt(0) : nullptr;
        auto* backLayer = data ? dynamic_cast<WQLayer*>(data->objectAt(1)) : nullptr;
        engine::Array* actions = engine::Array::createWith(
            {ButtonHandlerObj::create(CardDetailBtnType::QUEDING, nullptr, nullptr, nullptr)});
        showCardDetailInfoUI(card, actions, "", backLayer, true);
    } else if (name == CardDetaiEvent::PREPARE_SHOW_CARDDETAILUI) {
        // The positions here are the tag, the card, the list of button names, the extra for the
        // buttons and the back layer. Names that are not strings are skipped, and the order of the
        // rest becomes the order of the buttons.
        const auto* tag = data ? engine::as<engine::String>(data->objectAt(0)) : nullptr;
        engine::Object* card = data ? data->objectAt(1) : nullptr;
        const auto* names = data ? engine::as<engine::Array>(data->objectAt(2)) : nullptr;
        engine::Object* extra = data ? data->objectAt(3) : nullptr;
        auto* backLayer = data ? dynamic_cast<WQLayer*>(data->objectAt(4)) : nullptr;
        engine::Array* actions = engine::Array::create();
        if (names)
            for (const engine::Object* element : *names)
                if (const auto* button = engine::as<engine::String>(element))
                    actions->add(getBtnHandlerByName(button->getString(), card, extra, backLayer));
        showCardDetailInfoUI(card, actions, tag ? tag->getString() : "", backLayer, true);
    }
}

void MainUI::onRealCloseInventory(engine::Object* event) {
    engine::RetainGuard guard(this);
    auto* received = dynamic_cast<WQEvent*>(event);
    // The first number tells the two bags apart: nonzero is the material bag, 0 the ordinary one.
    // It is read before the release, and an event of another type counts as the ordinary bag.
    const bool material = received && ArrayFactory::getInt(received->getData(), 0) != 0;
    if (event) event->release();
    hidePanel(material ? CAILIAO_BEIBAO : BEIBAO);
}

void MainUI::onHideExtendUI(engine::Object* event) {
    engine::RetainGuard guard(this);
    if (event) event->release();
    hidePanel(INVENTORY_EXTEND);
}

// --- enhancement routing ------------------------------------------------------------------

namespace {
/// Element i of an array argument, or null.
engine::Object* argAt(engine::Object* args, std::size_t i) {
    // Accepts any object, so a placeholder or null given in place of a list simply has no
    // elements. The callbacks below can therefore look into nested lists without testing each
    // level.
    auto* array = engine::as<engine::Array>(args);
    return array && i < array->count() ? array->objectAt(i) : nullptr;
}

// 0 stands for a missing or differently typed element, and the enhancement code treats 0 as no
// card.
int intArg(engine::Object* args, std::size_t i) {
    const auto* value = engine::as<engine::Integer>(argAt(args, i));
    return value ? value->getValue() : 0;
}

engine::Array* arrayArg(engine::Object* args, std::size_t i) { return engine::as<engine::Array>(argAt(args, i)); }

// A copy, so the list sent through the bag stays as it was when the bag opened, even if the screen
// changes or is removed meanwhile. No list becomes an empty one, so the position in the arguments
// is filled.
engine::Array* copyOrEmpty(const engine::Array* list) {
    return list ? engine::Array::createCopy(list) : engine::Array::create();
}
}  // namespace

QiangHuaUI* MainUI::getQiangHuaUI() const { return dynamic_cast<QiangHuaUI*>(m_panels[QIANGHUA].get()); }

// Common entrance to the enhancement screen. An existing one, even if hidden behind a bag, is
// reused with its target and materials; only the back layer is replaced, also by null. Callers
// then set what they want to change and refresh.
QiangHuaUI* MainUI::enhanceScreen(WQLayer* backLayer) {
    QiangHuaUI* screen = getQiangHuaUI();
    if (!screen) {
        hidePanel(QIANGHUA);
        screen = QiangHuaUI::create();
        screen->setyas3(0);
        addChild(screen);
        m_panels[QIANGHUA].reset(screen);
    }
    screen->setBackUI(backLayer, false);
    screen->setVisible(true);
    selectToolBar(-1);
    return screen;
}

// Changes only the target. Materials already on the screen stay, so a caller switching to a
// different card has to clear them, as qiangHuaShengJiXuanZeCard does.
void MainUI::showQiangHuaUI_shengji_targetCard(int cardId, WQLayer* backLayer) {
    engine::RetainGuard guard(this);
    QiangHuaUI* screen = enhanceScreen(backLayer);
    screen->setTargetCardId(cardId);
    screen->refreshShengJiUI();
}

// Reads card id, materials and back layer from places 0, 1 and 2. Buttons and callbacks often
// leave out the third, and the screen then has no layer to return to.
void MainUI::showQiangHuaUI_shengji_caiLiaoList(engine::Object* args) {
    engine::RetainGuard guard(this);
    QiangHuaUI* screen = enhanceScreen(dynamic_cast<WQLayer*>(argAt(args, 2)));
    screen->setTargetCardId(intArg(args, 0));
    screen->setMaterials(arrayArg(args, 1));
    screen->refreshShengJiUI();
}

// The same list as for enhancement, but the tab is switched first, since the screen may have been
// left on the other one.
void MainUI::showQiangHuaUI_zhuansheng_targetCard(engine::Object* args) {
    engine::RetainGuard guard(this);
    QiangHuaUI* screen = enhanceScreen(dynamic_cast<WQLayer*>(argAt(args, 2)));
    screen->setTab(1);
    screen->setTargetCardId(intArg(args, 0));
    screen->setMaterials(arrayArg(args, 1));
    screen->refreshZhuanShengUI();
}

// The arguments are the card to replace and the back layer. With a card the bag opens in mode 6
// for that card's kind, without one in mode 4 for kind 5. qiangHuaShengJiXuanZeCard receives the
// result in both cases.
void MainUI::goXuanZeQiangHuaCard(engine::Object* args) {
    engine::RetainGuard guard(this);
    auto* card = engine::as<UserCardInfo>(argAt(args, 0));
    auto* backLayer = dynamic_cast<WQLayer*>(argAt(args, 1));
    const QiangHuaUI* screen = getQiangHuaUI();
    const auto selector = engine::callfuncO(&MainUI::qiangHuaShengJiXuanZeCard);
    if (card) {
        // The present target and a copy of its materials go along, because openBag removes the
        // screen if it is not the back layer. The callback can then restore the choice from this
        // list alone.
        engine::Array* arg = engine::Array::createWith({engine::Integer::create(screen ? screen->getTargetCardId() : 0),
                                                        copyOrEmpty(screen ? screen->getMaterials() : nullptr)});
        showBeibaoUI(card->getCardType(), 6, this, selector, arg, 0, card, nullptr, backLayer);
    } else {
        showBeibaoUI(5, 4, this, selector, nullptr, 0, nullptr, nullptr, backLayer);
    }
}

// The rebirth counterpart: mode 7 with a card, mode 5 without, and kind 5 both times. Only the
// target id is sent along, because qiangHuaZhuanShengXuanZeCard always starts with an empty
// materials list.
void MainUI::goXuanZeZhuanShengCard(engine::Object* args) {
    engine::RetainGuard guard(this);
    auto* card = engine::as<UserCardInfo>(argAt(args, 0));
    auto* backLayer = dynamic_cast<WQLayer*>(argAt(args, 1));
    const QiangHuaUI* screen = getQiangHuaUI();
    const auto selector = engine::callfuncO(&MainUI::qiangHuaZhuanShengXuanZeCard);
    if (card) {
        engine::Array* arg =
            engine::Array::createWith({engine::Integer::create(screen ? screen->getTargetCardId() : 0)});
        showBeibaoUI(5, 7, this, selector, arg, 0, card, nullptr, backLayer);
    } else {
        showBeibaoUI(5, 5, this, selector, nullptr, 0, nullptr, nullptr, backLayer);
    }
}

// Turns the screen's requests into bags. The screen itself is passed as back layer, so openBag
// leaves it in place with its choice. If the screen is no longer open, the request is dropped.
void MainUI::onEnhancePick(engine::Object* event) {
    engine::RetainGuard guard(this);
    auto* received = dynamic_cast<WQEvent*>(event);
    const std::string name = received ? received->getName() : "";
    engine::Array* data = received ? received->getData() : nullptr;
    engine::RetainGuard keepData(data);
    if (event) event->release();
    QiangHuaUI* screen = getQiangHuaUI();
    if (!screen) return;
    UserCardInfo* target = ownedCard(screen->getTargetCardId());
    // With no owned target a placeholder is sent, which the methods below do not recognise as a
    // card; they then open the bag for a first choice.
    engine::Object* targetOrNull = target ? static_cast<engine::Object*>(target) : NullObject::create();
    if (name == QiangHuaShengJiUI::GENGHUAN_CARD) {
        goXuanZeQiangHuaCard(engine::Array::createWith({targetOrNull, screen}));
    } else if (name == QiangHuaShengJiXuanZeUI::CLICK_XUANZE) {
        // Always without a card, even if a target is set: this button asks for a first choice and
        // not for a replacement.
        goXuanZeQiangHuaCard(engine::Array::createWith({NullObject::create(), screen}));
    } else if (name == QiangHuaShengJiCaiLiaoListUI::ZENGJIA_CAILIAO) {
        // Materials are chosen for a particular card, so without a target there is no kind to list
        // and nothing opens.
        if (!target) return;
        engine::Array* arg = engine::Array::createWith({engine::Integer::create(target->getUserCardId())});
        showCailiaoBeibaoUI(target->getCardType(), 1, this, engine::callfuncO(&MainUI::qiangHuaShengJiZengJiaCaiLiao),
                            arg, 0, target, copyOrEmpty(screen->getMaterials()), screen);
    } else if (name == QiangHuaZhuanShengXiShouCardUI::XUANZE_ZHUANSHENGCARD) {
        auto* card = engine::as<UserCardInfo>(argAt(data, 0));
        if (!card) return;
        engine::Array* chosen = arrayArg(data, 1);
        // The chosen list is copied twice, once for the callback's arguments and once as the bag's
        // preselection. Ticking cards in the bag then cannot alter the list to which a cancelled
        // choice returns.
        engine::Array* arg =
            engine::Array::createWith({engine::Integer::create(card->getUserCardId()), copyOrEmpty(chosen)});
        showCailiaoBeibaoUI(card->getCardType(), 8, this, engine::callfuncO(&MainUI::qiangHuaZhuanShengXuanZeCard_),
                            arg, 0, card, copyOrEmpty(chosen), screen);
    } else if (name == QiangHuaZhuanShengUI::GENGHUAN_CARD) {
        goXuanZeZhuanShengCard(engine::Array::createWith({targetOrNull, screen}));
    } else if (name == QianghuaZhuanShengXuanZeUi::CLICK_XUANZE) {
        showBeibaoUI(5, 5, this, engine::callfuncO(&MainUI::qiangHuaZhuanShengXuanZeCard), nullptr, 0, nullptr, nullptr,
                     screen);
    }
}

// The result holds the selection at 0 and the list from goXuanZeQiangHuaCard at 1, which is the
// old target and its materials. Suppose that is [12, [7, 8]]: picking 12 again keeps 7 and 8,
// picking 30 sets 30 and clears them, and picking nothing brings back 12 with both.
void MainUI::qiangHuaShengJiXuanZeCard(engine::Object* result) {
    engine::RetainGuard guard(this);
    engine::Array* selection = arrayArg(result, 0);
    engine::Array* arg = arrayArg(result, 1);
    engine::Array* materials = arrayArg(arg, 1);
    const bool noMaterials = !materials || materials->count() == 0;
    if (selection && selection->count() > 0) {
        const int picked = intArg(selection, 0);
        const QiangHuaUI* screen = getQiangHuaUI();
        const int current = screen ? screen->getTargetCardId() : 0;
        if (!arg || noMaterials) {
            showQiangHuaUI_shengji_targetCard(picked, nullptr);
        } else if (picked != current) {
            showQiangHuaUI_shengji_targetCard(picked, nullptr);
            // Materials chosen for the old card must not be spent on the new one. The screen is
            // looked up again because the line above may just have created it.
            if (QiangHuaUI* open = getQiangHuaUI()) open->cleanCaiLiaoList();
        } else {
            showQiangHuaUI_shengji_caiLiaoList(engine::Array::createWith({engine::Integer::create(picked), materials}));
        }
        return;
    }
    // Nothing picked: what was on the screen before is rebuilt from the arguments. With no
    // arguments there was no earlier target, and the plain enhancement tab opens.
    if (!arg)
        showQiangHuaUI(0, nullptr);
    else if (noMaterials)
        showQiangHuaUI_shengji_targetCard(intArg(arg, 0), nullptr);
    else
        showQiangHuaUI_shengji_caiLiaoList(engine::Array::createWith({argAt(arg, 0), materials}));
}

// A selection replaces the whole materials list and is not added to it; the bag opened with the
// old ones preselected. An empty selection sets only the target again and leaves the screen's
// materials as they were.
void MainUI::qiangHuaShengJiZengJiaCaiLiao(engine::Object* result) {
    engine::RetainGuard guard(this);
    engine::Array* selection = arrayArg(result, 0);
    engine::Array* arg = arrayArg(result, 1);
    if (!selection || selection->count() == 0)
        showQiangHuaUI_shengji_targetCard(intArg(arg, 0), nullptr);
    else
        showQiangHuaUI_shengji_caiLiaoList(
            engine::Array::createWith({engine::Integer::create(intArg(arg, 0)), selection, NullObject::create()}));
}

// The new pick wins, then the earlier target from the arguments. With arguments [12], picking 30
// gives 30 and picking nothing gives 12; with neither the target is 0 and the empty rebirth tab
// opens.
void MainUI::qiangHuaZhuanShengXuanZeCard(engine::Object* result) {
    engine::RetainGuard guard(this);
    engine::Array* selection = arrayArg(result, 0);
    engine::Array* arg = arrayArg(result, 1);
    int target = 0;
    if (selection && selection->count() > 0)
        target = intArg(selection, 0);
    else if (arg)
        target = intArg(arg, 0);
    if (target == 0) {
        showQiangHuaUI(1, nullptr);
        return;
    }
    showQiangHuaUI_zhuansheng_targetCard(
        engine::Array::createWith({engine::Integer::create(target), engine::Array::create()}));
}

// Takes the copies picked for a rebirth. A null selection falls back on the earlier copies,
// whereas an empty list counts as a choice of none: with arguments [12, [7, 8]], null keeps 7 and
// 8 and an empty list drops them.
void MainUI::qiangHuaZhuanShengXuanZeCard_(engine::Object* result) {
    engine::RetainGuard guard(this);
    engine::Array* selection = arrayArg(result, 0);
    engine::Array* arg = arrayArg(result, 1);
    engine::Object* copies = selection ? static_cast<engine::Object*>(selection) : argAt(arg, 1);
    showQiangHuaUI_zhuansheng_targetCard(engine::Array::createWith(
        {engine::Integer::create(intArg(arg, 0)), copies ? copies : engine::Array::create()}));
}

// Button selectors take a plain object, so this and the next method only cast the argument and
// pass it on. Something that is no list becomes null, which the called method logs and refuses.
void MainUI::duoJingButton(engine::Object* args) { showDuoJingUI(engine::as<engine::Array>(args)); }

void MainUI::buyCardAgainButton(engine::Object* args) { buyCardAgain(engine::as<engine::Array>(args)); }
