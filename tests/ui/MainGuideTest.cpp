/*
 * Drives the tutorial layer through its step table and checks what it shows, how it moves the
 * player's step and pending list, and which saves it sends. A test sets the progress in the shared
 * GlobalData::user, calls the guide or taps the screen, then reads the same user object back along
 * with the talk or mask on screen. Saves travel over a real loopback connection, so they are
 * checked only after pumping frames and the notification queue. The fixture must have the table,
 * player and connection ready before it creates the guide, and it takes them down in roughly the
 * reverse order.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/ArrayFactory.h"
#include "core/CJSONUtil.h"
#include "core/GameShutdown.h"
#include "core/Global.h"
#include "core/GlobalData.h"
#include "core/TextManager.h"
#include "data/UserBaseData.h"
#include "data/UserData.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "engine/fx/ArmatureDataManager.h"
#include "engine/platform/Director.h"
#include "engine/platform/SceneDriver.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "managers/SysDataConfig.h"
#include "net/CDataServerManager.h"
#include "net/CNetWorkManager.h"
#include "net/MTNotificationQueue.h"
#include "standin/LoopbackServer.h"
#include "support/SceneFixture.h"
#include "support/TextTableFixture.h"
#include "support/Wait.h"
#include "ui/GuideMask.h"
#include "ui/GuideTalkUI.h"
#include "ui/MainGuide.h"
#include "ui/WQButton.h"

namespace {

// A small guide: the start chain (1001 talk -> 1002 tip), a resumable key (2000), a key that
// waits (3000), a step that is its own key (4000), the swap steps and a chain ending in 1507.
constexpr const char* kGuide = R"([
  {"id": 1001, "trigger": "false", "talker_m": "Zhou", "talker_f": "Mei", "imgid_m": "10009", "imgid_f": "10006",
   "text_m": "{0}, welcome!", "text_f": "{0}, welcome, sister!", "type": "talk", "nextid": 1002, "trigids": "[]",
   "keyid": 1001, "resid": "0"},
  {"id": 1002, "trigger": "false", "text_m": "Tap here", "text_f": "Tap here", "type": "tip", "nextid": 0,
   "trigids": "[1101, 1304]", "keyid": 1001, "resid": "0", "x": 166, "y": 840, "rx": 116, "ry": 790, "rw": 100,
   "rh": 100},
  {"id": 1003, "type": "talk", "text_m": "Back again", "nextid": 0, "trigids": "[]", "keyid": 1003, "resid": "0"},
  {"id": 2000, "type": "talk", "text_m": "Resumed", "nextid": 0, "trigids": "[2000]", "keyid": 2000, "resid": "0"},
  {"id": 2001, "type": "talk", "text_m": "Later", "nextid": 0, "trigids": "[]", "keyid": 2000, "resid": "0"},
  {"id": 3000, "type": "talk", "text_m": "Waits", "nextid": 0, "trigids": "[]", "keyid": 3000, "resid": "0"},
  {"id": 3001, "type": "talk", "text_m": "Later", "nextid": 0, "trigids": "[]", "keyid": 3000, "resid": "0"},
  {"id": 4000, "type": "talk", "text_m": "Own key", "nextid": 0, "trigids": "[]", "keyid": 4000, "resid": "0"},
  {"id": 1304, "type": "tip", "trigger": "false", "nextid": 0, "trigids": "[]", "keyid": 1304, "resid": "0",
   "rx": 220, "ry": 790, "rw": 100, "rh": 100},
  {"id": 1305, "type": "tip", "trigger": "false", "nextid": 0, "trigids": "[]", "keyid": 1304, "resid": "0",
   "rx": 420, "ry": 500, "rw": 120, "rh": 120},
  {"id": 1501, "type": "talk", "text_m": "Well fought", "nextid": 0, "trigids": "[1507, 1600]", "keyid": 1501,
   "resid": "0"},
  {"id": 1507, "type": "tip", "trigger": "false", "nextid": 0, "trigids": "[]", "keyid": 1507, "resid": "0"},
  {"id": 1508, "type": "tip", "trigger": "false", "nextid": 0, "trigids": "[]", "keyid": 1507, "resid": "0"},
  {"id": 1509, "type": "tip", "trigger": "false", "nextid": 0, "trigids": "[]", "keyid": 1507, "resid": "0"},
  {"id": 1511, "type": "talk", "text_m": "Rest", "nextid": 0, "trigids": "[]", "keyid": 1501, "resid": "0"},
  {"id": 1513, "type": "talk", "text_m": "Unused", "nextid": 0, "trigids": "[]", "keyid": 1513, "resid": "0"},
  {"id": 1600, "type": "talk", "text_m": "Arena", "nextid": 0, "trigids": "[]", "keyid": 1600, "resid": "0"},
  {"id": 5000, "type": "dance", "nextid": 0, "trigids": "[]", "keyid": 5000, "resid": "0"}
])";

// The request command by which saves are picked out from everything else the recording server
// receives.
constexpr const char* kSave = "GUIDE.BAO_CUN_JIN_DU";

/// The tutorial layer on a running scene at its own priority, over a player "Lin" whose
/// progress the test sets, with the game-data connection open to a silent recording server.
class MainGuideTest : public testing_support::SceneTest {
protected:
    // The order matters: tables are emptied before the small guide is loaded, the player exists
    // before its sex is set, and the server listens before the client connects. The guide comes
    // last because it relies on all of them.
    void SetUp() override {
        MTNotificationQueue::sharedInstance();
        TextManager::getInstance()->initConfig("language/language.xml");
        SysDataConfig::resetTables();
        engine::drainAutoreleasePool();
        SceneTest::SetUp();
        // Delivers posts left in the queue before this test's own data is loaded.
        MTNotificationQueue::sharedInstance()->postNotifications();
        // Feeds the table through the same entry that takes a downloaded one. The text is handed
        // over in a unique_ptr, so the callee owns it.
        SysDataConfig::onGetJsonInfo(nullptr, "guide", std::make_unique<std::string>(kGuide));
        for (const char* sheet : {"main", "guide", "login"})
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(std::string("texture/") + sheet +
                                                                             ".plist");
        engine::ArmatureDataManager::getInstance()->addArmatureFileInfo("animate/UI0.png", "animate/UI0.plist",
                                                                        "animate/UI.ExportJson");
        // Created with plain new; the fixture owns this reference and releases it in TearDown.
        GlobalData::user = new UserData();
        setSex(1);
        ASSERT_TRUE(wire.start());
        Global::initNetwork();
        CDataServerManager* data = Global::getNetworkManager()->getDataManager();
        // Connecting finishes later, so the next line pumps frames until the connection is open.
        // Without that wait the first saves could be lost.
        data->connect("127.0.0.1", wire.port());
        ASSERT_TRUE(run([data] { return data->isServerConnected(); }));
        scene = runScene();
        guide = MainGuide::create();
        guide->setTouchPriority(-40);
        // Placed at z-order 4, above nodes a test adds at the default order, such as the button
        // under the hole.
        scene->addChild(guide, 4);
    }
    // The scenes go first, because the guide uses the player and the network. The player is
    // released after the shutdown, the queue is then emptied once more, and the server stops last,
    // when no client needs it.
    void TearDown() override {
        engine::Director::getInstance()->clearScenes();
        engine::drainAutoreleasePool();
        GameShutdown::run();
        engine::drainAutoreleasePool();
        engine::safeRelease(GlobalData::user);
        MTNotificationQueue::sharedInstance()->postNotifications();
        engine::ArmatureDataManager::destroyInstance();
        SysDataConfig::resetTables();
        engine::drainAutoreleasePool();
        SceneTest::TearDown();
        wire.stop();
        text_test::unloadTextTable();
    }

    // Returns whether the condition came true in time. Each round delivers the queued
    // notifications before stepping a frame, so that frame already sees their effect.
    static bool run(const std::function<bool()>& done) {
        // No root scene here drains the cross-thread queue: the step does.
        return testing_support::waitUntil(done, [] {
            MTNotificationQueue::sharedInstance()->postNotifications();
            engine::Director::getInstance()->stepFrames(1);
        });
    }
    // Loads a whole player packet because the sex has no setter in use here. The name "Lin" is its
    // second element and the sex its fourth.
    static void setSex(int sex) {
        GlobalData::user->getUserBaseData()->loadPacket(
            engine::Array::createWith({engine::Integer::create(20001), engine::String::create("Lin"),
                                       engine::Integer::create(10004), engine::Integer::create(sex)}));
    }
    // Changes the player's own array in place. Clearing it first keeps ids from an earlier case
    // out of the next one.
    static void setProgress(int step, const std::vector<int>& pending) {
        GlobalData::user->setTutorialStep(step);
        engine::Array* ids = GlobalData::user->getTutorialIds();
        ids->clear();
        for (int id : pending) ids->add(engine::Integer::create(id));
    }
    static int step() { return GlobalData::user->getTutorialStep(); }
    // Copies the ids into a plain vector so that whole lists can be compared, order included.
    static std::vector<int> pending() {
        std::vector<int> ids;
        for (const engine::Object* id : *GlobalData::user->getTutorialIds())
            ids.push_back(engine::as<engine::Integer>(id)->getValue());
        return ids;
    }
    /// The saves that reached the server, as their parameters' JSON text.
    std::vector<std::string> saves() const {
        std::vector<std::string> out;
        for (const auto& [client, request] : wire.requests())
            if (request.command == kSave) out.push_back(request.paramsJson);
        return out;
    }
    /// Waits until `n` saves are there, then a few frames more so that a further one would show.
    std::vector<std::string> savesAfter(std::size_t n) const {
        // The result of the wait is ignored: on a timeout the shorter list comes back and the
        // caller's size check fails. With n = 0 the wait ends at once and the frames below do the
        // work.
        run([&] { return saves().size() >= n; });
        for (int i = 0; i < 5; ++i) engine::Director::getInstance()->stepFrames(1);
        return saves();
    }
    /// What is on screen: "talk:<text>", "tip:<hole left>" or "".
    std::string onScreen() const {
        // The talk is asked first, so if both were open the tip would go unreported.
        if (guide->getTalkUI()) return "talk:" + guide->getTalkUI()->getText();
        if (guide->getMaskUI()) return "tip:" + std::to_string(guide->getMaskUI()->getHoleLeft());
        return "";
    }

    standin::LoopbackServer wire;
    engine::Scene* scene = nullptr;
    MainGuide* guide = nullptr;
};

// Each case starts from a step and a pending list. A step that differs from its key falls back to
// the key: 2001 becomes 2000 and is shown because row 2000 lists itself in its trigger ids. Row
// 3000 does not, so from 3001 the step becomes 0 and 3000 joins the pending list.
TEST_F(MainGuideTest, NeedGuideAndInitGuideStartResumeOrLeaveTheKeyPending) {
    struct Case {
        const char* what;
        int step;
        std::vector<int> pending;
        bool need;
        std::string shown;
        int stepAfter;
        std::vector<int> pendingAfter;
    };
    // The pending 7 in the fourth case shows that the key is appended behind existing ids. In the
    // second case needGuide says no, yet initGuide still shows the talk, so the two answers are
    // not interchangeable.
    const Case cases[] = {
        {"first login", 1001, {}, true, "talk:Lin, welcome!", 1001, {}},
        {"known name", 1003, {}, false, "talk:Back again", 1003, {}},
        {"resumes at a key that triggers itself", 2001, {}, true, "talk:Resumed", 2000, {}},
        {"a key that does not trigger itself waits", 3001, {7}, false, "", 0, {7, 3000}},
        {"an already pending key is not added twice", 3001, {3000}, false, "", 0, {3000}},
        {"a step that is its own key", 4000, {}, false, "", 4000, {}},
        {"a step without a row", 9999, {}, false, "", 9999, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setProgress(c.step, c.pending);
        // Asked before initGuide, which may change the step this answer depends on.
        EXPECT_EQ(guide->needGuide(), c.need);
        guide->initGuide();
        EXPECT_EQ(onScreen(), c.shown);
        EXPECT_EQ(step(), c.stepAfter);
        EXPECT_EQ(pending(), c.pendingAfter);
        // Clears the screen for the next case, as most of the cases expect a particular text or
        // nothing at all.
        guide->removeTalkUI();
        guide->hideMask();
    }
}

// An alternative takes the place of its base step only if that base is pending: with 1304 pending,
// 1305 is shown and the list ends empty. The same holds for 1508 and 1509 with 1507, and for 1511
// with 1501.
TEST_F(MainGuideTest, SpecialDoSwapsAlternativesOnlyForTheirPendingStep) {
    struct Case {
        int id;
        std::vector<int> pending;
        std::string shown;
        std::vector<int> pendingAfter;
    };
    // 420 is the rx of row 1305; the rows 1508 and 1509 give no hole, which reads as -1. 1511 and
    // 1513 stay hidden even when pending themselves, unlike 1305. The 1600 in the fourth case
    // shows that unrelated ids are left alone.
    const Case cases[] = {
        {1305, {1304}, "tip:420", {}},
        {1305, {}, "", {}},
        {1305, {1305}, "tip:420", {}},  // not swapped, but pending itself
        {1508, {1507, 1600}, "tip:-1", {1600}},
        {1509, {1507}, "tip:-1", {}},
        {1511, {1501}, "talk:Rest", {}},
        {1511, {1511}, "", {1511}},
        {1513, {1513}, "", {1513}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The step is set to 0 so that no case can be shown merely for being the current step.
        setProgress(0, c.pending);
        guide->SpecialDo(c.id);
        EXPECT_EQ(onScreen(), c.shown);
        EXPECT_EQ(pending(), c.pendingAfter);
        guide->removeTalkUI();
        guide->hideMask();
    }
}

TEST_F(MainGuideTest, AStepNeitherPendingNorCurrentShowsNothingAndChangesNothing) {
    setProgress(0, {1600});
    // 3000 has a row and a showable type but is neither the step nor in the list {1600}, so being
    // known is not enough.
    guide->addGuide(3000);
    guide->addGuide(5000);  // no showable type
    EXPECT_EQ(onScreen(), "");
    EXPECT_EQ(step(), 0);
    EXPECT_EQ(pending(), (std::vector<int>{1600}));
    // A refused step must not be reported to the server either. The extra frames in savesAfter
    // give a wrong save time to arrive.
    EXPECT_TRUE(savesAfter(0).empty());
}

// Both placeholders in "{0} and {0}" are replaced, and an empty name leaves an empty text instead
// of the raw placeholder.
TEST_F(MainGuideTest, TheNamePlaceholderIsFilledEverywhereItStands) {
    EXPECT_EQ(MainGuide::fillName("{0} greets you", "Lin"), "Lin greets you");
    EXPECT_EQ(MainGuide::fillName("{0} and {0}", "Lin"), "Lin and Lin");
    EXPECT_EQ(MainGuide::fillName("No name here", "Lin"), "No name here");
    EXPECT_EQ(MainGuide::fillName("{0}", ""), "");
}

// Sex 1 reads the columns ending in _m and 0 those ending in _f. With any other value, here 2, the
// talk still opens but talker, text and portrait are empty.
TEST_F(MainGuideTest, TheCharactersSexChoosesTheColumns) {
    struct Case {
        int sex;
        std::string talker;
        std::string text;
        std::string portrait;
    };
    const Case cases[] = {
        {1, "Zhou", "Lin, welcome!", "10009"},
        {0, "Mei", "Lin, welcome, sister!", "10006"},
        {2, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sex);
        setSex(c.sex);
        // addGuide shows a step only if it is current or pending, so 1001 is made current before
        // each case.
        setProgress(1001, {});
        guide->addGuide(1001);
        ASSERT_NE(guide->getTalkUI(), nullptr);
        EXPECT_EQ(guide->getTalkUI()->getTalker(), c.talker);
        EXPECT_EQ(guide->getTalkUI()->getText(), c.text);
        EXPECT_EQ(guide->getTalkUI()->getPortraitId(), c.portrait);
        guide->removeTalkUI();
    }
}

TEST_F(MainGuideTest, ATapGoesFromTheTalkToTheTipAndTheHoleReachesTheButtonBelow) {
    // The formation button under the hole, in the scene below the tutorial layer.
    WQButton* below = WQButton::create("btn2.png");
    // The position matches the hole of row 1002, whose rx is 116 and ry 790. Its width and height
    // of 100 put the centre at (166, 840), the point tapped below.
    below->setxas3(116);
    below->setyas3(790);
    int taps = 0;
    struct Tapped : engine::Object {
        int* count = nullptr;
        void onTap(engine::Object*, engine::ControlEvents) { ++*count; }
    };
    auto* tapped = new Tapped();
    // Points at a local variable of the test, so the button must be gone before the test returns.
    tapped->count = &taps;
    below->addTargetWithActionForControlEvents(tapped, engine::controlSelector(&Tapped::onTap),
                                               engine::ControlEvent::kTouchUpInside);
    scene->addChild(below);
    engine::Director::getInstance()->stepFrames(1);

    setProgress(1001, {});
    guide->initGuide();
    ASSERT_EQ(onScreen(), "talk:Lin, welcome!");
    // The talk claims every touch, the button's included.
    engine::SceneDriver::tapTopLeft(166, 840);
    // The tap was right over the button, yet it only moved the tutorial on from 1001 to its nextid
    // 1002.
    EXPECT_EQ(taps, 0);
    EXPECT_EQ(onScreen(), "tip:116");
    EXPECT_EQ(step(), 1002);
    // Outside the hole nothing at all happens.
    engine::SceneDriver::tapTopLeft(400, 400);
    // Six units left of the hole's edge at 116, to check that the border is exact.
    engine::SceneDriver::tapTopLeft(110, 840);
    EXPECT_EQ(onScreen(), "tip:116");
    EXPECT_EQ(taps, 0);
    // Inside it the tutorial goes on and the button is tapped too.
    engine::SceneDriver::tapTopLeft(166, 840);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(onScreen(), "");
    // Row 1002 has nextid 0, so the chain ends: the step becomes 0 and the row's trigger ids 1101
    // and 1304 go to the pending list.
    EXPECT_EQ(step(), 0);
    EXPECT_EQ(pending(), (std::vector<int>{1101, 1304}));
    // Shown twice, ended once: three saves, the last with the chain's trigger ids.
    const std::vector<std::string> sent = savesAfter(3);
    ASSERT_EQ(sent.size(), 3u);
    // Each save carries the step and the pending ids as JSON text inside the parameter array. The
    // list stays "[]" until the end of the chain adds its ids.
    EXPECT_EQ(sent[0], R"([1001,"[]"])");
    EXPECT_EQ(sent[1], R"([1002,"[]"])");
    EXPECT_EQ(sent[2], R"([0,"[1101,1304]"])");
    // The button leaves before its target is released, so it cannot call a freed object.
    below->removeFromParentAndCleanup(true);
    tapped->release();
}

TEST_F(MainGuideTest, TodoTriggerCompletesATipButNotATalk) {
    setProgress(1001, {});
    guide->addGuide(1001);
    guide->todoTrigger();
    EXPECT_EQ(onScreen(), "talk:Lin, welcome!");
    EXPECT_EQ(step(), 1001);
    // The talk is removed while the step is still 1001, which shows that the trigger goes by what
    // is on screen and not by the step alone.
    guide->removeTalkUI();
    guide->todoTrigger();  // nothing on screen: nothing
    EXPECT_EQ(step(), 1001);
    setProgress(1002, {});
    guide->addGuide(1002);
    // Completing the tip has the same effect as tapping its hole: the mask goes and the trigger
    // ids become pending.
    guide->todoTrigger();
    EXPECT_EQ(onScreen(), "");
    EXPECT_EQ(pending(), (std::vector<int>{1101, 1304}));
    guide->JumpTo(1304);  // no tip on screen: only the step moves
    EXPECT_EQ(step(), 1304);
}

// Row 1501 has trigger ids [1507, 1600]. Ending it shows one of three variants at once, chosen at
// random, so the test looks up seeds that force each choice.
TEST_F(MainGuideTest, AChainEndingIn1507ShowsOneOfItsThreeVariants) {
    // Seeds for each draw of the generator's first number.
    std::vector<long> seedOf(3, -1);
    for (long seed = 1; seed < 100 && (seedOf[0] < 0 || seedOf[1] < 0 || seedOf[2] < 0); ++seed) {
        srand48(seed);
        // lrand48 yields 0 up to 2147483647, so the quotient stays below 1 and the draw is 0, 1 or
        // 2. For example, 1073741824 gives 0.5 * 3 = 1.5, cut to 1. The formula has to match the
        // guide's own draw.
        const int draw = static_cast<int>(static_cast<double>(lrand48()) / 2147483648.0 * 3);
        if (seedOf[static_cast<std::size_t>(draw)] < 0) seedOf[static_cast<std::size_t>(draw)] = seed;
    }
    const int variant[3] = {1507, 1508, 1509};
    for (int draw = 0; draw < 3; ++draw) {
        SCOPED_TRACE(draw);
        // A draw without a seed would keep -1, which would make the case below prove nothing.
        ASSERT_GE(seedOf[static_cast<std::size_t>(draw)], 0);
        setProgress(1501, {});
        guide->addGuide(1501);
        // Seeded right before the click and after addGuide, so that the variant takes the first
        // number of the sequence. A random call in between would shift the draw.
        srand48(seedOf[static_cast<std::size_t>(draw)]);
        guide->clickTalkUI(nullptr);
        EXPECT_EQ(step(), variant[draw]);
        EXPECT_NE(guide->getMaskUI(), nullptr);
        // 1507 left the pending list whichever variant was shown; 1600 waits.
        EXPECT_EQ(pending(), (std::vector<int>{1600}));
        guide->hideMask();
    }
}

}  // namespace
