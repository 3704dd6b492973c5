/*
 * Holds the full-screen pages of the game in slots and swaps them. A show method normally goes
 * through `prepare`, which raises the mask, makes or reuses the page and waits for its init-OK;
 * the matching ready method then clears what the page replaces, puts it in its slot and lowers the
 * mask, while `giveUp` ends a wait that fails. `m_preparing` holds pages still waiting and
 * `m_slots` those in place, and a reused page can be in both. Fights share one host, which
 * receives its data after the handshake is armed. Hooks installed at start let other modules reach
 * this scene and the hub through `current()`.
 */
#include "shell/MainScene.h"

#include "cards/FormationUI.h"
#include "cards/MiJiCommon.h"
#include "cards/MiJiUI.h"
#include "core/ArrayFactory.h"
#include "core/Global.h"
#include "core/GlobalData.h"
#include "core/Render.h"
#include "core/RootServices.h"
#include "core/SoundPlayer.h"
#include "core/TextManager.h"
#include "core/events/QuestEvent.h"
#include "data/UserDailyRewardOnce.h"
#include "data/UserData.h"
#include "data/UserPVEFarmData.h"
#include "data/UserPVEFarmInfo.h"
#include "data/UserPVEInfo.h"
#include "data/UserQuestBean.h"
#include "data/UserTiliData.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "managers/SysDataConfig.h"
#include "pve/ChapterScene.h"
#include "pve/JiangHuScene.h"
#include "pve/JianghuFightUI.h"
#include "pve/JianghuStateBarUI.h"
#include "pve/LianwuLinks.h"
#include "pve/LianwuchangUI.h"
#include "pvp_social/BiWuUI.h"
#include "rewards_shop/HuodongUI.h"
#include "rewards_shop/LilianUI.h"
#include "rewards_shop/ShopUI.h"
#include "shell/MainUI.h"
#include "shell/PageHandshake.h"
#include "shell/PanelPlaceholder.h"
#include "shell/ShouYeScene.h"
#include "shell/ToolBarUI.h"
#include "ui/MainDialog.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {

// The default page maker. Page arguments arrive as a positional array, and a name not listed here
// gets a placeholder panel. The init-OK name and the event flag reach only that placeholder.
WQLayer* placeholderPage(const std::string& className, engine::Array* args, const std::string& initOkName,
                         bool withEvent) {
    if (className == "FormationUI") return FormationUI::create();
    if (className == "MiJiUI") {
        // The second argument is optional: if it is missing or is not a `Bool`, the flag is false.
        const auto* open = args && args->count() > 1 ? engine::as<engine::Bool>(args->objectAt(1)) : nullptr;
        return MiJiUI::create(ArrayFactory::getInt(args, 0), open && open->getValue());
    }
    if (className == "ShopUI") return ShopUI::create(ArrayFactory::getInt(args, 0));
    if (className == "BiWuUI") return BiWuUI::create(ArrayFactory::getInt(args, 0));
    if (className == "HuodongUI") return HuodongUI::create(ArrayFactory::getInt(args, 0));
    if (className == "LilianUI") return LilianUI::create(ArrayFactory::getInt(args, 0));
    if (className == "JiangHuScene") return JiangHuScene::create();
    if (className == "ChapterScene") {
        ChapterScene* map = ChapterScene::create();
        map->setChapterId(ArrayFactory::getInt(args, 0));
        return map;
    }
    return PanelPlaceholder::create(className, args, initOkName, withEvent);
}

MainScene::PageMaker s_pageMaker = &placeholderPage;

// What the secret-manual screen asks of the shell.
void installMijiShell() {
    // The callbacks capture nothing and look up the hub or the scene when they are called. They
    // therefore remain valid when those objects are replaced, and do nothing while there is none.
    miji::Shell shell;
    shell.showDuoJingUI = [](engine::Array* payload) {
        if (MainUI* hub = MainUI::current()) hub->showDuoJingUI(payload);
    };
    shell.hideCoveringPanels = [] {
        if (MainUI* hub = MainUI::current()) {
            hub->hideCardDetailInfoUI();
            hub->hideDuoJingUI();
        }
    };
    shell.setBackgroundVisible = [](bool visible) {
        if (MainScene* scenes = MainScene::current()) scenes->setMijiBGVisible(visible);
    };
    shell.removePage = [] {
        if (MainScene* scenes = MainScene::current()) scenes->hideMiJiUI();
    };
    shell.setToolBarEnabled = [](bool enabled) {
        MainUI* hub = MainUI::current();
        ToolBarUI* bar = hub ? hub->getToolBar() : nullptr;
        if (!bar) return;
        if (enabled)
            bar->enableAll();
        else
            bar->disableAll();
    };
    miji::installShell(shell);
}

