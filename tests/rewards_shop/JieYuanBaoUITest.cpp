/*
 * Exercises a timed catching game from its opening to its last callback: preparing the drops, the
 * fifty-second run, the settlement call and the result screen. The fixture seeds the game's random
 * source, enters a sample world and has the host open the game, with an opener object counting
 * what comes back. Tests then either let frames run, so that the game's own clock works, or call
 * handlers such as tick, checkCatch and onBalance directly to reach an exact moment. The random
 * source is shared by the whole class, so it is set before a game opens and taken out again in
 * TearDown. The last tests look at the pictures and labels themselves.
 */
#include <cmath>
#include <string>
#include <vector>

#include "ShopFixture.h"
#include "core/DesignSize.h"
#include "core/Render.h"
#include "core/events/ResChangeEvent.h"
#include "data/UserJieYuanBaoDiaoLuoInfo.h"
#include "data/UserResData.h"
#include "engine/event/NotificationCenter.h"
#include "engine/fx/Armature.h"
#include "engine/fx/Bone.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "net/CTimedRpcContainer.h"
#include "rewards_shop/JieYuanBaoUI.h"
#include "ui/ResLoader.h"
#include "ui/TextFieldManager.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {

using shop_testing::ShopTest;

/// A random source that plays back `values` (the last one over and over).
JieYuanBaoUI::Random playback(std::vector<double> values) {
    // The position lives behind a shared pointer, so copies of the returned function carry on from
    // one common place instead of each starting again. `values` must hold at least one entry,
    // since the index is capped at size() - 1.
    auto at = std::make_shared<std::size_t>(0);
    return [values = std::move(values), at] {
        const double r = values[std::min(*at, values.size() - 1)];
        ++*at;
        return r;
    };
}

/// Counts the opener's callbacks and the "resChanged" posts.
class Opener : public engine::Object {
public:
    void onClosed(engine::Object*) { ++closed; }
    // Counts the post and gives up the reference that comes with the event, so an observer like
    // this one must release exactly once.
    void onResChanged(engine::Object* event) {
        ++resChanged;
        engine::safeRelease(event);
    }
    int closed = 0, resChanged = 0;
};

/// 40 coins, 24 ingots and 5 bombs, as the sample world's table.
const char* kRows =
    "[[1, 1, 50, 40, \"jyb_tongqian\", 300, 30, 10], [2, 2, 2, 24, \"jyb_yuanbao\", 340, 35, 30],"
    " [3, 35, 0, 5, \"jyb_zhadan\", 260, 25, -50]]";

