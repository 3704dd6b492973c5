/*
 * Tests a single fight figure without a whole fight around it. A figure is built from a flat data
 * array, placed in the fixture's scene and driven by advancing the engine clock; its moves,
 * strikes and hits report back to a listener that counts the calls. Waiting on that count is how a
 * test knows a step has ended. Figures showing the same picture share one cached sprite frame with
 * a user count, which the tests on refilling and death follow.
 */
#include "pve/CharacterUI.h"

#include "engine/event/Clock.h"
#include "engine/fx/Armature.h"
#include "engine/fx/ArmatureAnimation.h"
#include "pve/FightFixture.h"
#include "pve/FightPictures.h"
#include "ui/ProgressBar.h"
#include "ui/WQLabel.h"

namespace {

using fight_test::FightTest;

// Builds the eleven fields a figure is created from; their order is the contract. The fourth field
// is fixed to false, and hp is written into two neighbouring fields, so a figure starts with both
// values equal.
engine::Array* data(bool placeholder, int kind, int index, const std::string& name, int progress, int need, int effect,
                    int hp, const std::string& picture) {
    return engine::Array::createWith(
        {engine::Bool::create(placeholder), engine::Integer::create(kind), engine::Integer::create(index),
         engine::Bool::create(false), engine::String::create(name), engine::Integer::create(progress),
         engine::Integer::create(need), engine::Integer::create(effect), engine::Integer::create(hp),
         engine::Integer::create(hp), engine::String::create(picture)});
}

/// Records the figure callbacks it gets.
class Listener : public engine::Object {
public:
    void onDone(engine::Object* /*sender*/) { ++calls; }
    // Static because moveIn() takes a plain function and hands the owner back as its first
    // argument. The cast is unchecked, so the owner passed to moveIn() must be a Listener.
    static void arrived(engine::Object* owner, bool last, int kind) {
        auto* self = static_cast<Listener*>(owner);
        self->arrivals.push_back({last, kind});
        self->arrivedAt = engine::Director::getInstance()->getClock()->now();
    }
    int calls = 0;
    std::vector<std::pair<bool, int>> arrivals;
    // -1 until an arrival is recorded, a value the clock reading at a real arrival would not be
    // mistaken for.
    double arrivedAt = -1;
};

class CharacterUITest : public FightTest {
protected:
    // The scene holds the figure from here on; the returned pointer is good only while the figure
    // stays in the scene.
    CharacterUI* add(int fightType, engine::Array* d) {
        CharacterUI* figure = CharacterUI::create(fightType, d);
        scene->addChild(figure);
        return figure;
    }
};

TEST_F(CharacterUITest, OwnFiguresSlideInOneAfterAnotherAndTheLastArrivesAfterPointEightFive) {
    // Made with new and so owned by the test, which gives it up with release() at the end, after
    // the last callback has come in.
    auto* listener = new Listener();
    std::vector<CharacterUI*> own;
    for (int i = 0; i < 4; ++i)
        own.push_back(add(0, data(false, 0, i, "Hero", 0, 0, 0, 0, "icon/hero/hero_10001.png")));
    const double start = engine::Director::getInstance()->getClock()->now();
    for (int i = 0; i < 4; ++i) {
        // Only index 3 is flagged as last, and only one arrival is expected in total, so the other
        // three slide in without reporting.
        own[i]->setIsLast(i == 3);
        own[i]->moveIn(listener, &Listener::arrived);
    }
    // Each slide starts after its own delay: index 1 at once, then 0, 2 and 3.
    const float delays[4] = {0.2f, 0, 0.4f, 0.6f};
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(own[i]->slideDelay(), delays[i]);
    advance(0.1);
    EXPECT_NE(own[1]->getArmature()->getPosition(), own[1]->startSlot()) << "index 1 moves at once";
    EXPECT_EQ(own[0]->getArmature()->getPosition(), own[0]->startSlot()) << "index 0 waits 0.2 s";
    // The clock is now at 0.8 s. Index 3 set off at 0.6 s and arrives near 0.85 s, so its slide
    // takes about 0.25 s and is not over yet.
    advance(0.7);
    EXPECT_TRUE(listener->arrivals.empty()) << "index 3 is still on its way";
    // At 0.9 s the last slide is over. The time is taken inside the callback, and the tolerance of
    // 0.05 allows for the arrival falling on a frame.
    advance(0.1);
    ASSERT_EQ(listener->arrivals.size(), 1u);
    EXPECT_EQ(listener->arrivals[0], (std::pair<bool, int>{true, 0}));
    EXPECT_NEAR(listener->arrivedAt - start, 0.85, 0.05);
    for (CharacterUI* f : own) EXPECT_EQ(f->getArmature()->getPosition(), f->standingSlot());
    listener->release();
}

TEST_F(CharacterUITest, HitsShowAThirdOfTheLossOnTheDigitBones) {
    auto* listener = new Listener();
    CharacterUI* boss = add(2, data(false, 2, 0, "Chief", 0, 1, -1, 3000, "icon/hero/hero_10002.png"));
    // The loss is 3000 - 2000 = 1000, and a third of it is 333. The digits fill the bones from
    // "shiwan_1" downwards, so three bones show 3 and the lower three stay empty.
    boss->refreshTiliBar(2000, 3000, listener, engine::callfuncO(&Listener::onDone), false, false);
    ASSERT_TRUE(runUntil([&] { return listener->calls == 1; }, 3));
    EXPECT_EQ(boss->getCurBossTili(), 2000);
    EXPECT_EQ(boss->digitOn("shiwan_1"), "3");
    EXPECT_EQ(boss->digitOn("wan_1"), "3");
    EXPECT_EQ(boss->digitOn("qian_1"), "3");
    for (const char* bone : {"bai_1", "shi_1", "ge_1"}) EXPECT_EQ(boss->digitOn(bone), "") << bone;
    // A loss of 2 gives 2 / 3 = 0 in whole numbers, shown as a single 0 on the first bone. The 3
    // left on "wan_1" by the earlier hit must be cleared.
    boss->refreshTiliBar(1998, 3000, listener, engine::callfuncO(&Listener::onDone), false, false);
    ASSERT_TRUE(runUntil([&] { return listener->calls == 2; }, 3));
    EXPECT_EQ(boss->digitOn("shiwan_1"), "0");
    EXPECT_EQ(boss->digitOn("wan_1"), "");
    // A fall still calls back, after the death.
    boss->refreshTiliBar(0, 3000, listener, engine::callfuncO(&Listener::onDone), false, false);
    ASSERT_TRUE(runUntil([&] { return listener->calls == 3; }, 3));
    EXPECT_TRUE(boss->isDead());
    EXPECT_EQ(boss->getArmature()->getPosition(), boss->startSlot());
    listener->release();
}

TEST_F(CharacterUITest, BarsNamesAndPicturesByKind) {
    CharacterUI* group = add(0, data(false, 1, 0, "Ferry", 0, 3, -1, 0, "icon/hero/hero_10001.png"));
    EXPECT_FLOAT_EQ(group->getHpBar()->getPercentage(), 100) << "a group at progress 0 is full";
    // A placeholder ignores its name and picture fields: both hold "none" here and both come out
    // empty.
    CharacterUI* filler = add(0, data(true, 3, 2, "none", 0, 1, -1, 0, "none"));
    EXPECT_EQ(filler->getName(), "");
    EXPECT_EQ(filler->getPicture(), "");
    EXPECT_EQ(filler->getNameLabel()->getString(), "");
    testing_support::LogCapture log;
    // An empty picture path and a path that leads to no file are logged with different texts, yet
    // both leave the figure without a picture.
    CharacterUI* unknown = add(0, data(false, 0, 1, "", 0, 0, -1, 0, ""));
    EXPECT_EQ(unknown->getPicture(), "");
    EXPECT_TRUE(log.contains("shows no picture"));
    CharacterUI* missing = add(0, data(false, 0, 2, "Ghost", 0, 0, 0, 0, "icon/hero/nobody.png"));
    EXPECT_EQ(missing->getPicture(), "");
    EXPECT_TRUE(log.contains("no picture icon/hero/nobody.png"));
    // The scale depends on fight type and kind together: kind 3 is drawn at 0.8 in type 2 but at
    // full size in type 1, where kind 4 is the smaller one.
    EXPECT_FLOAT_EQ(add(2, data(false, 3, 1, "M", 0, 1, -1, 10, "none"))->getArmature()->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(add(1, data(false, 4, 1, "M", 0, 1, -1, 10, "none"))->getArmature()->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(add(1, data(false, 3, 1, "M", 0, 1, -1, 10, "none"))->getArmature()->getScaleX(), 1.0f);
}

TEST_F(CharacterUITest, ARefillShowsItsPictureAfterItsDelayAndBarAndNameAtOnce) {
    CharacterUI* enemy = add(2, data(false, 3, 1, "Old", 0, 1, -1, 100, "icon/hero/hero_10001.png"));
    // A refill array has one number in front of the usual eleven fields, so the figure has to read
    // them shifted by one.
    engine::Array* next = engine::Array::createWith({engine::Integer::create(2)});
    next->addAll(data(false, 3, 1, "New", 0, 1, -1, 50, "icon/hero/hero_10003.png"));
    // Name and hp change within this call, while the picture waits 0.08 s: it is still the old one
    // at 0.05 s and the new one at 0.10 s.
    enemy->changeData(next, 0.08f);
    EXPECT_EQ(enemy->getNameLabel()->getString(), "New");
    EXPECT_EQ(enemy->getCurBossTili(), 50);
    EXPECT_EQ(enemy->getPicture(), "icon/hero/hero_10001.png");
    advance(0.05);
    EXPECT_EQ(enemy->getPicture(), "icon/hero/hero_10001.png");
    advance(0.05);
    EXPECT_EQ(enemy->getPicture(), "icon/hero/hero_10003.png");
    // Taking the new picture gives up the old one, so its user count falls back to 0.
    EXPECT_EQ(FightPictures::users("icon/hero/hero_10001.png"), 0);
}

TEST_F(CharacterUITest, OneFiguresDeathKeepsThePictureOfAnotherShowingIt) {
    auto* listener = new Listener();
    const std::string picture = "icon/hero/hero_10002.png";
    CharacterUI* a = add(2, data(false, 2, 0, "A", 0, 1, -1, 10, picture));
    CharacterUI* b = add(2, data(false, 3, 1, "B", 0, 1, -1, 10, picture));
    EXPECT_EQ(FightPictures::users(picture), 2);
    // The death of a takes away one of the two users, so the frame has to stay in the cache for b.
    a->refreshTiliBar(0, 10, listener, engine::callfuncO(&Listener::onDone), false, false);
    ASSERT_TRUE(runUntil([&] { return listener->calls == 1; }, 3));
    EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(picture), nullptr) << "b still shows it";
    // b refilled with the same picture finds the frame.
    engine::Array* again = engine::Array::createWith({engine::Integer::create(2)});
    again->addAll(data(false, 3, 1, "B", 0, 1, -1, 10, picture));
    // With the same picture as before and no delay, the refill must not lose the frame between
    // giving up the old picture and taking the new one.
    b->changeData(again, 0);
    EXPECT_EQ(b->getPicture(), picture);
    b->removeFromParentAndCleanup(true);
    // Draining the pool drops references still waiting there, so that b is really gone before the
    // cache is checked.
    engine::drainAutoreleasePool();
    EXPECT_EQ(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(picture), nullptr)
        << "the last user leaving removes it";
    listener->release();
}

TEST_F(CharacterUITest, AnUnknownEffectTypeStrikesAsCloseCombatAndEndsItsStep) {
    auto* listener = new Listener();
    CharacterUI* hero = add(0, data(false, 0, 1, "Nameless", 0, 0, -1, 0, "icon/hero/hero_10001.png"));
    CharacterUI* enemy = add(0, data(false, 1, 0, "Ferry", 1, 3, -1, 0, "icon/hero/hero_10002.png"));
    testing_support::LogCapture log;
    // The effect type in the data is -1, which matches no known strike. The figure falls back to
    // the close-combat movement and still calls back; a missing callback would leave runUntil() to
    // time out.
    hero->playAtkMc(listener, engine::callfuncO(&Listener::onDone), 0, 0, {0, 805});
    ASSERT_TRUE(runUntil([&] { return listener->calls == 1; }, 3));
    EXPECT_EQ(hero->getArmature()->getAnimation()->getCurrentMovementID(), "h_jinzhan");
    EXPECT_TRUE(log.contains("effect type -1 strikes as close combat"));
    // The same fallback on the side being hit, which has a type of its own and plays the matching
    // close-combat reaction.
    enemy->setDefType(-1);
    enemy->playDefMc(0, 0, listener, engine::callfuncO(&Listener::onDone));
    ASSERT_TRUE(runUntil([&] { return listener->calls == 2; }, 3));
    EXPECT_EQ(enemy->getArmature()->getAnimation()->getCurrentMovementID(), "n_jinzhanbeida");
    listener->release();
}

}  // namespace