// --- trials: the training ground's links and the type-4 state bar ----------------------------

LianwuchangUI* shownLianwuchang() {
    // Null unless the trials page is in its slot and currently shows the training ground. Callers
    // then work with a cost of 0.
    MainScene* scenes = MainScene::current();
    auto* trials = scenes ? dynamic_cast<LilianUI*>(scenes->getSlot(MainScene::LILIAN)) : nullptr;
    return trials ? dynamic_cast<LianwuchangUI*>(trials->getPage()) : nullptr;
}

void installTrials() {
    LilianUI::setLianwuchangMaker([](engine::Size& size) -> WQLayer* {
        LianwuchangUI* page = LianwuchangUI::create();
        // `size` is an output of the maker and is written only when a page was made.
        if (page) size = page->getRealSize();
        return page;
    });
    LianwuLinks::Hooks hooks;
    hooks.showFight = [](WQLayer* callingLayer, int type, engine::Array* data, engine::Object* target,
                         engine::SelCallFuncO selector, engine::Object* extra) {
        if (MainScene* scenes = MainScene::current())
            scenes->directShowJianghuScene(callingLayer, type, data, target, selector, extra);
    };
    hooks.hideFight = [] {
        if (MainScene* scenes = MainScene::current()) scenes->hideJianghuScene();
    };
    hooks.shownFight = []() -> JiangHuScene* {
        MainScene* scenes = MainScene::current();
        // A host still waiting for its init-OK does not count as shown, and neither does one that
        // has no parent. Callers of this hook therefore never get a fight that is not on screen.
        if (!scenes || scenes->isPreparing(MainScene::JIANGHU)) return nullptr;
        auto* host = dynamic_cast<JiangHuScene*>(scenes->getSlot(MainScene::JIANGHU));
        return host && host->getParent() ? host : nullptr;
    };
    hooks.trialsScreen = []() -> WQLayer* {
        MainScene* scenes = MainScene::current();
        return scenes ? scenes->getSlot(MainScene::LILIAN) : nullptr;
    };
    hooks.showRewardList = [](engine::Array* rows, const std::string& title, bool finished) {
        if (MainUI* hub = MainUI::current()) hub->showLianwuRewardUI(rows, true, title, finished);
    };
    hooks.hideRewardList = [] {
        if (MainUI* hub = MainUI::current()) hub->hideLianwuRewardUI();
    };
    hooks.goHome = [] {
        if (Global::render) Global::render->initShouye();
    };
    LianwuLinks::install(hooks);
    JianghuStateBarUI::LianwuBranch branch;
    branch.fill = [](JianghuStateBarUI* bar) {
        const LianwuchangUI* page = shownLianwuchang();
        // With a cost of 5 the label reads "-5"; without a training ground page it reads "-0".
        const int cost = page ? page->getBossTiliCost() : 0;
        if (WQLabel* label = bar->getCostLabel()) label->setString("-" + std::to_string(cost));
        if (WQLabel* label = bar->getExpGainLabel()) label->setString("0");
        if (WQLabel* label = bar->getCoinGainLabel()) label->setString("0");
    };
    branch.check = [](JianghuStateBarUI* bar, bool /*sweep*/) {
        const LianwuchangUI* page = shownLianwuchang();
        const int cost = page ? page->getBossTiliCost() : 0;
        const UserTiliData* tili = GlobalData::user ? GlobalData::user->getUserTiliData() : nullptr;
        // Passes when the current value covers the cost: 5 against 5 is enough, 4 is not. A
        // missing player record counts as 0, which still passes if the cost is 0 as well.
        if ((tili ? tili->getCurrent() : 0) >= cost) return true;
        // The dialog gets the bar's own refresh as its callback. Without a dialog layer the bar is
        // refreshed directly, and the check fails either way.
        if (MainDialog* dialogs = Global::render ? Global::render->getMainDialog() : nullptr)
            dialogs->showTiliLackDialog(bar, engine::callfuncO(&JianghuStateBarUI::refreshTiliBar), 3);
        else
            bar->refreshTiliBar(nullptr);
        return false;
    };
    JianghuStateBarUI::setLianwuBranch(branch);
}

engine::Array* intArgs(std::initializer_list<int> values) {
    engine::Array* args = engine::Array::create();
    for (int v : values) args->add(engine::Integer::create(v));
    return args;
}

void selectToolBar(int n) {
    if (MainUI* hub = MainUI::current())
        if (ToolBarUI* bar = hub->getToolBar()) bar->changeSelectedBtn(n);
}