// Each test gets a host and an opener, but no open game: a test opens one itself, through
// running() or showJieYuanBao(). The fixture owns one reference to the opener, from its creation
// in SetUp to its release in TearDown.
class JieYuanBaoUITest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        // Seeded before anything is opened, so shuffles and jitters in a test that sets no
        // sequence of its own always draw 0.5.
        JieYuanBaoUI::setRandom(playback({0.5}));
        enterSampleGame();
        host = dynamic_cast<MainLiteApp*>(Global::render->getMainLiteApp());
        // A failed assertion leaves SetUp here, before the opener exists, and TearDown still runs;
        // that is why TearDown tests host before using it.
        ASSERT_NE(host, nullptr);
        opener = new Opener();
        engine::NotificationCenter::getInstance()->addObserver(opener, engine::callfuncO(&Opener::onResChanged),
                                                               ResChangeEvent::RES_CHANGED);
    }
    void TearDown() override {
        // The game was given the opener as its callback target, so it is closed while the opener
        // still exists; the observer is then unregistered before the last reference goes.
        if (host) host->hideJieYuanBao();
        engine::NotificationCenter::getInstance()->removeAllObservers(opener);
        engine::safeRelease(opener);
        JieYuanBaoUI::setRandom(nullptr);
        ShopTest::TearDown();
    }
    /// A game opened and started, running.
    JieYuanBaoUI* running(const char* rows = kRows) {
        // Goes through Start and the countdown by calling their handlers, so no frame passes and
        // no drop has been released when the game is handed over. Returns null if a state is not
        // the expected one, so callers assert on the result first.
        host->showJieYuanBao(json(rows), opener, engine::callfuncO(&Opener::onClosed));
        JieYuanBaoUI* game = host->getGame();
        if (!game || game->getState() != JieYuanBaoUI::State::Start) return nullptr;
        game->onStart(nullptr);
        game->onCountdownEnd(nullptr);
        return game->getState() == JieYuanBaoUI::State::Running ? game : nullptr;
    }
    // Builds one drop record without a table row. Type 35 is the bomb, worth -50 points; other
    // types score 10. The amount, set through setInt1 and read back by getAmount, is 50 for type 1
    // and 2 for the rest.
    static UserJieYuanBaoDiaoLuoInfo* drop(int type, float fall, float decrease = 0) {
        UserJieYuanBaoDiaoLuoInfo* d = UserJieYuanBaoDiaoLuoInfo::create();
        d->setInt0(type);
        d->setInt1(type == 1 ? 50 : 2);
        d->setText(type == 35 ? "jyb_zhadan" : "jyb_tongqian");
        d->setScoreChange(type == 35 ? -50 : 10);
        d->setFallTime(fall);
        d->setFallTimeDecrease(decrease);
        return d;
    }
    /// A drop held still at as3 (x, y).
    static DiaoLuoUI* placed(JieYuanBaoUI* game, UserJieYuanBaoDiaoLuoInfo* d, float x, float y) {
        // The release puts the drop in the falling list and starts its fall. The fall is stopped
        // before y is set, or the next frame would move the drop off the place under test.
        DiaoLuoUI* falling = game->releaseDrop(d, x);
        falling->stopAllActions();
        falling->setyas3(y);
        return falling;
    }
    MainLiteApp* host = nullptr;
    Opener* opener = nullptr;
};

// --- preparation ---------------------------------------------------------------------------------

TEST_F(JieYuanBaoUITest, TheShuffleNeverTakesTheLastWhileMoreAreLeft) {
    // The expected orders fit an index of floor(r * (left - 1)). With r 0.99 and three left,
    // floor(1.98) = 1 takes 2; with 1 and 3 left, floor(0.99) = 0 takes 1; 3 comes last. With r
    // 0.5 the first index is exactly 1, which gives the same order.
    struct Case {
        double r;
        std::vector<int> order;
    };
    for (const Case& c : {Case{0.0, {1, 2, 3}}, Case{0.99, {2, 1, 3}}, Case{0.5, {2, 1, 3}}}) {
        SCOPED_TRACE(c.r);
        JieYuanBaoUI::setRandom(playback({c.r}));
        engine::Array* from = engine::Array::create();
        engine::Array* to = engine::Array::create();
        for (int i = 1; i <= 3; ++i) {
            from->add(drop(1, 3));
            // The amount serves as a label here, so that the order can be read from the target
            // array.
            engine::as<UserJieYuanBaoDiaoLuoInfo>(from->objectAt(from->count() - 1))->setInt1(i);
        }
        JieYuanBaoUI::shuffleInto(from, to);
        ASSERT_EQ(to->count(), 3u);
        // The shuffle moves the records: the source must end up empty.
        EXPECT_EQ(from->count(), 0u);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(engine::as<UserJieYuanBaoDiaoLuoInfo>(to->objectAt(i))->getAmount(), c.order[i]) << i;
    }
}

