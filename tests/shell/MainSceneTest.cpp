/*
 * Checks how the main scene swaps full-screen pages: a page is prepared under a mask, attached on
 * its own init-OK notice, and dropped when twenty timer events pass or a request times out. The
 * first tests put FakePages behind MainScene::setPageMaker and post the notices themselves. The
 * PvE tests install PanelPlaceholder instead, to read back the arguments routed to a page, and the
 * give-up test installs no maker at all. The base TearDown resets the maker, so a fixture that
 * needs one installs it in its own SetUp.
 */
#include <functional>

#include "data/UserPVEFarmData.h"
#include "data/UserPVEInfo.h"
#include "net/CTimedRpcContainer.h"
#include "shell/MainScreenFixture.h"
#include "shell/PanelPlaceholder.h"
#include "shell/ShouYeScene.h"
#include "support/EngineFixture.h"

namespace {

using main_screen_testing::MainScreenTest;

// The pages the fake maker hands out: each posts its init-OK inside its creation ("at once"),
// when the test posts it ("later"), or never ("silent": the test posts nothing).
struct FakePages {
    // Static because the page maker is a plain function with no object to keep state in; the
    // fixture's SetUp resets both members.
    static inline bool atOnce = false;
    // Weak, so that recording a page does not keep it alive: a null entry tells a test that the
    // page has been released.
    static inline std::vector<engine::WeakRef<WQLayer>> made;
    static WQLayer* make(const std::string& className, engine::Array* args, const std::string& initOk, bool withEvent) {
        (void)className;
        (void)args;
        WQLayer* page = WQLayer::create();
        made.emplace_back(page);
        // The notice goes out before the page is returned, so the caller hears that the page is
        // ready before it has the pointer to it.
        if (atOnce) post(initOk, withEvent);
        return page;
    }
    // The same name can travel as a WQEvent object or as a bare notification with no payload;
    // withEvent has to match the form listed for the page.
    static void post(const std::string& name, bool withEvent) {
        if (withEvent)
            WQEvent::dispatchEvent(WQEvent::create(name));
        else
            engine::NotificationCenter::getInstance()->postNotification(name);
    }
};

struct Handshake {
    const char* page;
    // Looks up the current scene or hub when it is called, not when the table is built.
    std::function<void()> open;
    const char* initOk;
    bool withEvent;
    int toolBarIndex;  // the selected button once shown; -2: the page selects none itself
};

// The rows mix both entry points and both notice forms. The shop, for example, opens through
// MainScene, reports by a bare notification and selects button 5, while the duel opens through
// MainUI, reports by a WQEvent and selects button 3.
std::vector<Handshake> handshakes() {
    return {
        {"shop", [] { MainScene::current()->showShopUI(0); }, "ShopUI.initOKEvent", false, 5},
        {"events", [] { MainScene::current()->showHuodongScene(1); }, "HuodongUI.initOKEvent", true, -2},
        {"trials", [] { MainScene::current()->showLilianScene(3); }, "LilianUI.initOKEvent", false, -2},
        {"chapter map", [] { MainScene::current()->showChapterScene(1); }, "ChapterScene.initOKEvent", false, -2},
        {"secret manuals", [] { MainScene::current()->showMiJiUI(-1, false); }, "MiJiUI.initOKEvent", true, 4},
        {"duel", [] { MainUI::current()->showBiWuUI(0, nullptr); }, "BiWuUI.initOKEvent", true, 3},
        {"formation", [] { MainUI::current()->goZhenrong(true); }, "FormUIInitOKEvent", false, 1},
    };
}

class MainSceneTest : public MainScreenTest {
protected:
    void SetUp() override {
        MainScreenTest::SetUp();
        startGame();
        FakePages::atOnce = false;
        FakePages::made.clear();
        // Installed after startGame, so the fakes stand in only for pages that a test opens and
        // `made` does not count any page built with the game layers.
        MainScene::setPageMaker(&FakePages::make);
    }
    void TearDown() override {
        // The list is static and would otherwise outlive the test.
        FakePages::made.clear();
        MainScreenTest::TearDown();
    }
};

// Runs 14 cases, seven pages with two timings each. Every case rebuilds the town page and opens
// the rank panel first, so there is something on both the scene and the hub for the new page to
// close.
TEST_F(MainSceneTest, APageIsAttachedOnItsOwnInitOkWithTheOtherScreensClosed) {
    for (bool atOnce : {false, true}) {
        for (const Handshake& h : handshakes()) {
            SCOPED_TRACE(std::string(h.page) + (atOnce ? ", init-OK at once" : ", init-OK later"));
            root->initShouye();
            hub()->showRankUI(0);  // a panel that the page must close
            // Weak references, because the page may destroy these nodes or merely take them off
            // stage; gone() accepts either.
            const engine::WeakRef<engine::Node> rank(hub()->getPanel(MainUI::RANK));
            const engine::WeakRef<WQLayer> town(scenes()->getSlot(MainScene::SHOUYE));
            ASSERT_NE(town.get(), nullptr);
            FakePages::atOnce = atOnce;
            FakePages::made.clear();
            h.open();
            ASSERT_EQ(FakePages::made.size(), 1u);
            WQLayer* page = FakePages::made.back().get();
            ASSERT_NE(page, nullptr);
            // With atOnce the notice was already posted inside h.open(), so the checks below must
            // hold without another post. Otherwise a foreign name comes first: LilianUI for the
            // shop row and ShopUI for the rest, so it never equals the page's own.
            if (!atOnce) {
                EXPECT_TRUE(masked());
                // Another page's notice is not this page's.
                FakePages::post(
                    std::string(h.initOk) == "ShopUI.initOKEvent" ? "LilianUI.initOKEvent" : "ShopUI.initOKEvent",
                    false);
                EXPECT_TRUE(masked());
                FakePages::post(h.initOk, h.withEvent);
            }
            EXPECT_FALSE(masked());
            EXPECT_TRUE(shown(page));
            EXPECT_TRUE(gone(rank.get()));
            EXPECT_TRUE(gone(town.get()));
            // For the -2 rows the selected button is whatever was left before, so there is nothing
            // to compare.
            if (h.toolBarIndex != -2) {
                EXPECT_EQ(toolBar()->getSelectedIndex(), h.toolBarIndex);
            }
            // The loop steps no frames itself, so autoreleased objects are drained by hand before
            // the next case.
            engine::drainAutoreleasePool();
        }
    }
}

TEST_F(MainSceneTest, ASilentPageOrARequestTimeOutLeavesNoMaskAndNoPage) {
    for (bool timeOut : {false, true}) {
        for (const Handshake& h : handshakes()) {
            SCOPED_TRACE(std::string(h.page) + (timeOut ? ", a request timed out" : ", silent"));
            root->initShouye();
            engine::drainAutoreleasePool();
            FakePages::made.clear();
            h.open();
            ASSERT_EQ(FakePages::made.size(), 1u);
            auto* centre = engine::NotificationCenter::getInstance();
            if (timeOut) {
                // One request name serves all seven rows: the wait is expected to end whichever
                // page is being prepared.
                centre->postHandingReferences(CTimedRpcContainer::TIMEOUT, engine::String::create("HD.GET_HDDATA"));
            } else {
                // Posts ticks 1 to 19, after which the mask must still be up; the twentieth,
                // posted below, ends the wait. The limit is counted in timer events, so no clock
                // time has to pass.
                for (int tick = 1; tick < 20; ++tick) centre->postNotification(Render::GLOBAL_TIMER_EVENT);
                EXPECT_TRUE(masked()) << "still waiting after 19 ticks";
                centre->postNotification(Render::GLOBAL_TIMER_EVENT);
            }
            EXPECT_FALSE(masked());
            EXPECT_TRUE(showsText(text("tqd_134")));
            // An autoreleased page lives until the pool is drained, so the null check has to come
            // after this.
            engine::drainAutoreleasePool();
            EXPECT_EQ(FakePages::made.back().get(), nullptr) << "the page is released";
            // A late notice of the given-up page changes nothing.
            FakePages::post(h.initOk, h.withEvent);
            EXPECT_FALSE(masked());
        }
    }
}

// The first page never gets its notice. The second request for the same slot must drop it, and the
// single notice posted afterwards then shows the second page.
TEST_F(MainSceneTest, ADetachedPageIsReleasedWhenItsSlotPreparesAnother) {
    scenes()->showShopUI(0);
    const engine::WeakRef<WQLayer> first(FakePages::made.back().get());
    scenes()->showShopUI(2);
    engine::drainAutoreleasePool();
    EXPECT_EQ(first.get(), nullptr);
    FakePages::post("ShopUI.initOKEvent", false);
    EXPECT_TRUE(shown(FakePages::made.back().get()));
    EXPECT_FALSE(masked());
}

TEST_F(MainSceneTest, TheDuelAndTheSecretManualsPreparedOneAfterTheOtherEachWaitForTheirOwnPage) {
    // The duel page is prepared, then the secret-manual page: only the second is shown.
    hub()->showBiWuUI(0, nullptr);
    // Weak because this page is expected to die, while the manuals page below is kept as a raw
    // pointer since it must survive.
    const engine::WeakRef<WQLayer> duel(FakePages::made.back().get());
    scenes()->showMiJiUI(-1, false);
    WQLayer* manuals = FakePages::made.back().get();
    engine::drainAutoreleasePool();
    EXPECT_TRUE(gone(duel.get()));
    // The duel is a panel of the hub and the manuals a slot of the scene, so a request to one has
    // to clear what the other is preparing.
    EXPECT_EQ(hub()->getPanel(MainUI::BIWU), nullptr);
    EXPECT_FALSE(shown(manuals));
    FakePages::post("MiJiUI.initOKEvent", true);
    EXPECT_TRUE(shown(manuals));
    EXPECT_EQ(toolBar()->getSelectedIndex(), 4);
    // And the other way round.
    hub()->showBiWuUI(0, nullptr);
    WQLayer* duelPage = FakePages::made.back().get();
    // Checked without a drain: the slot must be empty as soon as the duel is requested, even
    // though its page was already on screen.
    EXPECT_EQ(scenes()->getSlot(MainScene::MIJI), nullptr);
    // The secret manuals' ready event is not the duel page's.
    FakePages::post("MiJiUI.initOKEvent", true);
    EXPECT_FALSE(shown(duelPage));
    FakePages::post("BiWuUI.initOKEvent", true);
    EXPECT_TRUE(shown(duelPage));
    EXPECT_EQ(toolBar()->getSelectedIndex(), 3);
    EXPECT_FALSE(masked());
}

// --- entering PvE -------------------------------------------------------------------------

class GoJiangHuTest : public MainScreenTest {
protected:
    // The routing into the fight host, with a placeholder host that holds what it is given.
    static WQLayer* placeholderHost(const std::string& className, engine::Array* args, const std::string& initOk,
                                    bool withEvent) {
        // The tests of this fixture post no init-OK themselves; they step two frames and expect
        // the page to be up by then.
        return PanelPlaceholder::create(className, args, initOk, withEvent);
    }
    void SetUp() override {
        MainScreenTest::SetUp();
        startGame();
        MainScene::setPageMaker(&placeholderHost);
    }
    // Null when the slot is empty and also when it holds something other than a placeholder.
    [[nodiscard]] PanelPlaceholder* page(MainScene::Slot slot) const {
        return dynamic_cast<PanelPlaceholder*>(scenes()->getSlot(slot));
    }
};

// Null gives an empty vector, and elements that are not Integers are skipped, so a wrongly typed
// argument shows up as a shorter list in the comparison.
std::vector<int> intsOf(const engine::Array* array) {
    std::vector<int> values;
    if (!array) return values;
    for (engine::Object* o : *array)
        if (auto* n = engine::as<engine::Integer>(o)) values.push_back(n->getValue());
    return values;
}

TEST_F(GoJiangHuTest, AFirstTimePlayerGetsTheFirstRoundAndTheChapterMap) {
    UserPVEInfo* progress = GlobalData::user->getUserPVEInfo();
    progress->loadFromServerData(testing_support_ints({0, 0, 0, 0, 0, 0}));
    scenes()->goJiangHu();
    // Read before any frame runs: goJiangHu itself turns the six zeros into round 1/1/1/1 with
    // fifth value 0, in the user's own progress object.
    EXPECT_EQ((std::vector<int>{progress->getChapter(), progress->getLocal(), progress->getScene(),
                                progress->getRound(), progress->getInt4()}),
              (std::vector<int>{1, 1, 1, 1, 0}));
    frames(2);
    ASSERT_NE(page(MainScene::CHAPTER), nullptr);
    EXPECT_EQ(intsOf(page(MainScene::CHAPTER)->getArgs()), (std::vector<int>{1}));
    EXPECT_EQ(scenes()->getSlot(MainScene::JIANGHU), nullptr) << "no fight";
    EXPECT_EQ(toolBar()->getSelectedIndex(), 2);
    EXPECT_FALSE(masked());
}

TEST_F(GoJiangHuTest, TheRoundFollowsTheProgressOrTheFarmRecord) {
    struct Case {
        const char* name;
        std::vector<int> progress;  // chapter, location, scene, round, fifth value, all cleared
        bool farmRecord;
        std::vector<int> round;
    };
    // An unfinished player's values pass through unchanged. Once all is cleared, the stored round
    // and fifth value are not used: with a farm record, 3 and 0 become 1 and 2, the 2 matching the
    // first of the record's values; without one, 3 and 4 become 1 and 0.
    const Case cases[] = {
        {"in progress", {1, 2, 2, 1, 0, 0}, false, {1, 2, 2, 1, 0}},
        // Scene 1/1/3 of the sample farm records: counts [1, 1, 1], values [2, 1, 0].
        {"all cleared, farm record", {1, 1, 3, 3, 0, 1}, true, {1, 1, 3, 1, 2}},
        {"all cleared, no farm record", {2, 1, 1, 3, 4, 1}, false, {2, 1, 1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserPVEInfo* progress = GlobalData::user->getUserPVEInfo();
        engine::Array* values = engine::Array::create();
        for (int v : c.progress) values->add(engine::Integer::create(v));
        progress->loadFromServerData(values);
        // Guards the assumption about the sample data, so a changed sample fails here and not in
        // the routing checks.
        ASSERT_EQ(GlobalData::user->getUserPVEFarmData()->getUserPVEFarmInfo(c.progress[0], c.progress[1],
                                                                             c.progress[2]) != nullptr,
                  c.farmRecord);
        scenes()->goJiangHu();
        frames(2);
        PanelPlaceholder* host = page(MainScene::JIANGHU);
        ASSERT_NE(host, nullptr);
        ASSERT_NE(host->getArgs(), nullptr);
        // The host receives the round as its second argument, an array of five integers.
        EXPECT_EQ(intsOf(engine::as<engine::Array>(host->getArgs()->objectAt(1))), c.round);
        EXPECT_EQ(progress->getChapterCopy(), c.progress[0]);
        EXPECT_EQ(toolBar()->getSelectedIndex(), 2);
        EXPECT_FALSE(toolBar()->isBarEnabled()) << "the fight locks the tool bar";
        EXPECT_FALSE(masked());
        // Also empties the slot and frees the tool bar for the next case.
        scenes()->hideJianghuScene();
        EXPECT_TRUE(toolBar()->isBarEnabled()) << "and its host's leaving unlocks it";
    }
}

TEST_F(GoJiangHuTest, DirectFightsPlayTheMusicOfTheirType) {
    // Indexed by fight type: 0 and 4 share one track, 1 and 3 another, and 2 has its own.
    const char* music[] = {"pve", "pvp", "tongtianta", "pvp", "pve"};
    for (int type = 0; type <= 4; ++type) {
        SCOPED_TRACE(type);
        EXPECT_STREQ(MainScene::fightMusic(type), music[type]);
        WQLayer* calling = WQLayer::create();
        hub()->addChild(calling);
        // Opened before the call so that the sound path is caught; type 2, for instance, must log
        // "sound/tongtianta.mp3".
        testing_support::LogCapture logs;
        scenes()->directShowJianghuScene(calling, type, testing_support_ints({20002}), nullptr, nullptr, nullptr);
        EXPECT_TRUE(masked());
        frames(2);
        EXPECT_TRUE(logs.contains(std::string("sound/") + music[type] + ".mp3"));
        EXPECT_NE(scenes()->getSlot(MainScene::JIANGHU), nullptr);
        EXPECT_FALSE(calling->isVisible());
        EXPECT_EQ(scenes()->getSlot(MainScene::SHOUYE), nullptr);
        EXPECT_FALSE(masked());
        // The fight only hides the calling layer and leaves it on the hub, so the test removes it
        // before the next type.
        calling->removeFromParent();
        scenes()->hideJianghuScene();
    }
}

// --- the fight host giving up ---------------------------------------------------------------

class FightHostGiveUpTest : public MainScreenTest {
protected:
    void SetUp() override {
        MainScreenTest::SetUp();
        startGame();
    }
};

class Opener : public engine::Object {
public:
    void onEnd(engine::Object* /*data*/) { ++calls; }
    int calls = 0;
};

TEST_F(FightHostGiveUpTest, AFightWhoseDataFailsLowersTheMaskShowsTheCallerAndClosesTheHost) {
    // The real host; its fight data cannot be asked for here, as when a request is dropped.
    auto* opener = new Opener();
    WQLayer* calling = WQLayer::create();
    hub()->addChild(calling);
    scenes()->directShowJianghuScene(calling, 2, testing_support_ints({101}), opener, engine::callfuncO(&Opener::onEnd),
                                     nullptr);
    frames(2);
    EXPECT_FALSE(masked());
    EXPECT_TRUE(calling->isVisible());
    EXPECT_EQ(scenes()->getSlot(MainScene::JIANGHU), nullptr);
    // An empty slot alone would not show that the preparation has ended, so both are checked.
    EXPECT_FALSE(scenes()->isPreparing(MainScene::JIANGHU));
    EXPECT_TRUE(toolBar()->isBarEnabled()) << "no fight lock left";
    // Giving up is not the end of a fight: the end callback must stay uncalled, and the caller
    // just becomes visible again.
    EXPECT_EQ(opener->calls, 0);
    calling->removeFromParent();
    opener->release();
}

}  // namespace