void cleanHub() {
    if (MainUI* hub = MainUI::current()) hub->cleanAllUI();
}

void raiseMask() { RootServices::addScreenMask(true, false); }

void lowerMask() { RootServices::removeScreenMask(false); }

void lockFight(bool lock) { RootServices::lockJianghuScene(lock); }

// The handlers below own the event they are handed and release it last. Null is accepted, so they
// can also be called without an event.
void releaseIfGiven(engine::Object* object) {
    if (object) object->release();
}

}  // namespace

// Replaces the maker for all pages made from now on; null brings the default one back.
void MainScene::setPageMaker(PageMaker maker) { s_pageMaker = maker ? maker : &placeholderPage; }

WQLayer* MainScene::makePage(const std::string& className, engine::Array* args, const std::string& initOkName,
                             bool withEvent) {
    return s_pageMaker(className, args, initOkName, withEvent);
}

void MainScene::passArgs(WQLayer* page, engine::Array* args) {
    // For a page that is already up and is shown again without a handshake. Unlike `reloadPage`,
    // it does not ask for another init-OK.
    if (auto* trials = dynamic_cast<LilianUI*>(page)) trials->setHuodongId(ArrayFactory::getInt(args, 0));
    if (auto* placeholder = dynamic_cast<PanelPlaceholder*>(page)) placeholder->setArgs(args);
}

void MainScene::reloadPage(WQLayer* page, engine::Array* args) {
    // For a page reused through `prepare`, which needs a fresh init-OK or the wait would end in
    // `giveUp`. Other page types are left alone: a real fight host, for instance, gets its data
    // from `prepareFightHost`.
    if (auto* map = dynamic_cast<ChapterScene*>(page)) {
        map->setChapterId(ArrayFactory::getInt(args, 0));
        return;
    }
    auto* placeholder = dynamic_cast<PanelPlaceholder*>(page);
    if (!placeholder) return;
    placeholder->setArgs(args);
    placeholder->postInitOkAgain();
}

MainScene* MainScene::current() {
    return Global::render ? dynamic_cast<MainScene*>(Global::render->getMainScene()) : nullptr;
}

MainScene* MainScene::create() { return finishCreate(new MainScene()); }

MainScene::~MainScene() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    // The callbacks of a waiting handshake hold a bare `this`, so they are cancelled before the
    // scene is gone.
    for (Preparing& p : m_preparing)
        if (p.handshake) p.handshake->cancel();
}

void MainScene::wqviewinit() {
    // Hooks and observers are in place before the town is built at the end, so anything the town
    // triggers while it is being set up already finds its listener.
    installMijiShell();
    installTrials();
    ChapterScene::setFightOpener([](int type, engine::Array* position) {
        if (MainScene* scenes = MainScene::current()) scenes->showJianghuScene(type, position);
    });
    auto* centre = engine::NotificationCenter::getInstance();
    centre->addObserver(this, engine::callfuncO(&MainScene::onClickJiangHu), ShouYeScene::CLICK_JIANGHU);
    centre->addObserver(this, engine::callfuncO(&MainScene::onClickQiangQin), ShouYeScene::CLICK_QIANGQIN);
    centre->addObserver(this, engine::callfuncO(&MainScene::onClickMiJi), ShouYeScene::CLICK_MIJI);
    centre->addObserver(this, engine::callfuncO(&MainScene::onClickLilian), ShouYeScene::CLICK_LILIAN);
    centre->addObserver(this, engine::callfuncO(&MainScene::onClickChuangGuan), ShouYeScene::CLICK_CHUANGGUAN);
    centre->addObserver(this, engine::callfuncO(&MainScene::onClickBiWu), ShouYeScene::CLICK_BIWU);
    centre->addObserver(this, engine::callfuncO(&MainScene::onClickJingJi), ShouYeScene::CLICK_JINGJI);
    centre->addObserver(this, engine::callfuncO(&MainScene::onQuestMainChanged), QuestEvent::QUEST_MAIN_CHANGED);
    centre->addObserver(this, engine::callfuncO(&MainScene::onFightDataFailed), JiangHuScene::FIGHT_DATA_FAILED);
    showShouyeScene();
}

// --- slots --------------------------------------------------------------------------------