// Each bomb reads two random numbers, first the size of its jitter and then its direction. A count
// of zero or below gives an empty list, so the step is never worked out from it.
TEST_F(JieYuanBaoUITest, BombsAreDueWithinTheirJitterAndNoBombsMeanNoSchedule) {
    EXPECT_TRUE(JieYuanBaoUI::bombTimes(0).empty());
    EXPECT_TRUE(JieYuanBaoUI::bombTimes(-2).empty());
    // Five bombs: step 10000, base 5000, jitter range 3000; r1 0.5 with r2 0.2 takes 1500 off.
    JieYuanBaoUI::setRandom(playback({0.5, 0.2, 0.5, 0.9, 0.999, 0.5}));
    const std::vector<int> times = JieYuanBaoUI::bombTimes(5);
    ASSERT_EQ(times.size(), 5u);
    EXPECT_EQ(times[0], 5000 - 1500);
    // The second pair is 0.5 and 0.9: the same 1500, but the high second number adds it, giving
    // 16500.
    EXPECT_EQ(times[1], 15000 + 1500);
    EXPECT_EQ(times[2], 25000 - 2997) << "r2 0.5 goes down";
    // The sequence is used up after three bombs, so the last two read 0.5 twice and land at 33500
    // and 43500. As a random number stays below 1, a whole-number jitter cannot pass 2999.
    for (int i = 0; i < 5; ++i) EXPECT_LE(std::abs(times[static_cast<std::size_t>(i)] - (5000 + i * 10000)), 2999);
}

// A burst is thirty drops 333 apart, so its last comes at 29 * 333 = 9657. The next burst starts
// 100 after the drop before it, and the same step would end it at 9757 + 9657 = 19414, under the
// 19500 checked here.
TEST_F(JieYuanBaoUITest, SixtyDropsComeInTwoBurstsAndSeventyPutTenBetween) {
    const std::vector<int> sixty = JieYuanBaoUI::dropTimes(60);
    ASSERT_EQ(sixty.size(), 60u);
    for (int t : sixty) EXPECT_LT(t, 19500);
    EXPECT_EQ(sixty[29], 9657);
    EXPECT_EQ(sixty[30], 9757);
    const std::vector<int> seventy = JieYuanBaoUI::dropTimes(70);
    ASSERT_EQ(seventy.size(), 70u);
    // Drops beyond the sixty of the two bursts share the stretch between them: ten drops at steps
    // of 3000 run from 10000 to 37000, and the second burst follows 100 later.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(seventy[30 + static_cast<std::size_t>(i)], 10000 + i * 3000);
    EXPECT_EQ(seventy[40], 37000 + 100);
}

TEST_F(JieYuanBaoUITest, AGameWithoutBombsOrWithFewDropsReleasesOnlyWhatItHas) {
    JieYuanBaoUI* game = running("[[1, 1, 10, 3, \"jyb_tongqian\", 300, 30, 5]]");
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->getBombSchedule().empty());
    EXPECT_EQ(game->getDrops()->count(), 3u);
    EXPECT_EQ(game->getDropSchedule().size(), 60u) << "the schedule keeps its two bursts";
    // Ticking by hand runs no frames, so released drops do not move and all three can still be
    // counted in the falling list. The release must stop at the third drop although the schedule
    // has times left.
    for (int t = 0; t < 200; ++t) game->tick(0);
    EXPECT_EQ(game->getFalling()->count(), 3u);
}

// --- running -----------------------------------------------------------------------------------

TEST_F(JieYuanBaoUITest, TheGameEndsOnceAtFiftySecondsAndSettlesWithTheServer) {
    JieYuanBaoUI* game = running();
    ASSERT_NE(game, nullptr);
    game->getTouchBg()->steerTo(-500);  // out of the way: nothing is caught
    // A frame is 1/30 s. After 49 s the game must still run; the two further seconds carry it past
    // its end at 50 s.
    frames(30 * 49);
    EXPECT_EQ(game->getState(), JieYuanBaoUI::State::Running);
    frames(30 * 2);
    // The check is for not running, as the server's answer may already have moved the game on from
    // settling.
    EXPECT_NE(game->getState(), JieYuanBaoUI::State::Running);
    EXPECT_EQ(game->getTickCount(), JieYuanBaoUI::kTicks);
    EXPECT_EQ(game->getInfo()->getShengYuShiJian(), 0);
    EXPECT_EQ(game->getSettlements(), 1);
    ASSERT_TRUE(runUntil([&] { return game->getState() == JieYuanBaoUI::State::Result; }));
    // With nothing caught, the three figures sent are zero.
    EXPECT_EQ(sent("QIANGYUANBAO.QIANGYUANBAOBALANCE"), (std::vector<std::string>{"[0,0,0]"}));
    EXPECT_EQ(opener->resChanged, 1);
    // The popup's OK closes the game and calls the opener back once.
    game->getResult()->onOk(nullptr, 0);
    EXPECT_EQ(host->getGame(), nullptr);
    EXPECT_EQ(opener->closed, 1);
}

