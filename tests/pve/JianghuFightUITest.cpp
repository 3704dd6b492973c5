/*
 * Plays finished fights through the view and checks where each replay ends. A stub panel hub takes
 * the place of the real dialogs: its hooks store the texts, modes and button actions that the view
 * hands over, so a test can press a button later by calling the stored action. The fixture builds
 * a view, loads the line-ups and lets the figures move in; the replay may start only after that.
 * Results come back by several routes: posted events, the opener's callback, the hub's stored
 * values and the fight lock. One test checks how the enemy row is filled, the other runs a table
 * of fight kinds through the whole sequence.
 */
#include "pve/JianghuFightUI.h"

#include "engine/event/Clock.h"
#include "pve/CharacterUI.h"
#include "pve/FightFixture.h"
#include "pve/FightServices.h"
#include "ui/ProgressBar.h"

namespace {

using fight_test::FightTest;
using fight_test::ints;
using Unit = std::array<int, 4>;  // card id, real value, lower, upper
using fight_test::Record;

/// What the view asked of the panel hub.
struct Hub {
    // These members are static, so the hooks can write to them without capturing anything. They
    // outlive a single view, so each test and each table row has to clear them.
    static inline std::string loseText;
    static inline FightServices::Action attack;
    static inline FightServices::Action right;
    // -1 means that no reward panel was asked for. The wait loop of the replay test relies on
    // this, as it takes a value of 0 or more for an ending.
    static inline int rewardMode = -1;
    static inline int cardDetails = 0;
    static inline int reports = 0;
    static void clear() {
        loseText.clear();
        attack = right = {};
        rewardMode = -1;
        cardDetails = reports = 0;
    }
    // Clears first, so that values left by an earlier test cannot pass for an answer in this one.
    static void install() {
        clear();
        FightServices::Hooks hooks;
        // Keeps the first action only, the one the test presses to attack again. It returns no
        // layer, so no popup covers the scene and the view has to cope with a null result.
        hooks.showLoseDialog = [](const std::string& text, const FightServices::Action& a,
                                  const FightServices::Action&) -> WQLayer* {
            loseText = text;
            attack = a;
            return nullptr;
        };
        hooks.showBossCardReward = [](int mode, int, int, int, const std::string&, const FightServices::Action&,
                                      const FightServices::Action& r, WQLayer*) -> WQLayer* {
            rewardMode = mode;
            right = r;
            return nullptr;
        };
        // Calls the ok action at once, as if the player had closed the detail panel. A replay that
        // waits for this panel would otherwise never go on.
        hooks.showCardDetail = [](engine::Object*, const FightServices::Action& ok) {
            ++cardDetails;
            (ok.target->*ok.selector)(nullptr);
        };
        hooks.showZhanbao = [](int, int, engine::Array*, WQLayer*) { ++reports; };
        FightServices::install(hooks);
    }
};

class Opener : public engine::Object {
public:
    void onEnd(engine::Object* /*result*/) { ++calls; }
    int calls = 0;
};

// Builds the eleven-entry result, which is read by position: `won` is at index 3 and the sweep
// flag at index 10. The other entries are the same for all cases, so only these two can make the
// outcomes differ.
engine::Array* result(int won, bool sweep = false) {
    return engine::Array::createWith(
        {engine::Bool::create(false), engine::Bool::create(false), engine::Bool::create(false),
         engine::Integer::create(won), engine::Integer::create(0), engine::Integer::create(0),
         engine::Integer::create(-1), engine::Integer::create(150), engine::Integer::create(25),
         engine::Integer::create(0), engine::Bool::create(sweep)});
}

class JianghuFightUITest : public FightTest {
protected:
    void SetUp() override {
        FightTest::SetUp();
        Hub::install();
    }
    // Puts empty hooks in place before the base class tears down, so nothing that runs later
    // writes into the hub's statics.
    void TearDown() override {
        FightServices::install({});
        FightTest::TearDown();
    }
    // Sets the round id and count and adds the view to the scene before the load starts. `row` is
    // null for types other than 0. The scene keeps the view, so callers remove it when they are
    // done.
    JianghuFightUI* load(SysRoundInfo* row, int type, int progress, engine::Array* lineups) {
        JianghuFightUI* view = JianghuFightUI::create(row, type);
        view->setRoundId(2);
        view->setRoundCount(3);
        scene->addChild(view);
        view->startLoad(type == 0 ? "fight_bg_1" : "cg_1", progress, lineups);
        return view;
    }
    /// Moves every figure in and waits until the fight may start.
    bool moveIn(JianghuFightUI* view) {
        // The lock is set by hand so that its release can serve as a signal. The wait ends when
        // the view frees the lock or posts "fightEvent"; if neither happens within the limit of
        // 10, the result is false and the caller's assert stops the test.
        Record::locked = true;
        view->startAllMoveInStage();
        return runUntil([&] { return !Record::locked || events->count("fightEvent") > 0; }, 10);
    }
};

// The row has four figures in both passes. With units = 3 the defence holds the hero, two cards
// and the merged unit, which fills it. With units = 2 the hero and two cards take places 0 to 2,
// and a filler takes place 3.
TEST_F(JianghuFightUITest, ArenaLineUpsFillTheRowWithTheMergedUnitAndFillers) {
    UserZhuJiaoData* hero = UserZhuJiaoData::create();
    hero->loadFromServerData(ints({0, 30, 0, 0, 0, 200, 900}));
    UserBaseData* base = UserBaseData::create();
    base->loadPacket(engine::Array::createWith(
        {engine::Integer::create(20002), engine::String::create("Zhao Yun"), engine::Integer::create(10002)}));
    for (int units : {3, 2}) {
        engine::Array* defence = engine::Array::createWith({hero, unit(10002, 500), unit(10003, 400)});
        // The id -1 marks the merged unit. It has no card of its own, so the checks below expect
        // the shared name "Companions" and the picture numbered 99999.
        if (units == 3) defence->add(unit(-1, 700));
        engine::Array* lineups = engine::Array::createWith(
            {engine::Array::createWith({hero, base, defence}), ownSide({unit(10001, 300, 200, 400)})});
        JianghuFightUI* view = load(nullptr, 1, 0, lineups);
        ASSERT_EQ(view->getEnemyFigures()->count(), 4u) << units;
        CharacterUI* first = view->enemyFigure(0);
        // The name comes from the opponent's base data, not from a card: the second figure is
        // built from card 10002 and is called "Su Qinghan", although both share that picture
        // number.
        EXPECT_EQ(first->getName(), "Zhao Yun");
        EXPECT_EQ(first->getPicture(), "icon/hero/hero_a_10002.png");
        EXPECT_EQ(first->getCurBossTili(), 900) << "the opponent's defence";
        EXPECT_EQ(view->enemyFigure(1)->getName(), "Su Qinghan");
        if (units == 3) {
            EXPECT_EQ(view->enemyFigure(3)->getName(), "Companions");
            EXPECT_EQ(view->enemyFigure(3)->getPicture(), "icon/hero/hero_a_99999.png");
        } else {
            EXPECT_FALSE(view->enemyFigure(2)->isPlaceholder());
            EXPECT_TRUE(view->enemyFigure(3)->isPlaceholder()) << "one filler";
            EXPECT_EQ(view->enemyFigure(3)->getPicture(), "");
            EXPECT_EQ(view->enemyFigure(3)->getName(), "");
        }
        EXPECT_EQ(view->ownFigure(0)->getName(), "Lin Feng");
        EXPECT_EQ(view->ownFigure(0)->getPicture(), "icon/hero/hero_a_10004.png");
        view->removeFromParentAndCleanup(true);
    }
    // The log is not cleared between the passes, so 2 stands for one event per loaded view.
    EXPECT_EQ(events->count("jianghudatainitOKEvent"), 2);
}

TEST_F(JianghuFightUITest, EveryReplayEndsWhereItShouldAndFreesTheLock) {
    struct Case {
        const char* name;
        // `type` picks the kind of fight, and `roundType` matters only when `type` is 0, because
        // the other kinds get no round row. `progress` is the state after the fight: a win with 0
        // has cleared the round.
        int type, roundType, progress, won;
        bool sweep, rewardShown;
        std::vector<Unit> own;
        std::vector<Unit> enemies;
        int playEnds, callbacks;
        std::string lose;
        int rewardMode;
        // The expected bar of the first enemy. At progress 2 of 3 one third is left, and 334 is a
        // third of 1000 rounded up. At progress 0 the round is cleared, so the bar is 0 and the
        // figure counts as dead.
        int groupBar;  // -1: not checked
    };
    const Case cases[] = {
        {"normal win at progress 2 of 3",
         0,
         0,
         2,
         1,
         false,
         false,
         {Unit{10001, 300, 200, 400}},
         {Unit{2, 0, 0, 0}},
         1,
         0,
         "",
         -1,
         334},
        {"normal win clearing the round, chest",
         0,
         0,
         0,
         1,
         false,
         true,
         {Unit{10002, 300, 0, 0}},
         {Unit{2, 0, 0, 0}},
         1,
         0,
         "",
         -1,
         0},
        {"normal win clearing the round, coins", 0, 0, 0, 1, false, false, {}, {Unit{2, 0, 0, 0}}, 1, 0, "", -1, 0},
        {"sweep", 0, 0, 1, 1, true, false, {Unit{10001, 300, 0, 0}}, {Unit{2, 0, 0, 0}}, 0, 1, "", -1, -1},
        {"unknown effect type", 0, 0, 1, 1, false, false, {Unit{99, 300, 0, 0}}, {Unit{2, 0, 0, 0}}, 1, 0, "", -1, -1},
        {"special round lost",
         0,
         1,
         0,
         0,
         false,
         false,
         {Unit{10001, 100, 50, 200}},
         {Unit{10002, 300, 0, 0}, Unit{10003, 400, 0, 0}},
         0,
         0,
         "Ferry Landing",
         -1,
         -1},
        {"special round won",
         0,
         1,
         0,
         1,
         false,
         false,
         {Unit{10001, 500, 0, 0}},
         {Unit{10002, 300, 0, 0}, Unit{10003, 400, 0, 0}},
         0,
         0,
         "",
         4,
         -1},
        {"tower boss", 2, 0, 0, 1, false, false, {Unit{10001, 500, 0, 0}}, {Unit{10002, 300, 0, 0}}, 0, 1, "", -1, -1},
    };
    // Hub, record and event log are emptied for each row, so every count below belongs to one
    // case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hub::clear();
        Record::clear();
        events->names.clear();
        // The test owns this reference. It is released as the last step, after the view has gone
        // and the pool is drained, because the view was given a callback to it.
        auto* opener = new Opener();
        engine::Array* enemies = engine::Array::create();
        for (const Unit& e : c.enemies) enemies->add(unit(e[0], e[1], e[2], e[3]));
        engine::Array* own = ownSide({});
        for (const Unit& o : c.own) own->add(unit(o[0], o[1], o[2], o[3]));
        SysRoundInfo* row = c.type == 0 ? round(c.roundType, 3) : nullptr;
        JianghuFightUI* view = load(row, c.type, c.progress, engine::Array::createWith({enemies, own}));
        ASSERT_TRUE(moveIn(view));
        // Read after the move-in, so that only the replay is timed.
        const double start = engine::Director::getInstance()->getClock()->now();
        // The move-in may have freed the lock, so it is taken again. Only then does a free lock
        // after a lost fight show that the replay itself let go.
        Record::locked = true;
        view->playFightMovie(c.rewardShown, c.progress, result(c.won, c.sweep), opener,
                             engine::callfuncO(&Opener::onEnd));
        // There are four ways to end: the event, the opener's callback, the lost popup and the
        // reward panel. Waiting for just one would time out in the cases that end in another way.
        ASSERT_TRUE(runUntil([&] {
            return events->count("fightMoviePlayEnd") > 0 || opener->calls > 0 || !Hub::loseText.empty() ||
                   Hub::rewardMode >= 0;
        }));
        // Without a dialog hub the reward float of a normal round is skipped: count it in.
        const double seconds = engine::Director::getInstance()->getClock()->now() - start +
                               (c.type == 0 && c.roundType == 0 ? JianghuFightUI::kRewardSeconds : 0);
        // The sweep is left out because it reports through the opener and posts no
        // "fightMoviePlayEnd".
        if (c.type == 0 && c.roundType == 0 && !c.sweep) {
            EXPECT_GE(seconds, 2.0);
            EXPECT_LE(seconds, 4.0);
        }
        EXPECT_EQ(events->count("fightMoviePlayEnd"), c.playEnds);
        EXPECT_EQ(opener->calls, c.callbacks);
        EXPECT_EQ(Hub::loseText, c.lose);
        EXPECT_EQ(Hub::rewardMode, c.rewardMode);
        if (c.groupBar >= 0) {
            EXPECT_EQ(view->enemyFigure(0)->getCurBossTili(), c.groupBar);
            EXPECT_EQ(view->enemyFigure(0)->isDead(), c.groupBar == 0);
        }
        if (!c.lose.empty()) {
            EXPECT_FALSE(Record::locked) << "the popup is the player's";
            EXPECT_TRUE(view->enemyFigure(view->getEnemyData()->count() - 1)->getCurBossTili() > 0)
                << "on a loss an enemy stands";
            // Attack again: the same enemies come back, and the speech frees the lock.
            (Hub::attack.target->*Hub::attack.selector)(nullptr);
            // Checked before the clock moves on: the press itself has to take the lock, or a
            // second tap could slip in before the figures are back.
            EXPECT_TRUE(Record::locked);
            ASSERT_TRUE(runUntil([&] { return !Record::locked; }, 10));
            EXPECT_EQ(view->getEnemyData()->count(), 2u);
            for (int i = 0; i < 2; ++i) EXPECT_FALSE(view->enemyFigure(i)->isDead());
            // 300 is the first enemy's value from the table, so the new attempt starts with full
            // bars and not with those left by the lost replay.
            EXPECT_EQ(view->enemyFigure(0)->getCurBossTili(), 300);
        }
        if (c.rewardMode >= 0) {
            for (int i = 0; i < 2; ++i) EXPECT_TRUE(view->enemyFigure(i)->isDead()) << "a win fells them";
            (Hub::right.target->*Hub::right.selector)(nullptr);
            // The table expects 0 of these events for this case, since the replay holds the end
            // back while the reward panel is open. Pressing the panel's action raises the count to
            // 1.
            EXPECT_EQ(events->count("fightMoviePlayEnd"), 1);
        }
        EXPECT_FALSE(view->isReplaying());
        view->removeFromParentAndCleanup(true);
        engine::drainAutoreleasePool();
        opener->release();
    }
}

}  // namespace