void MainScene::showShouyeScene() {
    // Also the way to refresh the town: the old one goes and a new one is built, never two at
    // once.
    hideSlot(SHOUYE);
    ShouYeScene* town = ShouYeScene::create();
    town->setyas3(0);
    addChild(town);
    m_slots[SHOUYE].reset(town);
    if (GlobalData::user)
        if (const UserQuestBean* quests = GlobalData::user->getUserQuestBean()) quests->checkMainQuest();
    MainUI* hub = MainUI::current();
    // The town stands without a hub; only the hub's notices and reward panels are skipped.
    if (!hub) return;
    if (GlobalData::user && GlobalData::user->getUserDailyRewardOnce() && town->isVisible())
        hub->showDailiRewardOnceNotifyUI();
    hub->showOnlineRewardUI();
    hub->showBBS();
    hub->showYuanbaoFanhuanItemUI();
}

void MainScene::hideSlot(Slot slot) {
    // The waiting attempt is cancelled first, so a late init-OK cannot bring back a page that is
    // being hidden. The slot is emptied before the page leaves its parent, so code that runs
    // during the removal finds the slot free.
    dropPreparing(slot);
    WQLayer* page = m_slots[slot].get();
    m_slots[slot].reset();
    // Comes before the test for a page, so the backdrop goes even if the slot is already empty.
    if (slot == MIJI) removeMijiBG();
    if (!page) return;
    page->removeFromParentAndCleanup(true);
    // No fight goes on without its host: the fight lock goes with it.
    if (slot == JIANGHU) lockFight(false);
}

void MainScene::hideMiJiUI() { hideSlot(MIJI); }

void MainScene::showMijiBG() {
    // One backdrop at a time. If the image cannot be made, the page simply has none.
    if (m_mijiBG.get()) return;
    WQImage* background = WQImage::create(MIJI_BACKGROUND);
    if (!background) return;
    background->setxas3(0);
    background->setyas3(0);
    addChild(background);
    m_mijiBG.reset(background);
}

void MainScene::removeMijiBG() {
    WQImage* background = m_mijiBG.get();
    m_mijiBG.reset();
    if (background) background->removeFromParentAndCleanup(true);
}

void MainScene::setMijiBGVisible(bool visible) {
    if (WQImage* background = m_mijiBG.get()) background->setVisible(visible);
}

void MainScene::cleanAllScene(engine::Node* keep) {
    engine::RetainGuard guard(this);
    for (Slot slot : {SHOUYE, JIANGHU, CHAPTER, HUODONG, LILIAN, SHOP, MIJI}) {
        // `keep` matches the page in the slot or the one being prepared for it. Testing `keep`
        // itself first matters: with null, an empty slot would otherwise compare equal, count as
        // kept, and its waiting attempt would not be dropped.
        const bool kept = keep && (m_slots[slot].get() == keep || m_preparing[slot].page.get() == keep);
        if (!kept) hideSlot(slot);
    }
}

bool MainScene::isPreparing(Slot slot) const {
    return m_preparing[slot].handshake && m_preparing[slot].handshake->isWaiting();
}

void MainScene::dropPreparing(Slot slot) {
    Preparing& p = m_preparing[slot];
    if (p.handshake) p.handshake->cancel();
    p.handshake.reset();
    WQLayer* page = p.page.get();
    // Only a page that is not the slot's own is taken off the scene. A reused page belongs to its
    // slot and stays on screen when the attempt ends. The mask is left to the caller.
    if (page && page != m_slots[slot].get() && page->getParent()) page->removeFromParentAndCleanup(true);
    p.page.reset();
}

// --- the init-OK handshake ---------------------------------------------------------------

void MainScene::prepare(Slot slot, const std::string& initOk, WQLayer* (*make)(MainScene*, engine::Array*),
                        engine::Array* args, void (MainScene::*ready)()) {
    // The order matters. The earlier attempt for the slot is dropped first, and the handshake
    // exists before the page is made, because a page may report ready while it is being built.
    // `arm()` comes last, once the page is recorded, since the ready methods read it from
    // `m_preparing`.
    engine::RetainGuard guard(this);
    dropPreparing(slot);
    raiseMask();
    Preparing& p = m_preparing[slot];
    p.handshake.adopt(PageHandshake::start(
        initOk, [this, ready] { (this->*ready)(); }, [this, slot] { giveUp(slot); }));
    WQLayer* page = make(this, args);
    // Without a page no init-OK can come, so the attempt ends at once instead of leaving the
    // player behind the mask.
    if (!page) {
        engine::log("MainScene: no page to prepare for %s", initOk.c_str());
        giveUp(slot);
        return;
    }
    p.page.reset(page);
    p.handshake->arm();
}