TEST_F(JieYuanBaoUITest, ADropReleasedAfterASpeedUpFallsFasterAndFallingOnesKeepTheirs) {
    JieYuanBaoUI* game = running();
    ASSERT_NE(game, nullptr);
    // Taken from the game's own list, because a speed-up changes the records held there; a record
    // made by drop() would not be reached.
    auto* d = engine::as<UserJieYuanBaoDiaoLuoInfo>(game->getDrops()->objectAt(0));
    ASSERT_NE(d, nullptr);
    d->setFallTime(0.5f);
    d->setFallTimeDecrease(0.3f);
    DiaoLuoUI* first = game->releaseDrop(d, 100);
    // The fall time goes from 0.5 to 0.2 in the record. The first drop took its time when it was
    // released and keeps 0.5. A second speed-up would give -0.1, so the floor of 0.1 applies.
    game->speedUp(0);
    EXPECT_FLOAT_EQ(first->getFallSeconds(), 0.5f);
    EXPECT_FLOAT_EQ(game->releaseDrop(d, 200)->getFallSeconds(), 0.2f);
    game->speedUp(0);
    EXPECT_FLOAT_EQ(d->getFallTime(), 0.1f) << "a speed-up leaves fall times at 0.1 s at least";
    for (engine::Object* own : *game->getDrops())
        EXPECT_GE(engine::as<UserJieYuanBaoDiaoLuoInfo>(own)->getFallTime(), 0.1f);
}

