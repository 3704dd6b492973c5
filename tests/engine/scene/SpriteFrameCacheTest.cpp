/*
 * Tests loading sprite sheets into the frame cache and drawing sprites from them. SetUp writes a
 * small generated atlas and two property lists into the writable folder, so the expected pixels
 * and sizes can be worked out from the code here. The first fixture covers the cache: loading,
 * replacing, removing and failing. The second builds on it, loads sheet A, puts a black layer
 * behind everything and reads back pixels to check rotation, flipping, trimming and plain
 * rectangles.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "support/SceneFixture.h"

using namespace engine;
using testing_support::LogCapture;
using testing_support::near;
using testing_support::SceneTest;

namespace {

constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kBlack{0, 0, 0, 255};

// 64 x 32: a green 32 x 32 square at the left; at (32, 0) a 20 x 10 picture (left half red,
// right half blue) stored turned a quarter clockwise, so its 10 x 20 pixels are red on top.
unsigned int atlasPixel(int x, int y) {
    // Pixels are 0xAARRGGBB, so this is opaque green; the 0 at the end is fully transparent.
    if (x < 32) return 0xff00ff00;
    if (x < 42 && y < 20) return y < 10 ? 0xffff0000 : 0xff0000ff;
    return 0;
}

// Format 2 sheet with four usable frames and two bad ones. The turned frame gives its upright
// size, 20 x 10, though it covers 10 x 20 pixels in the atlas; the column frame reads the same
// pixels unturned and leaves out the offset and rotated keys. The outside frame would reach x = 40
// + 30 = 70 in a texture 64 wide, and the broken one has no readable rectangle.
const char* const kSheetA = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>plain.png</key><dict>
      <key>frame</key><string>{{0,0},{32,32}}</string><key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/><key>sourceSize</key><string>{32,32}</string></dict>
    <key>turned.png</key><dict>
      <key>frame</key><string>{{32,0},{20,10}}</string><key>offset</key><string>{0,0}</string>
      <key>rotated</key><true/><key>sourceSize</key><string>{20,10}</string></dict>
    <key>trimmed.png</key><dict>
      <key>frame</key><string>{{0,0},{32,32}}</string><key>offset</key><string>{4,-2}</string>
      <key>rotated</key><false/><key>sourceColorRect</key><string>{{12,6},{32,32}}</string>
      <key>sourceSize</key><string>{48,40}</string></dict>
    <key>column.png</key><dict>
      <key>frame</key><string>{{32,0},{10,20}}</string><key>sourceSize</key><string>{10,20}</string></dict>
    <key>outside.png</key><dict>
      <key>frame</key><string>{{40,0},{30,30}}</string><key>sourceSize</key><string>{30,30}</string></dict>
    <key>broken.png</key><dict><key>frame</key><string>nonsense</string></dict>
  </dict>
  <key>metadata</key><dict><key>format</key><integer>2</integer>
    <key>textureFileName</key><string>atlas.png</string></dict>
</dict></plist>)";

// Format 3 uses other key names and adds aliases. It defines plain.png again at 16 x 16 instead of
// 32 x 32, so a test can tell which sheet the cached frame came from.
const char* const kSheetB = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>plain.png</key><dict>
      <key>textureRect</key><string>{{0,0},{16,16}}</string><key>spriteOffset</key><string>{0,0}</string>
      <key>spriteSourceSize</key><string>{16,16}</string><key>textureRotated</key><false/>
      <key>aliases</key><array><string>also.png</string></array></dict>
  </dict>
  <key>metadata</key><dict><key>format</key><integer>3</integer>
    <key>textureFileName</key><string>atlas.png</string></dict>
</dict></plist>)";

class SpriteFrameCacheTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        auto* files = FileUtils::getInstance();
        // The atlas must be on disk before a sheet is loaded, since both sheets name it as their
        // texture. A failed ASSERT in SetUp makes GoogleTest skip the test body.
        ASSERT_TRUE(writePng(writablePath("atlas.png"), 64, 32, atlasPixel));
        sheetA = writablePath("a.plist");
        sheetB = writablePath("b.plist");
        ASSERT_TRUE(files->writeFile(sheetA, kSheetA));
        ASSERT_TRUE(files->writeFile(sheetB, kSheetB));
    }
    // Fetched while the fixture is being constructed, before SetUp() runs.
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    std::string sheetA, sheetB;
};

// A bad frame is logged and skipped without failing the sheet. Sprites take the untrimmed source
// size, so the trimmed frame reports 48 x 40 although its picture is 32 x 32.
TEST_F(SpriteFrameCacheTest, LoadsFramesAtTheirUntrimmedSizeAndSkipsMalformedOnes) {
    LogCapture logs;
    ASSERT_TRUE(cache->addSpriteFramesWithFile(sheetA));
    EXPECT_EQ(logs.count("skipped the malformed frame"), 2) << "outside the texture, and unreadable";
    struct Case {
        const char* frame;
        Size size;
    };
    const Case cases[] = {{"plain.png", {32, 32}}, {"turned.png", {20, 10}}, {"trimmed.png", {48, 40}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        Sprite* s = Sprite::createWithSpriteFrameName(c.frame);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getContentSize(), c.size);
    }
    EXPECT_FALSE(cache->hasSpriteFrame("outside.png"));
    EXPECT_FALSE(cache->hasSpriteFrame("broken.png"));
    EXPECT_TRUE(cache->getSpriteFrameByName("turned.png")->isRotated());
}

TEST_F(SpriteFrameCacheTest, ASheetLoadsOnceAndItsFramesGoWithIt) {
    ASSERT_TRUE(cache->addSpriteFramesWithFile(sheetA));
    SpriteFrame* first = cache->getSpriteFrameByName("turned.png");
    ASSERT_TRUE(cache->addSpriteFramesWithFile(sheetA));
    // The same pointer shows that the second call kept the existing frames; a reload would have
    // replaced them with new objects.
    EXPECT_EQ(cache->getSpriteFrameByName("turned.png"), first) << "not loaded again";
    // Sheet A lists six frames, and the two malformed ones are not counted.
    EXPECT_EQ(cache->frameCount(), 4u);

    ASSERT_TRUE(cache->addSpriteFramesWithFile(sheetB));  // replaces plain.png, adds an alias
    EXPECT_EQ(cache->getSpriteFrameByName("plain.png")->getOriginalSize(), (Size{16, 16}));
    // An alias is a second name for the same frame object, not a copy.
    EXPECT_EQ(cache->getSpriteFrameByName("also.png"), cache->getSpriteFrameByName("plain.png"));

    // Removal goes by the sheet a frame now belongs to, not by the names listed in the file:
    // plain.png was taken over by sheet B and has to stay.
    cache->removeSpriteFramesFromFile(sheetA);
    EXPECT_FALSE(cache->hasSpriteFrame("turned.png"));
    EXPECT_FALSE(cache->hasSpriteFrame("trimmed.png"));
    EXPECT_TRUE(cache->hasSpriteFrame("plain.png")) << "the other sheet's frame stays";
    EXPECT_FALSE(cache->isSheetLoaded(sheetA));
    // Removal must also forget that the sheet was loaded, or this call would be taken for a repeat
    // and bring nothing back.
    ASSERT_TRUE(cache->addSpriteFramesWithFile(sheetA));
    EXPECT_TRUE(cache->hasSpriteFrame("turned.png")) << "loads again after removal";
}

TEST_F(SpriteFrameCacheTest, MissingSheetsTexturesAndFrames) {
    LogCapture logs;
    EXPECT_FALSE(cache->addSpriteFramesWithFile("texture/nothing.plist"));
    const std::string orphan = writablePath("orphan.plist");
    std::string text = kSheetA;
    // The 9 is the length of "atlas.png". The sheet stays well formed and only its texture is
    // missing, so the failure comes from the picture and not from parsing.
    text.replace(text.find("atlas.png"), 9, "gone.png");
    ASSERT_TRUE(FileUtils::getInstance()->writeFile(orphan, text));
    EXPECT_FALSE(cache->addSpriteFramesWithFile(orphan));
    EXPECT_EQ(Sprite::createWithSpriteFrameName("nope.png"), nullptr);
    EXPECT_TRUE(logs.contains("frame 'nope.png' not found"));
    // A missing picture gives null, not a sprite without a texture like the one the argument-free
    // create() returns.
    EXPECT_EQ(Sprite::create("texture/no-such-picture.png"), nullptr);
}

// Loads a sheet by a relative resource path, not from the writable folder, so it relies on that
// sheet being among the test resources.
TEST_F(SpriteFrameCacheTest, TheGeneratedTestSheetHasItsDeclaredSizes) {
    ASSERT_TRUE(cache->addSpriteFramesWithFile("texture/test.plist"));
    EXPECT_EQ(Sprite::createWithSpriteFrameName("test_button.png")->getContentSize(), (Size{220, 72}));
    EXPECT_EQ(Sprite::createWithSpriteFrameName("test_panel.png")->getContentSize(), (Size{360, 240}));
}

class SpriteDrawingTest : public SpriteFrameCacheTest {
protected:
    void SetUp() override {
        SpriteFrameCacheTest::SetUp();
        ASSERT_TRUE(cache->addSpriteFramesWithFile(sheetA));
        scene = runScene();
        // At z -1 the layer lies below the sprites, so a spot that a sprite leaves uncovered reads
        // as opaque black.
        scene->addChild(LayerColor::create(kBlack), -1);
    }
    // Callers read straight after changing a sprite, without stepping a frame in between.
    Color4B at(float x, float y) { return pixelAtDesign({x, y}); }
    Scene* scene = nullptr;
};

// Scaling by 4 makes each colour half large enough to sample well away from its edges. The turned
// frame covers x 160 to 240, so 170 lies in its left half and 230 in its right.
TEST_F(SpriteDrawingTest, ATurnedFrameIsDrawnUprightAndFlipsMirrorIt) {
    Sprite* s = Sprite::createWithSpriteFrameName("turned.png");
    s->setScale(4);  // 80 x 40 around (200, 200)
    s->setPosition(200, 200);
    scene->addChild(s);
    EXPECT_TRUE(near(at(170, 200), kRed)) << at(170, 200);
    EXPECT_TRUE(near(at(230, 200), kBlue)) << at(230, 200);
    s->setFlipX(true);
    EXPECT_TRUE(near(at(170, 200), kBlue));
    EXPECT_TRUE(near(at(230, 200), kRed));

    // The same pixels as an upright frame: red on top; flipped vertically, blue on top.
    Sprite* column = Sprite::createWithSpriteFrameName("column.png");
    column->setScale(4);  // 40 x 80 around (400, 400)
    column->setPosition(400, 400);
    scene->addChild(column);
    // Design y runs upward, so 430 is in the upper half of the column, which spans y 360 to 440.
    EXPECT_TRUE(near(at(400, 430), kRed)) << at(400, 430);
    EXPECT_TRUE(near(at(400, 370), kBlue)) << at(400, 370);
    column->setFlipY(true);
    EXPECT_TRUE(near(at(400, 430), kBlue));
    EXPECT_TRUE(near(at(400, 370), kRed));
}

TEST_F(SpriteDrawingTest, ATrimmedFrameSitsAtItsOffsetInsideItsFullBox) {
    Sprite* s = Sprite::createWithSpriteFrameName("trimmed.png");
    s->setAnchorPoint({0, 0});
    s->setPosition(100, 100);
    scene->addChild(s);
    // The 32 x 32 picture starts at ((48 - 32) / 2 + 4, (40 - 32) / 2 - 2) = (12, 2).
    EXPECT_TRUE(near(at(100 + 13, 100 + 3), kGreen));
    // The four samples lie just inside and just outside the picture, which covers x 112 to 144 and
    // y 102 to 134. The point at x = 145 is still within the 48 wide box, so the trimmed margin
    // must stay empty.
    EXPECT_TRUE(near(at(100 + 11, 100 + 3), kBlack));
    EXPECT_TRUE(near(at(100 + 43, 100 + 33), kGreen));
    EXPECT_TRUE(near(at(100 + 45, 100 + 33), kBlack));
}

TEST_F(SpriteDrawingTest, ReinitInPlaceAndPlainRectangles) {
    Sprite* s = Sprite::createWithSpriteFrameName("plain.png");
    s->setPosition(300, 300);
    scene->addChild(s);
    // Initialising again swaps the picture and its size but keeps the node, its position and its
    // place in the scene.
    EXPECT_TRUE(s->initWithSpriteFrameName("turned.png"));
    EXPECT_EQ(s->getContentSize(), (Size{20, 10}));
    EXPECT_EQ(s->getPosition(), (Point{300, 300})) << "same node, new picture";
    LogCapture logs;
    EXPECT_FALSE(s->initWithSpriteFrameName("nope.png"));
    EXPECT_EQ(s->getContentSize(), (Size{20, 10})) << "a failed re-init changes nothing";

    Sprite* rect = Sprite::create();
    // Without a texture, the rectangle is filled with the sprite's colour.
    rect->setTextureRect({0, 0, 50, 50});
    rect->setColor({255, 0, 255});
    rect->setPosition(500, 500);
    scene->addChild(rect);
    EXPECT_TRUE(near(at(500, 500), {255, 0, 255, 255}));
    rect->setOpacity(0);
    // At opacity 0 the black layer behind must show through unchanged.
    EXPECT_TRUE(near(at(500, 500), kBlack));
}

}  // namespace