void MainScene::giveUp(Slot slot) {
    engine::RetainGuard guard(this);
    // The secret-manual page waits attached but hidden; a reused page stays as it shows.
    const bool hiddenInSlot =
        slot == MIJI && m_preparing[slot].page.get() && m_slots[slot].get() == m_preparing[slot].page.get();
    if (hiddenInSlot)
        hideSlot(slot);
    else
        dropPreparing(slot);
    lowerMask();
    RootServices::floatingMsg(TextManager::getInstance()->getTextByTid(PageHandshake::GIVE_UP_TID));
}

void MainScene::attachPrepared(Slot slot) {
    RetainPtr<WQLayer> page;
    page.reset(m_preparing[slot].page.get());
    // The entry is cleared before the cleaning. Otherwise `cleanAllScene` would take the slot for
    // kept because of the waiting page, and an older page in it, such as the previous shop, would
    // stay attached. The local pointer keeps the new page alive meanwhile.
    m_preparing[slot].page.reset();
    m_preparing[slot].handshake.reset();
    if (!page) return;
    cleanAllScene(page.get());
    // A reused page is already a child and must not be added twice.
    if (!page->getParent()) addChild(page.get());
    m_slots[slot].reset(page.get());
}

void MainScene::showShopUI(int tab) {
    // A new shop is made on each call. A shop already on screen stays until the new one is ready
    // and is replaced in `attachPrepared`.
    prepare(
        SHOP, SHOP_INIT_OK,
        [](MainScene*, engine::Array* args) { return makePage("ShopUI", args, SHOP_INIT_OK, false); }, intArgs({tab}),
        &MainScene::onShopReady);
}

void MainScene::onShopReady() {
    engine::RetainGuard guard(this);
    cleanHub();
    // The shop also closes open dialogs, which the other ready methods leave alone.
    if (MainDialog* dialogs = Global::render ? Global::render->getMainDialog() : nullptr) dialogs->cleanAllDialog();
    WQLayer* page = m_preparing[SHOP].page.get();
    if (page) {
        page->setxas3(0);
        page->setyas3(0);
    }
    attachPrepared(SHOP);
    selectToolBar(6);
    lowerMask();
}

void MainScene::showHuodongScene(int eventId) {
    prepare(
        HUODONG, HUODONG_INIT_OK,
        [](MainScene*, engine::Array* args) { return makePage("HuodongUI", args, HUODONG_INIT_OK, true); },
        intArgs({eventId}), &MainScene::onHuodongReady);
}

void MainScene::onHuodongReady() {
    engine::RetainGuard guard(this);
    cleanHub();
    if (WQLayer* page = m_preparing[HUODONG].page.get()) {
        page->setxas3(0);
        page->setyas3(0);
    }
    attachPrepared(HUODONG);
    lowerMask();
}

void MainScene::showLilianScene(int eventId) {
    // An existing trials page is reused at once, without mask or handshake, because no init-OK is
    // awaited. It is made visible since it may have been hidden as the calling layer of a fight.
    // While it is still being prepared, the request takes the normal way below and replaces the
    // attempt.
    if (WQLayer* trials = m_slots[LILIAN].get(); trials && !isPreparing(LILIAN)) {
        engine::RetainGuard guard(this);
        trials->setVisible(true);
        passArgs(trials, intArgs({eventId}));
        cleanHub();
        for (Slot slot : {SHOUYE, JIANGHU, HUODONG, CHAPTER}) hideSlot(slot);
        return;
    }
    prepare(
        LILIAN, LILIAN_INIT_OK,
        [](MainScene*, engine::Array* args) { return makePage("LilianUI", args, LILIAN_INIT_OK, false); },
        intArgs({eventId}), &MainScene::onLilianReady);
}

void MainScene::onLilianReady() {
    engine::RetainGuard guard(this);
    cleanHub();
    attachPrepared(LILIAN);
    lowerMask();
}

void MainScene::showChapterScene(int chapterId) {
    prepare(
        CHAPTER, CHAPTER_INIT_OK,
        [](MainScene* self, engine::Array* args) -> WQLayer* {
            // An existing map is told the new chapter and posts its init-OK again.
            if (WQLayer* map = self->getSlot(CHAPTER)) {
                // This runs while `prepare` is still making the page, so the map can post its
                // init-OK before it is recorded; it is answered after `arm()`. As the map is also
                // the slot's page, `attachPrepared` keeps it in place.
                reloadPage(map, args);
                return map;
            }
            return makePage("ChapterScene", args, CHAPTER_INIT_OK, false);
        },
        intArgs({chapterId}), &MainScene::onChapterReady);
}

void MainScene::onChapterReady() {
    engine::RetainGuard guard(this);
    cleanHub();
    attachPrepared(CHAPTER);
    lowerMask();
}