// A drop counts as caught when its box meets the boat's rectangle, touching edges included. The
// rectangle spans x 220 to 420 and y 740 to 820. At y 716 the coin's lower edge is 716 + 24 = 740
// and it is taken; at 715 it ends at 739 and is missed. A hidden drop is left alone even inside
// the rectangle.
TEST_F(JieYuanBaoUITest, TheCatchRectangleTakesVisibleDropsThatMeetIt) {
    JieYuanBaoUI* game = running();
    ASSERT_NE(game, nullptr);
    const engine::Rect area = game->getCatchRect();
    EXPECT_EQ(area, (engine::Rect{220, 740, 200, 80}));
    struct Case {
        const char* what;
        float x, y;
        bool visible, caught;
    };
    // The coin's picture is 48 x 48: its box reaches 24 around its position.
    const Case cases[] = {
        {"inside", 320, 780, true, true},    {"top edge", 320, 716, true, true},
        {"left edge", 196, 780, true, true}, {"above", 320, 715, true, false},
        {"beside", 160, 780, true, false},   {"hidden past the boat", 320, 790, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The count is read afresh in each case, as earlier catches have added their 50 coins to
        // the same game.
        const int coins = game->getInfo()->getTongQian();
        DiaoLuoUI* falling = placed(game, drop(1, 3), c.x, c.y);
        falling->setVisible(c.visible);
        game->checkCatch(0);
        EXPECT_EQ(game->getFalling()->contains(falling), !c.caught);
        EXPECT_EQ(game->getInfo()->getTongQian(), coins + (c.caught ? 50 : 0));
        // A missed drop stays in the falling list, so it is taken out of both list and scene; the
        // next case then checks its own drop alone.
        if (!c.caught) {
            game->getFalling()->remove(falling);
            falling->removeFromParentAndCleanup(true);
        }
    }
}

TEST_F(JieYuanBaoUITest, TheScoreStaysAtZeroOrAboveAndLivesGoDown) {
    JieYuanBaoUI* game = running();
    ASSERT_NE(game, nullptr);
    // A bomb takes 50 from a score of 0, which must stay at 0 and not turn negative. One of three
    // lives goes, so the game runs on.
    placed(game, drop(35, 3), 320, 780);
    game->checkCatch(0);
    EXPECT_EQ(game->getInfo()->getJiFen(), 0);
    EXPECT_EQ(game->getInfo()->getShengMing(), 2);
    EXPECT_EQ(game->getState(), JieYuanBaoUI::State::Running);
}

TEST_F(JieYuanBaoUITest, TheThirdBombAndTheLastTickInOneFrameSettleOnce) {
    JieYuanBaoUI* game = running();
    ASSERT_NE(game, nullptr);
    game->getTouchBg()->steerTo(-500);
    // Stops one tick short of the end, so that both ways of ending are still open. The boat stands
    // aside while these ticks release the scheduled drops.
    for (int t = 0; t < JieYuanBaoUI::kTicks - 1; ++t) game->tick(0);
    game->getTouchBg()->steerTo(320);
    // The coin is placed after the bombs: the third bomb ends the game and empties the falling
    // list while checkCatch is still walking it, with the coin still to come.
    for (UserJieYuanBaoDiaoLuoInfo* d : {drop(35, 3), drop(35, 3), drop(35, 3), drop(1, 3)}) placed(game, d, 320, 780);
    game->checkCatch(0);  // three bombs in one walk end the game
    game->tick(0);        // and so would the last tick
    // Whichever end comes first settles; the tick that follows must find the game over and do
    // nothing more.
    EXPECT_EQ(game->getSettlements(), 1);
    EXPECT_EQ(game->getFalling()->count(), 0u);
    ASSERT_TRUE(answered("QIANGYUANBAO.QIANGYUANBAOBALANCE"));
    EXPECT_EQ(sent("QIANGYUANBAO.QIANGYUANBAOBALANCE").size(), 1u);
}

// --- settlement ------------------------------------------------------------------------------------

TEST_F(JieYuanBaoUITest, SettlementRepliesEndInThePopupOrInOneAbnormalClose) {
    struct Case {
        const char* reply;  // null: the call times out
        bool popup;
    };
    // The popup needs a code of 0 or 200001 together with at least two resource values. The others
    // fail on one point each: another code, no code, no values, one value too few, or no reply at
    // all.
    const Case cases[] = {
        {"[0, [61000, 990, 3]]", true},
        {"[200001, [61000, 990]]", true},
        {"[5]", false},
        {"[]", false},
        {"[0]", false},
        {"[0, [61000]]", false},
        {nullptr, false},
    };
    // Counts the balance calls over the whole loop, because the wait at the end of each case is
    // for that many answers.
    std::size_t settled = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply ? c.reply : "time-out");
        ++settled;
        opener->closed = opener->resChanged = 0;
        JieYuanBaoUI* game = running();
        ASSERT_NE(game, nullptr);
        game->endGame();
        ASSERT_EQ(game->getState(), JieYuanBaoUI::State::Settling);
        // Closing takes the game out of the host, which could free it; the guard keeps it alive so
        // that its state can still be read.
        engine::RetainGuard keep(game);
        // The reply is handed in directly, before the real answer to endGame's call is waited for.
        if (c.reply)
            game->onBalance(json(c.reply));
        else {
            // As the time-out hands it: one reference for the observer.
            engine::String* command = engine::String::create("QIANGYUANBAO.QIANGYUANBAOBALANCE");
            command->retain();
            game->onTimeout(command);
        }
        if (c.popup) {
            EXPECT_EQ(game->getState(), JieYuanBaoUI::State::Result);
            EXPECT_NE(game->getResult(), nullptr);
            EXPECT_EQ(user()->getUserResData()->getResValue(1), 61000);
            EXPECT_EQ(user()->getUserResData()->getResValue(2), 990);
            EXPECT_EQ(opener->resChanged, 1);
            // While the popup is up the opener has not been called back; that happens when the
            // popup is left.
            EXPECT_EQ(opener->closed, 0);
            engine::NotificationCenter::getInstance()->postNotification(jieyuanbao::JiangLiUI::TUICHU);
        } else {
            EXPECT_EQ(game->getState(), JieYuanBaoUI::State::Closed);
            EXPECT_TRUE(floated(text("tqd_269")));
            EXPECT_EQ(opener->resChanged, 0);
        }
        EXPECT_EQ(host->getGame(), nullptr) << "the game is removed";
        EXPECT_EQ(opener->closed, 1) << "one callback";
        // The real answer that follows finds no game to settle.
        ASSERT_TRUE(answered("QIANGYUANBAO.QIANGYUANBAOBALANCE", settled));
        // The late answer must not call the opener a second time.
        EXPECT_EQ(opener->closed, 1);
    }
}

