// The fight host: line-ups, the adventure loop's ends, the fight data, the callback of the
// other fight types and the handling of the PvE replies, on the shipped adventure rows.
#include "core/ArrayFactory.h"
#include "data/UserCardData.h"
#include "data/UserFormationData.h"
#include "data/UserPVEInfo.h"
#include "data/UserTiliData.h"
#include "pve/FightFixture.h"
#include "pve/JiangHuScene.h"
#include "pve/JianghuFightUI.h"

namespace {

using fight_test::FightTest;
using fight_test::ints;
using fight_test::Record;

// Static, because the message hook and FailureLog both write here without knowing the fixture. The
// values outlive a test, so SetUp resets them.
struct Seen {
    static inline std::vector<std::string> floats;
    static inline int failures = 0;
};

class Caller : public engine::Object {
public:
    void onEnd(engine::Object* data) {
        ++calls;
        auto* a = engine::as<engine::Array>(data);
        // The result is the first element and must be an Integer; -1 means the callback brought no
        // array, which differs from 0 for a lost fight.
        result = a ? engine::as<engine::Integer>(a->objectAt(0))->getValue() : -1;
        // Kept without a retain and meant for an identity check against the object the test passed
        // in.
        extra = a && a->count() > 1 ? a->objectAt(1) : nullptr;
    }
    int calls = 0;
    int result = -1;
    engine::Object* extra = nullptr;
};

// Counts failure events apart from EventLog, which does not listen for that name. It has no
// destructor to unregister it, so the fixture must do that before releasing it.
class FailureLog : public engine::Object {
public:
    void on(engine::Object* e) {
        ++Seen::failures;
        if (e) e->release();
    }
};

/// A formation slot [0, position, formation 1, hero user card id, 0 x 4, card id, attack, defence, [], null].
engine::Array* slot(int position, int userCardId, int cardId, int low, int high) {
    // low and high end up as the lower and upper attack of the unit built from this slot, as the
    // line-up test shows.
    engine::Array* a = ints({0, position, 1, userCardId, 0, 0, 0, 0, cardId, low, high, 0, 0});
    // The nested array cannot go through the list of plain numbers above, so it is appended as the
    // last element.
    a->add(engine::Array::create());
    return a;
}

engine::Array* json(const std::string& text) { return CJSONUtil::ArrayFromJSONString(text); }

class JiangHuSceneTest : public FightTest {
protected:
    void SetUp() override {
        FightTest::SetUp();
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("texture/jianghu.plist");
        // Starts from the hooks already installed, so the fight lock recorder of the base fixture
        // stays in place when the message hook is added. A fresh set would leave Record::locked
        // untouched by the fight.
        RootServices::Hooks hooks = RootServices::installed();
        hooks.floatingMsg = [](const std::string& text) { Seen::floats.push_back(text); };
        RootServices::install(hooks);
        Seen::floats.clear();
        Seen::failures = 0;
        failures = new FailureLog();
        engine::NotificationCenter::getInstance()->addObserver(failures, engine::callfuncO(&FailureLog::on),
                                                               JiangHuScene::FIGHT_DATA_FAILED);
        // Fixes the random source at 0.5, which puts each hero's real value in the middle of its
        // bounds: 100 to 200 gives 150.
        JiangHuScene::setRandomSource([] { return 0.5; });
        user->getUserPVEInfo()->loadFromServerData(ints({1, 2, 2, 1, 0, 0}));
        // The first number is the current stamina, so the tests of refused replies expect 96 to
        // remain.
        user->getUserTiliData()->loadFromServerData(ints({96, 164, 360, 200, 3}));
        setFormation({slot(1, 1001, 10004, 100, 200), slot(2, 1002, 10002, 300, 400), slot(3, 1003, 10003, 50, 70)});
        caller = new Caller();
    }
    void TearDown() override {
        // Unregistering must come before the release, otherwise the notification centre could call
        // a destroyed object.
        engine::NotificationCenter::getInstance()->removeAllObservers(failures);
        engine::safeRelease(failures);
        engine::safeRelease(caller);
        // The random source is static and would carry over into later tests.
        JiangHuScene::setRandomSource(nullptr);
        FightTest::TearDown();
    }
    // Tests may call this again to change the line-up; the numbers from SetUp are just the
    // starting formation.
    void setFormation(std::initializer_list<engine::Object*> slots) {
        user->getUserFormationData()->loadAllFromServerData(engine::Array::createWith(slots), 0);
    }
    /// A host on the stage at the given PvE position.
    JiangHuScene* pveHost(std::initializer_list<int> position) {
        // The host is added to the running scene before setData, because type 0 loads the round
        // and builds the fight view within that call; tests look at the result straight away.
        JiangHuScene* host = JiangHuScene::create();
        scene->addChild(host);
        host->setData(0, ints(position));
        return host;
    }
    // A null array gives an empty list, and elements that are not Integers are skipped, so the
    // result can be shorter than the array.
    static std::vector<int> intsOf(engine::Array* a) {
        std::vector<int> out;
        for (std::size_t i = 0; a && i < a->count(); ++i)
            if (auto* n = engine::as<engine::Integer>(a->objectAt(i))) out.push_back(n->getValue());
        return out;
    }
    static std::vector<std::vector<int>> units(engine::Array* side) {
        std::vector<std::vector<int>> out;
        // Index 0 is the player's hero record, so reading starts at 1. The elements from there on
        // must be BattleUnitInfo, as the cast is used unchecked.
        for (std::size_t i = 1; side && i < side->count(); ++i) {
            auto* u = engine::as<BattleUnitInfo>(side->objectAt(i));
            out.push_back({u->getCardId(), u->getRealValue(), u->getAttackLower(), u->getAttackUpper()});
        }
        return out;
    }
    static void post(const char* name, engine::Array* data) { WQEvent::dispatchEvent(WQEvent::create(name, data)); }
    FailureLog* failures = nullptr;
    Caller* caller = nullptr;
};

TEST_F(JiangHuSceneTest, OwnLineUpsCountThreeHeroesOrMergeBelowTheTopTwo) {
    // This host stays off the scene: a line-up needs just the player's formation and the random
    // source.
    JiangHuScene* host = JiangHuScene::create();
    engine::Array* three = host->makeOwnSide(nullptr);
    EXPECT_EQ(engine::as<UserZhuJiaoData>(three->objectAt(0)), user->getUserZhuJiaoData());
    // With three heroes the units keep the order of their positions, although the second is the
    // strongest.
    EXPECT_EQ(units(three),
              (std::vector<std::vector<int>>{{10004, 150, 100, 200}, {10002, 350, 300, 400}, {10003, 60, 50, 70}}))
        << "real value = lower + 0.5 x (upper - lower)";
    // The fifth slot has hero id 0 and must add neither a unit nor a value to the merged one.
    setFormation({slot(1, 1001, 10004, 100, 200), slot(2, 1002, 10002, 300, 400), slot(3, 1003, 10003, 50, 70),
                  slot(4, 1004, 10001, 500, 600), slot(5, 0, 0, 0, 0)});
    engine::Array* four = host->makeOwnSide(nullptr);
    // With four heroes the two highest real values come first, 550 and 350. The other two become
    // one unit with card id -1 and summed figures: 150 + 60 = 210, 100 + 50 = 150 and 200 + 70 =
    // 270.
    EXPECT_EQ(units(four),
              (std::vector<std::vector<int>>{{10001, 550, 500, 600}, {10002, 350, 300, 400}, {-1, 210, 150, 270}}))
        << "an empty slot stands for nobody";
}

TEST_F(JiangHuSceneTest, APveRoundLoadsItsRowsAndShowsItsFigures) {
    // The fourth number of a position is the round and the fifth the wins already scored in it, so
    // this is round 1 with no win yet.
    JiangHuScene* host = pveHost({1, 2, 2, 1, 0});
    EXPECT_EQ(events->count("jianghudatainitOKEvent"), 1);
    // Fatal checks, because the lines after them use the pointers.
    ASSERT_NE(host->currentRound(), nullptr);
    EXPECT_EQ(host->currentRound()->getName(), "Herb Garden I");
    EXPECT_EQ(host->getRoundRows()->size(), 3);
    EXPECT_FLOAT_EQ(host->getRewardMultiple(), 1.0f);
    ASSERT_NE(host->getFightView(), nullptr);
    ASSERT_NE(host->getStateBar(), nullptr);
    ASSERT_NE(host->getBackBar(), nullptr);
    // The enemy side of a normal round: one unit with the round's id.
    auto* enemies = engine::as<engine::Array>(host->getLineups()->objectAt(0));
    // Unlike the player's own side, the enemy side has no hero record in front, so its unit is at
    // index 0.
    ASSERT_EQ(enemies->count(), 1u);
    EXPECT_EQ(engine::as<BattleUnitInfo>(enemies->objectAt(0))->getCardId(), 1);
}

TEST_F(JiangHuSceneTest, APositionWithoutItsRoundRowFightsNothing) {
    // The lock is set beforehand, so finding it free at the end proves that the host released it.
    Record::locked = true;
    // Round 9 has no row in the tables, while the other numbers match the working position of the
    // test above.
    JiangHuScene* host = pveHost({1, 2, 2, 9, 0});
    EXPECT_EQ(host->getFightView(), nullptr);
    EXPECT_EQ(events->count("jianghudatainitOKEvent"), 0);
    EXPECT_EQ(Seen::failures, 1) << "the opener stops waiting";
    EXPECT_FALSE(Record::locked);
}

TEST_F(JiangHuSceneTest, TheEndOfAReplayRunsTheNextFightAndFreesTheLockWhereItShould) {
    struct Case {
        const char* name;
        std::vector<int> start;
        // A function instead of a ready array, so the data is made right before it is posted.
        // Arrays built together with the table could be freed by the pool drain that ends each
        // pass.
        std::function<engine::Array*()> data;
        // True when the fight lock must still be held after the event has been handled.
        bool lockedAfter;
        bool loopGoesOn = true;
    };
    // In the posted data the first number is the result, 1 for won. The row for another fight type
    // differs from the wins in its third number, 2 instead of 0, and the host must ignore it, so
    // the lock stays. A win into a new round also keeps the lock, while a win inside a round, a
    // loss or missing data frees it.
    const Case cases[] = {
        {"no array", {1, 2, 2, 1, 1}, [] { return static_cast<engine::Array*>(nullptr); }, false},
        {"another fight type's end",
         {1, 2, 2, 1, 1},
         [] {
             return ints({1, 0, 2});
         },
         true,
         false},
        {"won into a new round",
         {1, 2, 2, 2, 0},
         [] {
             return ints({1, 0, 0});
         },
         true},
        {"won within the round",
         {1, 2, 2, 1, 1},
         [] {
             return ints({1, 0, 0});
         },
         false},
        {"lost",
         {1, 2, 2, 1, 1},
         [] {
             return ints({0, 0, 0});
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new host, because a handled event puts the host into its loop and later
        // setData calls then behave differently.
        JiangHuScene* host = pveHost({1, 2, 2, 1, 0});
        // The position as the result handlers leave it.
        engine::Array* position = engine::Array::create();
        for (int v : c.start) position->add(engine::Integer::create(v));
        host->setData(0, position);
        Record::locked = true;
        post(JianghuFightUI::FIGHTMOVIEPLAYEND, c.data());
        EXPECT_EQ(Record::locked, c.lockedAfter);
        EXPECT_EQ(intsOf(host->getPositionArray()), c.start);
        if (c.loopGoesOn) {
            // Inside the loop the host keeps its own position whatever it is given.
            host->setData(0, ints({1, 1, 1, 1, 0}));
            EXPECT_EQ(intsOf(host->getPositionArray()), c.start);
        }
        // The host must be gone before the next pass, or it would also react to the event posted
        // there.
        host->removeFromParent();
        engine::drainAutoreleasePool();
    }
}

TEST_F(JiangHuSceneTest, FailedFightDataFreesTheLockTellsTheOpenerAndCallsNoCallback) {
    // Without a connection the request cannot go: the same ending as a refusal.
    JiangHuScene* host = JiangHuScene::create();
    scene->addChild(host);
    Record::locked = true;
    // Type 2 with a callback, so the test can show that the callback stays silent when the data
    // fails.
    host->setData(2, ints({101}), caller, engine::callfuncO(&Caller::onEnd), nullptr);
    EXPECT_EQ(Seen::failures, 1);
    EXPECT_FALSE(Record::locked);
    EXPECT_EQ(Seen::floats, (std::vector<std::string>{TextManager::getInstance()->getTextByTid("tqd_242")}));
    // A refused reply or one without its unit lists ends the same way.
    for (const char* reply : {"[1]", "[0, 2, 1]", "[]"}) {
        SCOPED_TRACE(reply);
        Record::locked = true;
        host->onFightDataHandle(json(reply));
        EXPECT_FALSE(Record::locked);
    }
    // One failure from the request and one from each of the three replies.
    EXPECT_EQ(Seen::failures, 4);
    EXPECT_EQ(events->count("jianghudatainitOKEvent"), 0);
    EXPECT_EQ(caller->calls, 0);
}

TEST_F(JiangHuSceneTest, OtherFightTypesReplayTheKnownResultAndCallBackOnce) {
    // Both sides get the same two units. Types 1 and 3 additionally need the opponent's hero
    // record and base data at the end of the reply.
    const std::string units = "[[10004, 1, 300, [], 250, 350], [10002, 1, 200, [], 150, 250]]";
    const std::string opponent = ", [0, 18, 0, 0, 0, 210, 600], [20002, \"Zhao Yun\", 10004, 1]";
    for (int type = 1; type <= 4; ++type) {
        SCOPED_TRACE(type);
        JiangHuScene* host = JiangHuScene::create();
        scene->addChild(host);
        // The test owns the opener and releases it after the host is removed, since the host calls
        // it when the fight ends.
        Caller* opener = new Caller();
        engine::Object* extra = engine::String::create("extra");
        // The request made here fails for lack of a connection, as in the test above. The host
        // still keeps the type and the callback, so a reply passed in by hand continues from
        // there.
        host->setData(type, ints({type == 1 || type == 3 ? 20002 : 101}), opener, engine::callfuncO(&Caller::onEnd),
                      extra);
        // Odd types are won and even ones lost, so the four passes cover both results.
        const int result = type % 2;
        host->onFightDataHandle(json("[0, " + std::to_string(type) + ", " + std::to_string(result) + ", " + units +
                                     ", " + units + (type == 1 || type == 3 ? opponent : "") + "]"));
        ASSERT_NE(host->getFightView(), nullptr);
        EXPECT_EQ(host->getFightResult(), result);
        Record::locked = true;
        post(JianghuFightUI::FIGHTEVENT, nullptr);
        // The callback comes at the end of the replay, so the clock runs until then, for at most
        // 40 s or 1200 frames.
        EXPECT_TRUE(runUntil([&] { return opener->calls > 0; }, 40));
        // Another second of frames gives a second call the chance to show up before the count is
        // checked.
        advance(1);
        EXPECT_EQ(opener->calls, 1);
        EXPECT_EQ(opener->result, result);
        EXPECT_EQ(opener->extra, extra);
        EXPECT_FALSE(Record::locked);
        host->removeFromParent();
        engine::drainAutoreleasePool();
        opener->release();
    }
}

TEST_F(JiangHuSceneTest, AWinAppliesItsRewardsOnlyWhenTheirFlagIsZero) {
    JiangHuScene* host = pveHost({1, 2, 2, 1, 0});
    // A known amount that differs from the 5250 in the reply, so coins applied by mistake would be
    // seen.
    user->setValue(1, 1000);
    // The 22 is the level the player already has from the base fixture, so this block brings no
    // level up; the next test uses 23 for that.
    const std::string exp =
        "[0, 45, [0, 22, 100, 0, 0, 35, 28, 4400, 60, 0], [90, 164, 360, 200, 3], [14, 28, 1800, 900, 1]]";
    // Reward flag 1: nothing of it, kind -1; the stamina and progress still come.
    host->onFightWinHandle(
        json("[0, [90, 164, 360, 200, 3], [1, 3, [1, 250, 5250, 0], 45, " + exp +
             ", [0, 1701, 1, 0, 0, 0, 5, 10001, 120, 150, 90, 110, 1, 3]], null, [1, 2, 2, 1, 1, 0], 0, null]"));
    EXPECT_EQ(user->getValue(1), 1000);
    EXPECT_EQ(user->getUserCardData()->get_CardInfoByUserCardId(1701), nullptr);
    EXPECT_EQ(user->getUserTiliData()->getCurrent(), 90);
    // The reply carries six numbers for the position and the host keeps the first five.
    EXPECT_EQ(intsOf(host->getPositionArray()), (std::vector<int>{1, 2, 2, 1, 1}));
    EXPECT_EQ(host->getFightResult(), 1);
}

TEST_F(JiangHuSceneTest, AnExtraStaminaRewardKeepsTheWonCardButShowsTheStamina) {
    JiangHuScene* host = pveHost({1, 2, 2, 1, 1});
    user->setValue(1, 1000);
    int changes = 0;
    // A local class cannot use the local variables of the function around it, so the counter is
    // reached through a pointer.
    struct Counter : engine::Object {
        int* n = nullptr;
        void on(engine::Object* e) {
            ++*n;
            if (e) e->release();
        }
    };
    auto* counter = new Counter();
    counter->n = &changes;
    // Registered after the coins are set to 1000, so the one change counted later comes from the
    // reply.
    engine::NotificationCenter::getInstance()->addObserver(counter, engine::callfuncO(&Counter::on), "resChanged");
    const std::string exp =
        "[0, 45, [0, 23, 10, 0, 0, 35, 28, 4700, 60, 0], [90, 164, 360, 200, 3], [14, 28, 1800, 900, 1]]";
    // Flag 0 applies the reward: 1000 coins plus 250 make the stated 1250. The stamina appears
    // twice, 95 at the top and 90 inside the experience block, and the top one must remain in the
    // end.
    host->onFightWinHandle(
        json("[0, [95, 164, 360, 200, 3], [0, 3, [1, 250, 1250, 0], 45, " + exp +
             ", [0, 1701, 1, 0, 0, 0, 5, 10001, 120, 150, 90, 110, 1, 3]], [0, 11, 5], [1, 2, 2, 2, 0, 0], 0, null]"));
    EXPECT_EQ(user->getValue(1), 1250) << "the coins the server states";
    EXPECT_EQ(changes, 1) << "the info bar hears of the coins";
    EXPECT_NE(user->getUserCardData()->get_CardInfoByUserCardId(1701), nullptr) << "the card is the player's";
    EXPECT_EQ(user->getUserTiliData()->getCurrent(), 95);
    EXPECT_TRUE(host->isLevelUp()) << "level 22 to 23";
    EXPECT_EQ(intsOf(host->getPositionArray()), (std::vector<int>{1, 2, 2, 2, 0})) << "the round's kill need won";
    // The counter points to a local variable, so it has to be unregistered before the test
    // returns. The checks above are non-fatal, so this line is reached even when one of them
    // fails.
    engine::NotificationCenter::getInstance()->removeAllObservers(counter);
    counter->release();
}

TEST_F(JiangHuSceneTest, ARefusedReportShowsItsTextKeepsTheStateAndFreesTheLock) {
    // Codes 9 and 10002 share a text, and 77 stands for a code without a text of its own, which
    // falls back to tqd_325.
    const std::pair<int, const char*> cases[] = {{9, "tqd_201"},     {10001, "tqd_323"}, {10002, "tqd_201"},
                                                 {20001, "tqd_324"}, {20002, "tqd_322"}, {77, "tqd_325"}};
    JiangHuScene* host = pveHost({1, 2, 2, 1, 1});
    user->setValue(1, 1000);
    for (const auto& [code, tid] : cases) {
        SCOPED_TRACE(code);
        // Wins and losses have separate handlers but must treat a refusal alike, so each code goes
        // through both.
        for (bool won : {true, false}) {
            // The hook appends to the list, so it is emptied before each reply; otherwise the
            // exact comparison would fail from the second one on.
            Seen::floats.clear();
            Record::locked = true;
            const std::string reply = "[" + std::to_string(code) + "]";
            if (won)
                host->onFightWinHandle(json(reply));
            else
                host->onFightLoseHandle(json(reply));
            EXPECT_EQ(Seen::floats, (std::vector<std::string>{TextManager::getInstance()->getTextByTid(tid)}));
            EXPECT_FALSE(Record::locked);
            // Position, coins and stamina must still be the values from before the reply, whatever
            // the code was.
            EXPECT_EQ(intsOf(host->getPositionArray()), (std::vector<int>{1, 2, 2, 1, 1}));
            EXPECT_EQ(user->getValue(1), 1000);
            EXPECT_EQ(user->getUserTiliData()->getCurrent(), 96);
        }
    }
}

TEST_F(JiangHuSceneTest, ASweepWithNoFightsAppliesNothing) {
    JiangHuScene* host = pveHost({1, 2, 2, 1, 0});
    // The first two replies have a good code but no fights, null in one and an empty list in the
    // other; the last is a refusal. All three are expected to end alike.
    for (const char* reply : {"[0, [80, 164, 360, 200, 3], null, 0, [1, 2, 2, 2, 0, 0], 0, null]",
                              "[0, [80, 164, 360, 200, 3], [], 0, [1, 2, 2, 2, 0, 0], 0, null]", "[3]"}) {
        SCOPED_TRACE(reply);
        Seen::floats.clear();
        Record::locked = true;
        host->onAuto_yijibishFightWinHandle(json(reply));
        EXPECT_EQ(Seen::floats, (std::vector<std::string>{TextManager::getInstance()->getTextByTid("tqd_325")}));
        EXPECT_FALSE(Record::locked);
        // The replies offer 80 stamina and a move to round 2, so the unchanged 96 and the old
        // position show that nothing was taken over.
        EXPECT_EQ(user->getUserTiliData()->getCurrent(), 96);
        EXPECT_EQ(intsOf(host->getPositionArray()), (std::vector<int>{1, 2, 2, 1, 0}));
    }
}

TEST_F(JiangHuSceneTest, ASweepAdvancesByItsFightsAndWritesALinePerFight) {
    JiangHuScene* host = pveHost({1, 2, 2, 1, 1});
    const std::string exp =
        "[0, 45, [0, 22, 100, 0, 0, 35, 28, 4400, 60, 0], [90, 164, 360, 200, 3], [14, 28, 1800, 900, 1]]";
    // One fight of the sweep: reward flag 0, 250 coins, 45 experience and null in place of a card.
    const std::string fight = "[0, 0, [1, 250, 1250, 0], 45, " + exp + ", null]";
    // The middle entry is [1], a fight without a reward; it still counts as a fight and gets a
    // line.
    host->onAuto_yijibishFightWinHandle(
        json("[0, [90, 164, 360, 200, 3], [" + fight + ", [1], " + fight + "], 0, [1, 2, 2, 2, 0, 0], 0, null]"));
    // The sweep starts with one win of the two needed, so it clears the round. The wins beyond
    // that are not carried over: the next round starts at 0, as the reply states.
    EXPECT_EQ(intsOf(host->getPositionArray()), (std::vector<int>{1, 2, 2, 2, 0})) << "3 fights at 1 of 2";
    ASSERT_NE(host->getSweepLines(), nullptr);
    ASSERT_EQ(host->getSweepLines()->count(), 3u);
    TextManager* t = TextManager::getInstance();
    // A line joins the coin text, the coins, a comma, the experience text and the experience, here
    // with 250 and 45.
    EXPECT_EQ(ArrayFactory::getChar(host->getSweepLines(), 0),
              t->getTextByTid("tqd_326") + "250," + t->getTextByTid("tqd_327") + "45");
    // The empty line keeps its place, so the index of a line is also the index of its fight.
    EXPECT_EQ(ArrayFactory::getChar(host->getSweepLines(), 1), "") << "a fight without its reward";
}

}  // namespace