void MainScene::showMiJiUI(int tab, bool flag) {
    engine::RetainGuard guard(this);
    raiseMask();
    cleanHub();
    // Unlike the other pages, this one clears the screen before it is ready. The call also removes
    // an earlier secret-manual page with its backdrop, so the new pair starts from an empty slot.
    cleanAllScene(nullptr);
    prepare(
        MIJI, MIJI_INIT_OK,
        [](MainScene* self, engine::Array* args) -> WQLayer* {
            WQLayer* page = makePage("MiJiUI", args, MIJI_INIT_OK, true);
            if (!page) return nullptr;
            // The page waits attached but invisible. The backdrop is added before it and so lies
            // beneath it, and filling the slot here is what lets `giveUp` and `onMiJiReady`
            // recognise the page.
            page->setVisible(false);
            self->showMijiBG();
            self->addChild(page);
            self->m_slots[MIJI].reset(page);
            return page;
        },
        engine::Array::createWith({engine::Integer::create(tab), engine::Bool::create(flag)}), &MainScene::onMiJiReady);
}

void MainScene::onMiJiReady() {
    engine::RetainGuard guard(this);
    WQLayer* page = m_preparing[MIJI].page.get();
    m_preparing[MIJI].page.reset();
    m_preparing[MIJI].handshake.reset();
    // The page is already in its slot, so it only has to be shown and `attachPrepared` is not
    // needed. The comparison guards against showing a page that is no longer the slot's.
    if (page && m_slots[MIJI].get() == page) page->setVisible(true);
    selectToolBar(5);
    lowerMask();
}

// --- fights -------------------------------------------------------------------------------

const char* MainScene::fightMusic(int type) {
    // Types 0 and 4 share one track and 2 has its own; any other value, such as 1 or 3, gets
    // "pvp".
    if (type == 0 || type == 4) return "pve";
    if (type == 2) return "tongtianta";
    return "pvp";
}

void MainScene::showJianghuScene(int /*type*/, engine::Array* roundArray, engine::SelCallFuncO /*selector*/,
                                 engine::Object* /*extra*/) {
    selectToolBar(3);
    createJiangHuScene(roundArray);
}

void MainScene::createJiangHuScene(engine::Array* roundArray) {
    engine::log("createJiangHuScene");
    // Clears what an earlier direct fight left behind, so its target is not called back for this
    // one.
    m_fightTarget.reset(nullptr);
    m_fightSelector = nullptr;
    // A host already in its loop keeps its own place: entering again starts a new host.
    if (dynamic_cast<JiangHuScene*>(getSlot(JIANGHU))) hideSlot(JIANGHU);
    prepareFightHost(0, roundArray ? roundArray : engine::Array::create(), nullptr, &MainScene::onJianghuReady);
}

void MainScene::prepareFightHost(int type, engine::Array* data, engine::Object* extra, void (MainScene::*ready)()) {
    engine::RetainGuard guard(this);
    // The host's data as a page's arguments: [type, data, extra].
    engine::Array* args = engine::Array::create();
    // `data` must not be null, and both callers pass an empty array in its place. `extra` is
    // appended only when given, so the array has two or three entries.
    args->add(engine::Integer::create(type));
    args->add(data);
    if (extra) args->add(extra);
    // The fight host is made once and given each fight's data.
    prepare(
        JIANGHU, JIANGHU_INIT_OK,
        [](MainScene* self, engine::Array* a) -> WQLayer* {
            if (WQLayer* host = self->getSlot(JIANGHU)) {
                reloadPage(host, a);
                return host;
            }
            return makePage("JiangHuScene", a, JIANGHU_INIT_OK, false);
        },
        args, ready);
    // The handshake is armed: a host ready at once, or failing at once, is answered now.
    auto* host = dynamic_cast<JiangHuScene*>(m_preparing[JIANGHU].page.get());
    // The cast gives null when `prepare` has given up or the page maker supplied another kind of
    // page; neither gets data here. The selector is passed on only together with a target, as it
    // could not be called without one.
    if (host && isPreparing(JIANGHU))
        host->setData(type, data, m_fightTarget.get(), m_fightTarget.get() ? m_fightSelector : nullptr, extra, false);
}

void MainScene::startFightMoveIn(WQLayer* host) {
    // Reached after the host is attached. A host without a fight view is only logged, and the
    // fight is not held up.
    auto* fight = dynamic_cast<JiangHuScene*>(host);
    if (fight && fight->getFightView())
        fight->getFightView()->startAllMoveInStage();
    else
        engine::log("MainScene: the fight view's move-in starts with the fight host");
}