// --- screens ------------------------------------------------------------------------------------

TEST_F(JieYuanBaoUITest, WavesFollowTheirTableAndBobAndSwayAddUp) {
    // No game is opened in this test, so it loads the picture sheet itself before making a wave.
    ResLoader::create()->load(jieyuanbao::SHEET, nullptr, nullptr);
    struct Case {
        const char* name;
        float height, x, bob, sway;
    };
    // A start at 640 - 826 = -186 puts the right edge of an 826-wide picture on the right edge of
    // a 640-wide screen. A name missing from the table gives a wave of no size.
    for (const Case& c : {Case{"langhua1", 109, 640 - 826, 20, 80}, Case{"langhua2", 178, 0, 10, -40},
                          Case{"langhua3", 223, 640 - 826, 5, 20}, Case{"langhua9", 0, 0, 0, 0}}) {
        SCOPED_TRACE(c.name);
        jieyuanbao::LangHuaUI* wave = jieyuanbao::LangHuaUI::create(c.name);
        EXPECT_EQ(wave->getTrueHeight(), c.height);
        EXPECT_EQ(wave->getTrueWidth(), c.height ? 826 : 0);
        if (!c.height) continue;
        host->addChild(wave);
        WQImage* picture = wave->getPicture();
        ASSERT_NE(picture, nullptr);
        EXPECT_FLOAT_EQ(picture->getxas3(), c.x);
        // Both points are taken in world space, so bob and sway are measured together whichever
        // node carries each of them.
        const engine::Point start = picture->convertToWorldSpace({0, 0});
        frames(9);  // 0.3 s: the bob is at its lowest, the sway 3/20 of its way
        const engine::Point now = picture->convertToWorldSpace({0, 0});
        EXPECT_NEAR(now.y - start.y, -c.bob, 0.5);
        // A full sway takes 2 s, so 0.3 s covers 0.15 of it: 80 gives 12 to the right, -40 gives 6
        // to the left.
        EXPECT_NEAR(now.x - start.x, c.sway * 0.15f, 0.5);
        wave->removeFromParentAndCleanup(true);
    }
}

