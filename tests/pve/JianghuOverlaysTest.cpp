// The overlays of the fight view: caption, battlefield, total damage and the lost-fight popup.
#include "engine/event/KeypadDispatcher.h"
#include "engine/fx/Armature.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "pve/FightFixture.h"
#include "pve/FightServices.h"
#include "pve/JianghuLoseDialog.h"
#include "pve/JianghuMagicSpUI.h"
#include "pve/JianghuMapUI.h"
#include "pve/JianghuTotalShanghaiUI.h"
#include "pve/JianghuZimu.h"

namespace {

using fight_test::FightTest;
using fight_test::ints;

// Receives the callbacks of the overlays and counts them, so a test sees both that a call came and
// that it came just once. It is made with `new`, so each test releases it.
class Taps : public engine::Object {
public:
    // Keeps the payload and not just a count. The sender must pass an Integer, since the value is
    // read without a null check.
    void onAttack(engine::Object* data) { attacks.push_back(engine::as<engine::Integer>(data)->getValue()); }
    void onCompare(engine::Object* /*data*/) { ++compares; }
    void onDone(engine::Object* /*sender*/) { ++done; }
    std::vector<int> attacks;
    int compares = 0;
    int done = 0;
};

/// Counts the back keys that reach the layer under the popup (the exit confirmation's).
class BackKeyLayer : public engine::Layer {
public:
    // The autoreleased layer lives on only if it is added to a scene soon. The keypad has to be
    // switched on, or the back key would not reach it.
    static BackKeyLayer* create() {
        auto* layer = new BackKeyLayer();
        layer->init();
        layer->autorelease();
        layer->setKeypadEnabled(true);
        return layer;
    }
    void keyBackClicked() override { ++backs; }
    int backs = 0;
};

using JianghuOverlaysTest = FightTest;

TEST_F(JianghuOverlaysTest, TheRoundCaptionShowsTheLastDigitOfTheRound) {
    // Round 12 gives the digit 12 % 10 = 2, hence "chs_2.png".
    JianghuZimu* caption = JianghuZimu::create(0, ints({12, 3}));
    scene->addChild(caption);
    EXPECT_EQ(caption->getDigitFrame(), "chs_2.png");
    auto* taps = new Taps();
    caption->playzimu(taps, engine::callfuncO(&Taps::onDone), 0);
    EXPECT_TRUE(caption->isVisible());
    ASSERT_TRUE(runUntil([&] { return taps->done == 1; }, 3));
    EXPECT_FALSE(caption->isVisible());
    taps->release();
}

TEST_F(JianghuOverlaysTest, TheAttackEffectPlaysAnUnknownTypeAsCloseCombatAndCallsBack) {
    JianghuMagicSpUI* effect = JianghuMagicSpUI::create();
    scene->addChild(effect);
    auto* taps = new Taps();
    // The capture has to exist before the effect starts, because the log line is expected as soon
    // as the call returns.
    testing_support::LogCapture log;
    effect->playMagicMovie(-1, taps, engine::callfuncO(&Taps::onDone));
    EXPECT_TRUE(effect->isVisible());
    EXPECT_TRUE(log.contains("effect type -1 plays as close combat"));
    ASSERT_TRUE(runUntil([&] { return taps->done == 1; }, 3));
    EXPECT_FALSE(effect->isVisible());
    taps->release();
}

TEST_F(JianghuOverlaysTest, TheTotalDamageShowsTheGradeAndTheValue) {
    JianghuTotalShanghaiUI* total = JianghuTotalShanghaiUI::create();
    scene->addChild(total);
    auto* taps = new Taps();
    // The grade follows the same last-digit rule: 10 % 10 = 0. The value fills the bones from the
    // first one on, so 1234 uses four and the last two stay empty.
    total->playTotalShanghai(10, 1234, taps, engine::callfuncO(&Taps::onDone), 3);
    EXPECT_EQ(total->frameOn("zhongwenshuzi"), "chs_0.png") << "grade 10 shows 0";
    const char* expected[] = {"rednum_1.png", "rednum_2.png", "rednum_3.png", "rednum_4.png", "", ""};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(total->frameOn(JianghuTotalShanghaiUI::VALUE_BONES[i]), expected[i]);
    ASSERT_TRUE(runUntil([&] { return taps->done == 1; }, 3));
    taps->release();
}

TEST_F(JianghuOverlaysTest, ANewBattlefieldSlidesInFromAboveAndTheOldFrameGoes) {
    JianghuMapUI* map = JianghuMapUI::create(false);
    map->initJianghuMapUI(0, "fight_bg_1");
    scene->addChild(map);
    auto* cache = engine::SpriteFrameCache::getInstance();
    ASSERT_NE(cache->getSpriteFrameByName("fight_bg_1.png"), nullptr);
    auto* taps = new Taps();
    // The change has two steps with one callback each, so the count goes to 1 here and to 2 when
    // the slide is over. Until the slide starts, the new map waits out of view and invisible.
    map->initChangeMap(0, "fight_bg_2", taps, engine::callfuncO(&Taps::onDone));
    EXPECT_EQ(taps->done, 1) << "the preparation calls back at once";
    ASSERT_NE(map->getIncoming(), nullptr);
    EXPECT_EQ(map->getIncoming()->getPosition(), (engine::Point{320, 1440}));
    EXPECT_FALSE(map->getIncoming()->isVisible());
    map->changeMapScoll(taps, engine::callfuncO(&Taps::onDone));
    advance(0.1);
    ASSERT_NE(map->getIncoming(), nullptr);
    // After 0.1 seconds the new map has left 1440 but is still above 480, so the slide is running
    // and both maps are needed.
    EXPECT_GT(map->getIncoming()->getPositionY(), 480);
    EXPECT_NE(cache->getSpriteFrameByName("fight_bg_1.png"), nullptr) << "the old one stays while it slides";
    advance(0.2);
    EXPECT_EQ(taps->done, 2);
    EXPECT_EQ(map->getIncoming(), nullptr);
    EXPECT_EQ(map->getFrameName(), "fight_bg_2.png");
    // The old frame may leave the cache only now. While the slide ran, the old battlefield was
    // still on screen and used it.
    EXPECT_EQ(cache->getSpriteFrameByName("fight_bg_1.png"), nullptr);
    taps->release();
}

TEST_F(JianghuOverlaysTest, TheLostPopupAttacksAgainOnCloseAndBackAndStaysOnCompare) {
    struct Case {
        const char* name;
        std::function<void(JianghuLoseDialog*)> act;
        bool attacks;
        bool closes;
    };
    const Case cases[] = {
        {"attack again", [](JianghuLoseDialog* p) { p->onAttack(nullptr, {}); }, true, true},
        {"close button", [](JianghuLoseDialog* p) { p->onReturn(nullptr, {}); }, true, true},
        {"back key", [](JianghuLoseDialog*) { engine::KeypadDispatcher::getInstance()->dispatchBackClicked(); }, true,
         true},
        {"compare", [](JianghuLoseDialog* p) { p->onCompare(nullptr, {}); }, false, false},
    };
    // Static, so that the hook can reach the popup without a capture. It is set to null on
    // removal, so hiding twice does nothing the second time.
    static JianghuLoseDialog* open = nullptr;
    FightServices::Hooks hooks;
    hooks.hideLoseDialog = [] {
        if (open) open->removeFromParentAndCleanup(true);
        open = nullptr;
    };
    FightServices::install(hooks);
    // Added before the popups, so it lies under them. The popup must take the back key for itself.
    BackKeyLayer* under = BackKeyLayer::create();
    scene->addChild(under);
    for (const Case& c : cases) {
        auto* taps = new Taps();
        open =
            JianghuLoseDialog::create("Ferry Landing III", taps, engine::callfuncO(&Taps::onAttack),
                                      engine::Integer::create(7), taps, engine::callfuncO(&Taps::onCompare), nullptr);
        JianghuLoseDialog* popup = open;
        // The extra reference keeps the popup alive after an action has removed it from the scene,
        // because its parent is read afterwards.
        popup->retain();
        scene->addChild(popup);
        EXPECT_EQ(popup->getText(), "Ferry Landing III");
        c.act(popup);
        // The payload 7 has to arrive exactly once for the three ways that attack; compare must
        // leave the list empty.
        EXPECT_EQ(taps->attacks, c.attacks ? std::vector<int>{7} : std::vector<int>{}) << c.name;
        EXPECT_EQ(taps->compares, c.attacks ? 0 : 1) << c.name;
        EXPECT_EQ(popup->getParent() == nullptr, c.closes) << c.name;
        EXPECT_EQ(under->backs, 0) << c.name << ": the exit confirmation stays shut";
        // Needed for the compare case, which leaves the popup open. In the other cases the hook
        // has already set the pointer to null.
        if (open) open->removeFromParentAndCleanup(true);
        open = nullptr;
        popup->release();
        taps->release();
    }
    engine::KeypadDispatcher::getInstance()->dispatchBackClicked();
    // This also shows that the layer does listen. Without it, the zeros in the loop could come
    // from a layer that never gets a key.
    EXPECT_EQ(under->backs, 1) << "without the popup the key goes on";
    FightServices::install({});
}

}  // namespace