void MainScene::onJianghuReady() {
    engine::RetainGuard guard(this);
    cleanHub();
    RetainPtr<WQLayer> host;
    // Taken before `attachPrepared`, which empties the entry; the position and the move-in below
    // still need the host.
    host.reset(m_preparing[JIANGHU].page.get());
    attachPrepared(JIANGHU);
    // Locked after the cleaning, because hiding an old host in this slot releases the lock.
    lockFight(true);
    SoundPlayer::playMusicWithSimpleName(fightMusic(0));
    if (host) {
        host->setxas3(0);
        host->setyas3(0);
    }
    startFightMoveIn(host.get());
    lowerMask();
}

void MainScene::directShowJianghuScene(WQLayer* callingLayer, int type, engine::Array* data, engine::Object* target,
                                       engine::SelCallFuncO selector, engine::Object* extra) {
    // Remembered until the fight is ready or its data has failed. The calling layer stays visible
    // during the wait, so the player does not look at an empty scene.
    m_callingLayer.reset(callingLayer);
    m_directFightType = type;
    m_fightTarget.reset(target);
    m_fightSelector = selector;
    prepareFightHost(type, data ? data : engine::Array::create(), extra, &MainScene::onDirectJianghuReady);
}

void MainScene::onDirectJianghuReady() {
    engine::RetainGuard guard(this);
    RetainPtr<WQLayer> host;
    host.reset(m_preparing[JIANGHU].page.get());
    // `attachPrepared` is not used here, because it would clear the pages that have to stay
    // beneath the fight. The entry is emptied by hand instead.
    m_preparing[JIANGHU].page.reset();
    m_preparing[JIANGHU].handshake.reset();
    // Only what the fight covers goes; the events, trials and secret-manual pages and the
    // hub's panels stay beneath it.
    for (Slot slot : {SHOUYE, CHAPTER, SHOP}) hideSlot(slot);
    if (host) {
        // Counted after the slots above were hidden. With four children left, a host among them
        // gets z 3; a new host joining three others gets 2.
        const int z = static_cast<int>(getChildrenCount()) - 1;
        if (host->getParent()) {
            host->setZOrder(z);
        } else {
            addChild(host.get(), z);
            host->setxas3(0);
            host->setyas3(0);
        }
        m_slots[JIANGHU].reset(host.get());
    }
    lockFight(true);
    startFightMoveIn(host.get());
    // Played once the town is gone: its leaving stops the music.
    SoundPlayer::playMusicWithSimpleName(fightMusic(m_directFightType));
    // Hidden only now that the fight covers the screen. The reference is then dropped, so a later
    // failure cannot act on a layer from an earlier fight.
    if (WQLayer* calling = m_callingLayer.get()) calling->setVisible(false);
    m_callingLayer.reset();
    lowerMask();
}

void MainScene::onFightDataFailed(engine::Object* event) {
    engine::RetainGuard guard(this);
    releaseIfGiven(event);
    // A host in the middle of the adventure loop shows its own failure and goes on.
    if (!isPreparing(JIANGHU)) return;
    engine::log("MainScene: the fight never became ready; the fight host is given up");
    WQLayer* host = m_preparing[JIANGHU].page.get();
    // Worked out before `dropPreparing` clears the entry. A reused host survives that call because
    // it is the slot's page, so its slot is hidden separately; a new host that was never attached
    // needs no more.
    const bool shown = host && m_slots[JIANGHU].get() == host;
    dropPreparing(JIANGHU);
    if (shown) hideSlot(JIANGHU);
    lockFight(false);
    // Brings the caller back in case it is hidden, so the player returns to the screen the fight
    // was started from.
    if (WQLayer* calling = m_callingLayer.get()) calling->setVisible(true);
    m_callingLayer.reset();
    m_fightTarget.reset(nullptr);
    lowerMask();
}

void MainScene::backFromJiangHuScene() {
    hideJianghuScene();
    const UserPVEInfo* progress = GlobalData::user ? GlobalData::user->getUserPVEInfo() : nullptr;
    // Returns to the chapter that `goJiangHu` stored on entry, or to chapter 1 when there is no
    // progress record.
    showChapterScene(progress ? progress->getChapterCopy() : 1);
    selectToolBar(3);
}