TEST_F(JieYuanBaoUITest, TheArmaturesPicturesLieOnTheScreenFromTheirAtlasPages) {
    // Opened by hand rather than through running(), which would end the countdown whose layer is
    // looked at here.
    host->showJieYuanBao(json(kRows), opener, engine::callfuncO(&Opener::onClosed));
    JieYuanBaoUI* game = host->getGame();
    ASSERT_NE(game, nullptr);
    game->onStart(nullptr);
    ASSERT_NE(game->getCountdown(), nullptr);
    ASSERT_NE(game->getBoat(), nullptr);
    frames(3);
    struct Case {
        const char* what;
        engine::Node* layer;
        const char* bone;
        int page;
        engine::Point centre;  // design, origin bottom-left
    };
    // The boat rocks on its line; the countdown's first number plays where the game puts it.
    for (const Case& c : {Case{"boat", game->getBoat(), "boat", 1, {320, 960 - 820 + 45}},
                          Case{"countdown", game->getCountdown(), "num3", 0, {320, 960 - 300}}}) {
        SCOPED_TRACE(c.what);
        engine::Armature* armature = nullptr;
        for (engine::Node* child : c.layer->getChildren())
            if (auto* found = dynamic_cast<engine::Armature*>(child)) armature = found;
        ASSERT_NE(armature, nullptr);
        engine::Bone* bone = armature->getBone(c.bone);
        ASSERT_NE(bone, nullptr);
        auto* picture = dynamic_cast<engine::Sprite*>(bone->getDisplayRenderNode());
        ASSERT_NE(picture, nullptr);
        const std::string page = std::string("animate/jieyuanbao/laojin") + std::to_string(c.page) + ".png";
        // Comparing texture pointers with the cache entry shows which page the bone draws from,
        // which a right size or position alone would not.
        EXPECT_EQ(picture->getTexture(), engine::TextureCache::getInstance()->textureForKey(page));
        EXPECT_TRUE(picture->isVisible() && bone->isVisible() && armature->isVisible());
        const engine::Size size = picture->getContentSize();
        // The middle is worked out from the picture's size, so its anchor does not matter. The
        // tolerance of 3 leaves room for the movement of the first frames.
        const engine::Point middle = picture->convertToWorldSpace({size.width / 2, size.height / 2});
        EXPECT_NEAR(middle.x, c.centre.x, 3);
        EXPECT_NEAR(middle.y, c.centre.y, 3);
    }
}

TEST_F(JieYuanBaoUITest, TheResultPopupCaptionsItsIconsBelowThemAndItsFiguresRead) {
    ResLoader::create()->load(jieyuanbao::SHEET, nullptr, nullptr);
    jieyuanbao::JiangLiUI* popup = jieyuanbao::JiangLiUI::create(engine::Array::createWith(
        {engine::Integer::create(22), engine::Integer::create(750), engine::Integer::create(380)}));
    popup->setxas3(46);
    popup->setyas3(120);
    host->addChild(popup);
    int cells = 0;
    std::vector<std::string> figures;
    for (engine::Node* child : popup->getChildren()) {
        if (auto* label = dynamic_cast<WQLabel*>(child)) {
            // Only labels beginning with a plus sign are figures; the popup's other labels are
            // skipped.
            if (label->getString().rfind('+', 0) == 0) {
                figures.push_back(label->getString());
                EXPECT_NE(label->getColor(), TextFieldManager::WHITE_TEXT_COLOR) << "white on the light paper";
            }
            continue;
        }
        auto* cell = dynamic_cast<jieyuanbao::JiangLiTuBiaoUI*>(child);
        if (!cell) continue;
        ++cells;
        // The cell's contents are placed from a top-left origin, so its zero point, where the icon
        // sits, is at the design height in node coordinates.
        const engine::Point iconCentre = cell->convertToWorldSpace({0, design_size::kHeight});
        WQLabel* caption = nullptr;
        for (engine::Node* part : cell->getChildren())
            if (auto* label = dynamic_cast<WQLabel*>(part)) caption = label;
        ASSERT_NE(caption, nullptr);
        const engine::Point at = caption->convertToWorldSpace({0, 0});
        // Just below the 93-point frame, not a screen height lower.
        EXPECT_LT(at.y, iconCentre.y - 40);
        EXPECT_GT(at.y, iconCentre.y - 120);
    }
    EXPECT_EQ(cells, 2);
    EXPECT_EQ(figures, (std::vector<std::string>{"+22", "+750", "+380"}));
}

// The sign becomes a picture of its own and the digits follow from left to right, zeros included;
// -35 gives the minus picture and then 3 and 5.
TEST_F(JieYuanBaoUITest, FloatingNumbersPickTheirSignAndDigits) {
    EXPECT_EQ(jieyuanbao::PiaoZiUI::create(120)->getFrames(),
              (std::vector<std::string>{"jia", "piaozi1", "piaozi2", "piaozi0"}));
    EXPECT_EQ(jieyuanbao::PiaoZiUI::create(-35)->getFrames(), (std::vector<std::string>{"jian", "piaozi3", "piaozi5"}));
}

}  // namespace
