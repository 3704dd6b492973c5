/*
 * Loads a small export written by the fixture, plays its movements frame by frame and checks
 * events, bone poses and displays. The export, its sheet and its image have to exist before they
 * are registered, and an armature can be created only after that. A shared listener notes each
 * event along with the director's frame count, which lets the tests pin events to exact frames.
 * The last test goes through the exports in the animate folder instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/fx/Armature.h"
#include "engine/fx/ArmatureAnimation.h"
#include "engine/fx/ArmatureDataManager.h"
#include "engine/fx/Bone.h"
#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "support/SceneFixture.h"

using engine::Armature;
using engine::ArmatureDataManager;
using engine::MovementEventType;

namespace {

// One armature: a body with a hand hanging from it. "wave" (30 frames, once) moves the hand
// and switches it to its fist at frame 10, with the frame event "hit"; "idle" (30 frames)
// loops.
const char* const kExport = R"({
  "armature_data": [{"name": "hero", "bone_data": [
    {"name": "body", "parent": "", "z": 0, "x": 0, "y": 0, "cX": 1, "cY": 1, "kX": 0, "kY": 0,
     "display_data": [{"name": "body.png", "displayType": 0,
                       "skin_data": [{"x": 0, "y": 0, "cX": 1, "cY": 1, "kX": 0, "kY": 0}]}]},
    {"name": "hand", "parent": "body", "z": 1, "x": 30, "y": 10,
     "display_data": [{"name": "hand.png", "displayType": 0, "skin_data": [{"x": 0, "y": 0}]},
                      {"name": "fist.png", "displayType": 0, "skin_data": [{"x": 0, "y": 0}]}]}]}],
  "animation_data": [{"name": "hero", "mov_data": [
    {"name": "wave", "dr": 30, "lp": false, "mov_bone_data": [
      {"name": "hand", "frame_data": [{"fi": 0, "dI": 0, "x": 0},
                                      {"fi": 10, "dI": 1, "x": 10, "evt": "hit"},
                                      {"fi": 30, "dI": 1, "x": 20}]}]},
    {"name": "idle", "dr": 30, "lp": true, "mov_bone_data": [
      {"name": "body", "frame_data": [{"fi": 0, "kX": 0}, {"fi": 30, "kX": 3.14159265}]}]}]}],
  "config_file_path": ["hero0.plist"],
  "config_png_path": ["hero0.png"]
})";

// Writes one sheet entry for an image that is neither trimmed nor rotated: the offset is zero and
// the source size equals the cell. Hand.png at 32, 0 with size 16 gives the rectangle
// "{{32,0},{16,16}}".
std::string frameEntry(const char* name, int x, int y, int w, int h) {
    const std::string rect =
        "{{" + std::to_string(x) + "," + std::to_string(y) + "},{" + std::to_string(w) + "," + std::to_string(h) + "}}";
    const std::string size = "{" + std::to_string(w) + "," + std::to_string(h) + "}";
    return std::string("<key>") + name + "</key><dict><key>frame</key><string>" + rect +
           "</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
           "<key>sourceColorRect</key><string>{{0,0}," +
           size + "}</string><key>sourceSize</key><string>" + size + "</string></dict>";
}

/// Records every event it hears, in order.
class Listener : public engine::Object {
public:
    std::vector<std::string> heard;
    // Runs parallel to heard: entry i is the director's frame count when event i arrived.
    std::vector<unsigned long> frames;
    // When not empty, names the movement to start from inside each frame event.
    std::string playOnFrameEvent;
    bool removeOnComplete = false;

    void onMovement(Armature* armature, MovementEventType type, const std::string& movement) {
        // Indexed by the numeric value of the event type, so the order of these names must match
        // the order of the enum.
        const char* names[] = {"start", "complete", "loop"};
        heard.push_back(std::string(names[static_cast<int>(type)]) + " " + movement);
        frames.push_back(engine::Director::getInstance()->getTotalFrames());
        // Takes the armature out of the scene while its own animation is still making this call.
        // The event has been noted by then, so the log is complete either way.
        if (removeOnComplete && type == MovementEventType::Complete) armature->removeFromParent();
    }
    void onFrame(engine::Bone* bone, const std::string& event, int keyFrame, int) {
        heard.push_back("frame " + bone->getBoneName() + " " + event + " " + std::to_string(keyFrame));
        frames.push_back(engine::Director::getInstance()->getTotalFrames());
        // Starts another movement in the middle of the current one's update, which must then drop
        // the rest of the old movement.
        if (!playOnFrameEvent.empty()) bone->getArmature()->getAnimation()->play(playOnFrameEvent);
    }
    // Sets both callbacks to this listener. No release or unregistering matches it, so the
    // animation has to cope with a listener that is destroyed first.
    void listenTo(Armature* armature) {
        armature->getAnimation()->setMovementEventCallFunc(this, engine::movementEventSelector(&Listener::onMovement));
        armature->getAnimation()->setFrameEventCallFunc(this, engine::frameEventSelector(&Listener::onFrame));
    }
};

class ArmatureTest : public testing_support::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        auto* files = engine::FileUtils::getInstance();
        ASSERT_TRUE(files->writeFile(writablePath("hero.ExportJson"), kExport));
        // One image of 64 by 32 holds all three cells: body from x 0, hand from x 32 and fist from
        // x 48.
        ASSERT_TRUE(writePng(writablePath("hero0.png"), 64, 32, [](int, int) { return 0xff808080u; }));
        const std::string sheet =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>frames</key><dict>" +
            frameEntry("body.png", 0, 0, 32, 32) + frameEntry("hand.png", 32, 0, 16, 16) +
            frameEntry("fist.png", 48, 0, 16, 16) +
            "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
            "<key>textureFileName</key><string>hero0.png</string></dict></dict></plist>";
        ASSERT_TRUE(files->writeFile(writablePath("hero0.plist"), sheet));
        // Only the export is named here. It lists hero0.plist and hero0.png itself, which is why
        // both were written next to it first.
        ASSERT_TRUE(ArmatureDataManager::getInstance()->addArmatureFileInfo(writablePath("hero.ExportJson")));
        m_scene = runScene();
        // The fixture owns this one reference and gives it back in TearDown. A test that releases
        // the listener early must put a new one in its place.
        m_listener = new Listener();
    }
    void TearDown() override {
        m_listener->release();
        // The manager is shared by the whole program, so it is destroyed to keep this test's
        // exports out of the next one.
        ArmatureDataManager::destroyInstance();
        SceneTest::TearDown();
    }
    // Returns null when the name is unknown, so callers check the result before use. The listener
    // is attached before any movement is played, so that it hears the "start" event too.
    Armature* addHero() {
        Armature* hero = Armature::create("hero");
        if (hero) {
            m_listener->listenTo(hero);
            m_scene->addChild(hero);
        }
        return hero;
    }
    static unsigned long frameNow() { return engine::Director::getInstance()->getTotalFrames(); }
    static void step(int frames) { engine::Director::getInstance()->stepFrames(frames); }

    engine::Scene* m_scene = nullptr;
    Listener* m_listener = nullptr;
};

TEST_F(ArmatureTest, AMovementPlayedOncePostsCompleteAfterItsDuration) {
    Armature* hero = addHero();
    ASSERT_NE(hero, nullptr);
    hero->getAnimation()->play("wave");  // 30 export frames at 60 a second: 15 frames of 1/30 s
    const unsigned long started = frameNow();
    // Each step covers 2 export frames, so 14 steps reach frame 28. That is past the key at 10 and
    // just short of the end at 30.
    step(14);
    EXPECT_EQ(m_listener->heard, (std::vector<std::string>{"start wave", "frame hand hit 10"}));
    EXPECT_FALSE(hero->getAnimation()->isComplete());
    step(1);
    ASSERT_EQ(m_listener->heard.size(), 3u);
    EXPECT_EQ(m_listener->heard[2], "complete wave");
    // The start event comes with the first update after play, not from inside play itself.
    EXPECT_EQ(m_listener->frames[0], started + 1);
    EXPECT_EQ(m_listener->frames[1], started + 5);  // frame 10 of the export
    EXPECT_EQ(m_listener->frames[2], started + 15);
    EXPECT_TRUE(hero->getAnimation()->isComplete());
    step(30);
    EXPECT_EQ(m_listener->heard.size(), 3u);  // nothing more: the last pose stays
    // The setup x of 30 plus the last key's 20. The pose is unchanged 30 steps after the end.
    EXPECT_FLOAT_EQ(hero->getBone("hand")->getPositionX(), 50.0f);
}

TEST_F(ArmatureTest, ALoopingMovementPostsLoopCompleteEachTime) {
    Armature* hero = addHero();
    ASSERT_NE(hero, nullptr);
    hero->getAnimation()->play("idle");
    const unsigned long started = frameNow();
    // One pass is 15 steps, so 31 steps hold two full passes and the beginning of a third. Start
    // is reported once only, not for each pass.
    step(31);
    EXPECT_EQ(m_listener->heard, (std::vector<std::string>{"start idle", "loop idle", "loop idle"}));
    EXPECT_EQ(m_listener->frames[1], started + 15);
    EXPECT_EQ(m_listener->frames[2], started + 30);
    EXPECT_TRUE(hero->getAnimation()->isPlaying());

    // The same movement played once.
    m_listener->heard.clear();
    // The second argument overrides the export's loop flag: 0 plays a looping movement once, and 1
    // below makes a single one loop. Without it the flag in the export decides.
    hero->getAnimation()->play("idle", 0);
    // Runs 5 steps past the end at 15 to show that complete is posted once and no loop follows.
    step(20);
    EXPECT_EQ(m_listener->heard, (std::vector<std::string>{"start idle", "complete idle"}));
    // And "wave" made to loop.
    m_listener->heard.clear();
    hero->getAnimation()->play("wave", 1);
    step(15);
    EXPECT_EQ(m_listener->heard, (std::vector<std::string>{"start wave", "frame hand hit 10", "loop wave"}));
}

TEST_F(ArmatureTest, KeyFramesPoseBonesAndSwitchDisplays) {
    Armature* hero = addHero();
    ASSERT_NE(hero, nullptr);
    engine::Bone* hand = hero->getBone("hand");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->getParent(), hero->getBone("body"));
    hero->getAnimation()->play("wave");
    // Checked before any step has run, so the first key's display is already in place when play
    // returns.
    EXPECT_EQ(hand->getDisplayIndex(), 0);
    step(3);  // export frame 6: x = 0 + 6/10 of 10, plus the setup x 30
    EXPECT_FLOAT_EQ(hand->getPositionX(), 36.0f);
    // Five steps in all bring the movement to export frame 10, whose key selects display 1, the
    // fist.
    step(2);
    EXPECT_EQ(hand->getDisplayIndex(), 1);
    ASSERT_NE(hand->getDisplayRenderNode(), nullptr);
    EXPECT_EQ(hand->getDisplayRenderNode()->getParent(), hand);
}

TEST_F(ArmatureTest, AReplacedDisplayKeepsItsPlaceAndAForcedOneStays) {
    Armature* hero = addHero();
    ASSERT_NE(hero, nullptr);
    engine::Bone* hand = hero->getBone("hand");
    engine::Sprite* ring = engine::Sprite::createWithSpriteFrameName("body.png");
    // Index 0 is the one being shown, so the new sprite replaces hand.png on the bone at once,
    // without waiting for a key frame.
    hand->addDisplay(ring, 0);
    EXPECT_EQ(hand->getDisplayRenderNode(), ring);
    // The second argument pins the choice. Otherwise the key at frame 10 would switch to the fist
    // during the 15 steps below.
    hand->changeDisplayWithIndex(0, true);
    hero->getAnimation()->play("wave");
    step(15);
    EXPECT_EQ(hand->getDisplayIndex(), 0);  // the key frames no longer switch it
    EXPECT_EQ(ring->getParent(), hand);
    // An index of -1 shows nothing: the sprite is taken off the bone and the bone has no render
    // node.
    hand->changeDisplayWithIndex(-1, true);
    EXPECT_EQ(ring->getParent(), nullptr);
    EXPECT_EQ(hand->getDisplayRenderNode(), nullptr);
}

TEST_F(ArmatureTest, HandlersMayRemoveTheArmatureOrPlayAnotherMovement) {
    Armature* hero = addHero();
    ASSERT_NE(hero, nullptr);
    m_listener->playOnFrameEvent = "idle";
    hero->getAnimation()->play("wave");
    // Wave reaches its hit after 5 steps and idle takes over. The other 15 steps are exactly one
    // pass of idle, which explains the single loop event.
    step(20);
    // The replaced "wave" never completes.
    EXPECT_EQ(m_listener->heard,
              (std::vector<std::string>{"start wave", "frame hand hit 10", "start idle", "loop idle"}));

    // Left set, this would turn the second wave into idle at its hit, and the complete event that
    // triggers the removal would never come.
    m_listener->playOnFrameEvent.clear();
    m_listener->removeOnComplete = true;
    hero->getAnimation()->play("wave");
    step(16);
    EXPECT_EQ(m_scene->getChildrenCount(), 0u);
    // More frames run after the removal, so an update that still reached for the removed armature
    // would happen inside this test.
    step(5);
}

TEST_F(ArmatureTest, StopEndsTheReportsAndKeepsThePose) {
    Armature* hero = addHero();
    ASSERT_NE(hero, nullptr);
    hero->getAnimation()->play("wave");
    step(3);
    hero->getAnimation()->stop();
    const float x = hero->getBone("hand")->getPositionX();
    // Long enough for wave to have passed its hit at frame 10 and its end at 30, had it still been
    // running.
    step(30);
    EXPECT_EQ(m_listener->heard, (std::vector<std::string>{"start wave"}));
    EXPECT_FALSE(hero->getAnimation()->isPlaying());
    // A stopped movement is neither playing nor complete, so complete means that the end was
    // really reached.
    EXPECT_FALSE(hero->getAnimation()->isComplete());
    EXPECT_EQ(hero->getBone("hand")->getPositionX(), x);
}

TEST_F(ArmatureTest, ADestroyedListenerIsNotCalled) {
    Armature* hero = addHero();
    ASSERT_NE(hero, nullptr);
    hero->getAnimation()->play("idle");
    // Drops the listener's only reference while the animation still has callbacks set to it.
    m_listener->release();
    m_listener = new Listener();  // the old one is gone
    // Idle would post its start and loops at steps 15 and 30 in this time. The new listener was
    // never attached, so its list must stay empty.
    step(40);
    EXPECT_TRUE(m_listener->heard.empty());
}

TEST_F(ArmatureTest, ContentBoxCoversTheSetupPoseAndTheDefaultAnchorIsTheOrigin) {
    Armature* hero = addHero();
    ASSERT_NE(hero, nullptr);
    // body 32 x 32 centred on the origin, hand 16 x 16 centred on (30, 10).
    EXPECT_EQ(hero->getContentSize(), (engine::Size{54, 34}));
    hero->setPosition(100, 100);
    // With the default anchor the body's origin falls exactly on the armature's position, not on a
    // corner or the middle of the content box.
    const engine::Point origin = hero->getBone("body")->convertToWorldSpace({0, 0});
    EXPECT_FLOAT_EQ(origin.x, 100.0f);
    EXPECT_FLOAT_EQ(origin.y, 100.0f);
    // With the anchor in the middle, the centre of the box lands on the position instead.
    hero->setAnchorPoint({0.5f, 0.5f});
    const engine::Rect box = hero->getBoundingBox();
    EXPECT_FLOAT_EQ(box.getMidX(), 100.0f);
    EXPECT_FLOAT_EQ(box.getMidY(), 100.0f);
}

TEST_F(ArmatureTest, UnknownNamesAndUnloadedExports) {
    testing_support::LogCapture logs;
    EXPECT_EQ(Armature::create("nobody"), nullptr);
    Armature* hero = addHero();
    ASSERT_NE(hero, nullptr);
    // An unknown movement is logged and leaves the animation idle. It does not start anything else
    // in its place.
    hero->getAnimation()->play("dance");
    EXPECT_TRUE(logs.contains("no movement dance"));
    EXPECT_FALSE(hero->getAnimation()->isPlaying());

    ArmatureDataManager::getInstance()->removeArmatureFileInfo(writablePath("hero.ExportJson"));
    EXPECT_EQ(Armature::create("hero"), nullptr);
    // Unloading the export also takes its sheet's frames out of the shared cache.
    EXPECT_FALSE(engine::SpriteFrameCache::getInstance()->hasSpriteFrame("body.png"));
    hero->getAnimation()->play("wave");  // made before: still plays
    step(15);
    EXPECT_TRUE(hero->getAnimation()->isComplete());

    EXPECT_FALSE(ArmatureDataManager::getInstance()->addArmatureFileInfo("animate/none.ExportJson"));
}

TEST_F(ArmatureTest, ShippedSampleExportsHoldTheirMovements) {
    auto* manager = ArmatureDataManager::getInstance();
    // This form names the image, the sheet and the export separately instead of reading the sheet
    // names from the export.
    ASSERT_TRUE(manager->addArmatureFileInfo("animate/UI0.png", "animate/UI0.plist", "animate/UI.ExportJson"));
    ASSERT_TRUE(
        manager->addArmatureFileInfo("animate/shengji0.png", "animate/shengji0.plist", "animate/shengji.ExportJson"));
    ASSERT_TRUE(
        manager->addArmatureFileInfo("animate/logonew0.png", "animate/logonew0.plist", "animate/logonew.ExportJson"));
    // Eight image pages belong to one export, so the same export is named eight times and each
    // repeat has to succeed.
    for (int page = 0; page < 8; ++page) {
        const std::string base = "animate/manhua/manhua" + std::to_string(page);
        ASSERT_TRUE(manager->addArmatureFileInfo(base + ".png", base + ".plist", "animate/manhua/manhua.ExportJson"));
    }
    struct Case {
        const char* armature;
        const char* movement;
        bool loops;
    };
    const Case cases[] = {{"UI", "jiazaizhong", true},      {"UI", "dianji", true},    {"UI", "yindao", true},
                          {"UI", "tianjiangyuanbao", true}, {"logonew", "logo", true}, {"manhua", "manhua", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.armature) + " " + c.movement);
        Armature* armature = Armature::create(c.armature);
        ASSERT_NE(armature, nullptr);
        ASSERT_TRUE(armature->getAnimation()->hasMovement(c.movement));
        // One listener serves all cases, so events left from the previous movement are cleared
        // before the next is checked.
        m_listener->heard.clear();
        m_listener->listenTo(armature);
        m_scene->addChild(armature);
        armature->getAnimation()->play(c.movement);
        // Runs 30 seconds of frames, in which each movement must get to its end at least once. How
        // often it loops does not matter.
        engine::Director::getInstance()->advance(30.0);
        const std::string end = std::string(c.loops ? "loop " : "complete ") + c.movement;
        EXPECT_NE(std::find(m_listener->heard.begin(), m_listener->heard.end(), end), m_listener->heard.end());
        // Goes through all displays of a bone, not just those the movement shows, so an index
        // without a node is found even if it never appears on screen.
        for (engine::Bone* bone : armature->getBones())
            for (int i = 0; i < bone->getDisplayCount(); ++i) EXPECT_NE(bone->getDisplay(i), nullptr);
        armature->removeFromParent();
    }
    Armature* shengji = Armature::create("shengji");
    ASSERT_NE(shengji, nullptr);
    // For this export only the presence of movements is checked, and none is played.
    EXPECT_GT(shengji->getAnimation()->getMovementCount(), 0);
}

}  // namespace