void MainScene::goJiangHu() {
    UserPVEInfo* progress = GlobalData::user ? GlobalData::user->getUserPVEInfo() : nullptr;
    if (!progress) {
        engine::log("MainScene: no PvE progress; the adventure is not entered");
        return;
    }
    raiseMask();
    const int chapter = progress->getChapter();
    // Chapter 0 means that no progress is set yet: it is started at 1, 1, 1, 1, 0, and the map of
    // chapter 1 opens instead of a fight.
    if (chapter == 0) {
        progress->setProgress(1, 1, 1, 1, 0);
        showChapterScene(1);
        selectToolBar(3);
        return;
    }
    engine::Array* round = nullptr;
    // The round array is chapter, local, scene, round and a fifth number. Until everything is
    // cleared, all five come from the progress record.
    if (progress->getAllCleared() != 1) {
        round =
            intArgs({chapter, progress->getLocal(), progress->getScene(), progress->getRound(), progress->getInt4()});
    } else {
        const UserPVEFarmData* farms = GlobalData::user->getUserPVEFarmData();
        const UserPVEFarmInfo* farm =
            farms ? farms->getUserPVEFarmInfo(chapter, progress->getLocal(), progress->getScene()) : nullptr;
        // Once all is cleared, the farm record of the same place supplies the position, with
        // entries 0 and 2 of its current round as the last two numbers. Without a record the place
        // starts over: chapter 3, local 2, scene 1 gives 3, 2, 1, 1, 0.
        if (farm) {
            const engine::Array* current = farm->get_CurrentRoundInfo();
            round = intArgs({farm->getChapter(), farm->getLocal(), farm->getScene(), ArrayFactory::getInt(current, 0),
                             ArrayFactory::getInt(current, 2)});
        } else {
            round = intArgs({chapter, progress->getLocal(), progress->getScene(), 1, 0});
        }
    }
    // Stored before the fight starts, as `backFromJiangHuScene` reads it to reopen the right map.
    progress->setChapterCopy(chapter);
    showJianghuScene(0, round);
}

void MainScene::goJieYuan(bool a, bool b) {
    engine::RetainGuard guard(this);
    // The panel opened below belongs to the hub, so the hub is cleaned before it is shown; the
    // other order would close it again.
    cleanHub();
    cleanAllScene(nullptr);
    if (MainUI* hub = MainUI::current()) hub->showQiangQinUI(a, b);
}

void MainScene::goJingjichang() {
    engine::RetainGuard guard(this);
    // Clears the pages but not the hub's panels; `onClickJingJi` cleans the hub before calling
    // this. `goChuangGuan` works the same way with its own click handler.
    cleanAllScene(nullptr);
    if (MainUI* hub = MainUI::current()) hub->showJingjichangUI();
}

void MainScene::goChuangGuan() {
    engine::RetainGuard guard(this);
    cleanAllScene(nullptr);
    if (MainUI* hub = MainUI::current()) hub->showChuangguanUI();
}

// --- the town's buildings ------------------------------------------------------------------

void MainScene::onClickJiangHu(engine::Object* event) {
    goJiangHu();
    releaseIfGiven(event);
}

void MainScene::onClickQiangQin(engine::Object* event) {
    cleanHub();
    cleanAllScene(nullptr);
    goJieYuan(false, false);
    releaseIfGiven(event);
}

void MainScene::onClickMiJi(engine::Object* event) {
    showMiJiUI(-1, false);
    releaseIfGiven(event);
}

void MainScene::onClickLilian(engine::Object* event) {
    showLilianScene(3);
    selectToolBar(-1);
    releaseIfGiven(event);
}

void MainScene::onClickChuangGuan(engine::Object* event) {
    cleanHub();
    cleanAllScene(nullptr);
    goChuangGuan();
    releaseIfGiven(event);
}

void MainScene::onClickBiWu(engine::Object* event) {
    cleanHub();
    cleanAllScene(nullptr);
    // This screen is a panel of the hub and takes no slot here, so there is no handshake and the
    // pages are simply cleared beneath it.
    if (MainUI* hub = MainUI::current()) hub->showBiWuUI(0, nullptr);
    releaseIfGiven(event);
}

void MainScene::onClickJingJi(engine::Object* event) {
    cleanHub();
    cleanAllScene(nullptr);
    goJingjichang();
    releaseIfGiven(event);
}

void MainScene::onQuestMainChanged(engine::Object* event) {
    auto* quest = dynamic_cast<WQEvent*>(event);
    // The quest id is the first entry of the event's data, or -1 if the object is not a `WQEvent`.
    // An id without a configuration row shows nothing, and the event is released all the same.
    const int id = quest ? ArrayFactory::getInt(quest->getData(), 0) : -1;
    if (SysQuestInfo* row = SysDataConfig::getSysQuestInfo(id))
        if (MainUI* hub = MainUI::current()) hub->showMainQuestNotifyUI(row);
    releaseIfGiven(event);
}
