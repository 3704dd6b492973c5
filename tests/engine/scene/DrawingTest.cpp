/*
 * Draws small scenes and compares single pixels of the frame with expected colours. Pixels are
 * read in design coordinates through at, or in window pixels from a surface that the caller must
 * free. Design y runs up and window y runs down, so on the 640 x 960 frame one is 960 minus the
 * other. The last tests follow a texture's memory: when pixels are dropped after upload and when
 * they are read from the file again.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <string>

#include "engine/platform/Director.h"
#include "engine/platform/Image.h"
#include "engine/platform/Renderer.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/Texture.h"
#include "support/SceneFixture.h"

using namespace engine;
using testing_support::near;
using testing_support::SceneTest;

namespace {

// Also what the frame shows where nothing is drawn.
constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};

class DrawingTest : public SceneTest {
protected:
    // The tests change the scene and call this again with no draw between, so it has to show the
    // current state.
    Color4B at(float x, float y) { return pixelAtDesign({x, y}); }
};

TEST_F(DrawingTest, AScreenshotOfATestScene) {
    Scene* scene = runScene();
    scene->addChild(LayerColor::create({200, 30, 30, 255}));
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("texture/test.plist"));
    Sprite* panel = Sprite::createWithSpriteFrameName("test_panel.png");  // 360 x 240, #3d5a80
    panel->setPosition(320, 480);
    scene->addChild(panel);
    Label* title = Label::create("Screenshot", "Arial", 40);
    title->setPosition(320, 800);
    scene->addChild(title);
    Director::getInstance()->stepFrames(3);

    const std::string path = writablePath("shot.png");
    ASSERT_TRUE(Director::getInstance()->saveScreenshot(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    // A loaded picture's format depends on the file, so it is converted to one known layout before
    // pixels are read.
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    EXPECT_EQ(shot->w, 640);
    EXPECT_EQ(shot->h, 960);
    EXPECT_TRUE(near(pixel(shot, 5, 5), {200, 30, 30, 255})) << pixel(shot, 5, 5);
    // 10 points inside the panel's left edge, at its middle height (window y = 960 - 480).
    EXPECT_TRUE(near(pixel(shot, 150, 480), {61, 90, 128, 255})) << pixel(shot, 150, 480);
    bool lettered = false;
    // Row 160 is the title's design y of 800. The background's green is 30 and the panel's 90, so
    // only white letters can pass 200.
    for (int x = 220; x < 420 && !lettered; ++x) lettered = pixel(shot, x, 160).g > 200;
    EXPECT_TRUE(lettered) << "the title's white text";
    SDL_FreeSurface(shot);
}

TEST_F(DrawingTest, ShowAllLetterBoxesTheDesign) {
    auto* director = Director::getInstance();
    // The scale is the smaller of 400 / 640 and 400 / 960, about 0.417. The design is then 266.7
    // pixels wide with a bar of 66.7 at each side: x 10 and 390 fall in the bars, and x 70 is just
    // inside the design.
    director->setRenderer(Renderer::createHeadless(400, 400));
    ASSERT_EQ(director->getFrameSize(), (Size{400, 400}));
    Scene* scene = runScene();
    scene->addChild(LayerColor::create({255, 255, 255, 255}));
    SDL_Surface* frame = drawFrame();
    EXPECT_TRUE(near(pixel(frame, 10, 200), kBlack)) << "left bar";
    EXPECT_TRUE(near(pixel(frame, 390, 200), kBlack)) << "right bar";
    EXPECT_TRUE(near(pixel(frame, 200, 200), kWhite));
    EXPECT_TRUE(near(pixel(frame, 70, 2), kWhite)) << "the design fills the height";
    SDL_FreeSurface(frame);
    const Point centre = director->convertToDesign({200, 200});
    EXPECT_NEAR(centre.x, 320, 1e-3);
    EXPECT_NEAR(centre.y, 480, 1e-3);
    const Point corner = director->convertToWindow({0, 960});
    EXPECT_NEAR(corner.x, (400 - 640 * 400.0 / 960) / 2, 1e-3);
    EXPECT_NEAR(corner.y, 0, 1e-3);
}

TEST_F(DrawingTest, LaterAndHigherChildrenDrawOnTop) {
    Scene* scene = runScene();
    LayerColor* red = LayerColor::create(kRed);
    LayerColor* green = LayerColor::create(kGreen);
    // Red is added first but has the higher z, so z decides before the order of adding.
    scene->addChild(red, 1);
    scene->addChild(green, 0);
    EXPECT_TRUE(near(at(320, 480), kRed));
    red->setZOrder(-1);
    EXPECT_TRUE(near(at(320, 480), kGreen));
    green->setVisible(false);
    EXPECT_TRUE(near(at(320, 480), kRed));
}

TEST_F(DrawingTest, OpacityBlendsAndCascades) {
    Scene* scene = runScene();
    Node* holder = Node::create();
    LayerColor* white = LayerColor::create(kWhite);
    holder->addChild(white);
    scene->addChild(holder);
    // White at 128 of 255 over black gives 128. With the child's own 128 as well the result is 128
    // * 128 / 255, about 64, so the two opacities multiply.
    holder->setOpacity(128);
    EXPECT_TRUE(near(at(320, 480), {128, 128, 128, 255}, 3)) << at(320, 480);
    white->setOpacity(128);
    EXPECT_TRUE(near(at(320, 480), {64, 64, 64, 255}, 3)) << at(320, 480);
}

TEST_F(DrawingTest, SpritesOfOneSheetGoOutInOneCall) {
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("texture/test.plist"));
    Scene* scene = runScene();
    const char* frames[] = {"test_icon.png", "test_badge.png", "test_button.png"};
    // The three frames take turns but share one sheet, so no texture change splits the batch.
    // Positions fill 20 columns and 15 rows, the last at (608, 840), which keeps them all on the
    // 640 x 960 stage.
    for (int i = 0; i < 300; ++i) {
        Sprite* s = Sprite::createWithSpriteFrameName(frames[i % 3]);
        s->setPosition(static_cast<float>(i % 20 * 32), static_cast<float>(i / 20 * 60));
        scene->addChild(s);
    }
    Director::getInstance()->drawScene();
    EXPECT_EQ(Director::getInstance()->getRenderer()->getQuadCount(), 300);
    EXPECT_EQ(Director::getInstance()->getRenderer()->getBatchCount(), 1);
}

TEST_F(DrawingTest, AClippingNodeShowsItsChildrenOnlyInsideItsStencil) {
    Scene* scene = runScene();
    Node* stencil = Node::create();
    // The stencil draws nothing itself; its 100 x 100 box clips, here x and y from 100 to 200. The
    // white child fills the stage, so white shows wherever clipping lets it through.
    stencil->setContentSize({100, 100});
    stencil->setPosition(100, 100);
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->addChild(LayerColor::create(kWhite));
    scene->addChild(clip);
    EXPECT_TRUE(near(at(150, 150), kWhite));
    EXPECT_TRUE(near(at(90, 150), kBlack));
    EXPECT_TRUE(near(at(150, 210), kBlack));
    clip->setPosition(200, 0);  // the stencil moves with the clipping node
    // The opening is now x 300 to 400, so 150 is outside it and 350 inside.
    EXPECT_TRUE(near(at(150, 150), kBlack));
    EXPECT_TRUE(near(at(350, 150), kWhite));
}

// 30 x 30: a red frame 10 wide around a green centre.
unsigned int framedPixel(int x, int y) {
    const bool edge = x < 10 || y < 10 || x >= 20 || y >= 20;
    return edge ? 0xffff0000 : 0xff00ff00;
}

TEST_F(DrawingTest, NineSliceKeepsCornersAndStretchesTheCentre) {
    const std::string file = writablePath("framed.png");
    ASSERT_TRUE(writePng(file, 30, 30, framedPixel));
    Scene* scene = runScene();
    struct Case {
        const char* what;
        Rect insets;
    };
    // An empty Rect gives thirds, and 30 / 3 = 10, so both cases slice alike and share the checks
    // below.
    const Case cases[] = {{"explicit insets", {10, 10, 10, 10}}, {"default: the centre third", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scale9Sprite* nine = Scale9Sprite::create(file, c.insets);
        ASSERT_NE(nine, nullptr);
        EXPECT_EQ(nine->getContentSize(), (Size{30, 30}));
        // The box becomes x 100 to 190 and y 100 to 160. With a 10-point frame, green spans x 110
        // to 180 and y 110 to 150. A plain stretch would make the frame 30 wide and 20 high,
        // painting (178, 130) and (145, 112) red.
        nine->setPreferredSize({90, 60});
        nine->setAnchorPoint({0, 0});
        nine->setPosition(100, 100);
        scene->addChild(nine);
        EXPECT_TRUE(near(at(105, 105), kRed));
        EXPECT_TRUE(near(at(145, 130), kGreen)) << at(145, 130);
        EXPECT_TRUE(near(at(145, 105), kRed)) << "the bottom edge keeps its 10 points";
        EXPECT_TRUE(near(at(145, 112), kGreen));
        EXPECT_TRUE(near(at(185, 155), kRed));
        EXPECT_TRUE(near(at(178, 130), kGreen)) << "the right edge starts 10 points in";
        nine->setPreferredSize({12, 12});  // smaller than the corners: they shrink
        EXPECT_TRUE(near(at(106, 106), kRed));
        // 12 points from x 100 end at 112, so 113 is past the edge; corners at full size would
        // need 20.
        EXPECT_TRUE(near(at(113, 106), kBlack));
        nine->removeFromParent();
    }
}

}  // namespace

namespace {

unsigned int solidPixel(int, int) { return 0xff00ff00; }

TEST_F(DrawingTest, NineSliceSlicesMeetWithoutASeam) {
    // 200 / 3 puts the default slices' edges on fractions of a pixel.
    const std::string file = writablePath("solid.png");
    ASSERT_TRUE(writePng(file, 200, 46, solidPixel));
    Scene* scene = runScene();
    Scale9Sprite* nine = Scale9Sprite::create(file, {});
    ASSERT_NE(nine, nullptr);
    nine->setAnchorPoint({0, 0});
    nine->setPosition(435, 36);
    scene->addChild(nine);
    SDL_Surface* frame = drawFrame();
    ASSERT_NE(frame, nullptr);
    std::string gaps;
    // The rows lie 2, 23 and 44 points above the bottom of the 46-point box, one in each third. x
    // leaves out the outermost pixel at both ends, as only the inner seams matter here. Gaps are
    // collected so that a failure lists them all.
    for (int y : {960 - 36 - 2, 960 - 36 - 23, 960 - 36 - 44})
        for (int x = 436; x < 634; ++x)
            if (!near(pixel(frame, x, y), kGreen)) gaps += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
    SDL_FreeSurface(frame);
    EXPECT_TRUE(gaps.empty()) << "unpainted pixels:" << gaps;
}

}  // namespace

// A sheet read from a file lets its pixels go once uploaded, and reads them again for a new
// renderer or a pixel read; pixels made in memory stay.
TEST_F(DrawingTest, FilePicturesLetTheirPixelsGoOnceUploaded) {
    Scene* scene = runScene();
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("texture/test.plist"));
    Sprite* panel = Sprite::createWithSpriteFrameName("test_panel.png");
    panel->setPosition(320, 480);
    scene->addChild(panel);
    Texture* sheet = panel->getTexture();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(sheet->holdsPixels());
    // The draw is what uploads the sheet; the returned frame is not needed but still has to be
    // freed.
    SDL_FreeSurface(drawFrame());
    EXPECT_FALSE(sheet->holdsPixels());

    // A new renderer has none of the old one's textures, and the pixels are gone, so the sheet has
    // to come from the file.
    Director::getInstance()->setRenderer(Renderer::createHeadless(640, 960));
    SDL_Surface* frame = drawFrame();
    EXPECT_TRUE(near(pixel(frame, 150, 480), {61, 90, 128, 255})) << "drawn again by the new renderer";
    SDL_FreeSurface(frame);
    SDL_Surface* pixels = sheet->getSurface();
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->w, sheet->getPixelsWide());

    // This surface has no file behind it, so letting its pixels go would lose them.
    Texture* made = Texture::createWithSurface(Image::createSurface(8, 8));
    Sprite* plain = Sprite::createWithTexture(made);
    scene->addChild(plain);
    SDL_FreeSurface(drawFrame());
    EXPECT_TRUE(made->holdsPixels());
}

// A sheet whose screens are gone lets its memory go and keeps its frames: the next draw reads
// the file again and shows the same pixels. Pictures made in memory and sheets never loaded
// have nothing to let go.
TEST_F(DrawingTest, AReleasedSheetKeepsItsFramesAndIsReadAgainWhenDrawn) {
    Scene* scene = runScene();
    auto* frames = SpriteFrameCache::getInstance();
    ASSERT_TRUE(frames->addSpriteFramesWithFile("texture/test.plist"));
    Sprite* panel = Sprite::createWithSpriteFrameName("test_panel.png");
    panel->setPosition(320, 480);
    scene->addChild(panel);
    Texture* sheet = panel->getTexture();
    SDL_Surface* before = drawFrame();
    ASSERT_NE(before, nullptr);
    ASSERT_TRUE(sheet->isUploaded());

    const std::size_t frameCount = frames->frameCount();
    // Gives up the uploaded texture and any pixels held, but leaves the Texture object in place
    // for the panel that still uses it.
    ASSERT_TRUE(frames->releaseSheetTexture("texture/test.plist"));
    EXPECT_FALSE(sheet->isUploaded());
    EXPECT_FALSE(sheet->holdsPixels());
    EXPECT_EQ(frames->frameCount(), frameCount);
    EXPECT_TRUE(frames->hasSpriteFrame("test_panel.png"));

    SDL_Surface* after = drawFrame();
    ASSERT_NE(after, nullptr);
    EXPECT_TRUE(sheet->isUploaded());
    // All three points lie on the panel, which spans x 140 to 500.
    for (int x : {150, 320, 480}) EXPECT_TRUE(near(pixel(after, x, 480), pixel(before, x, 480))) << "x " << x;
    SDL_FreeSurface(before);
    SDL_FreeSurface(after);

    EXPECT_FALSE(frames->releaseSheetTexture("texture/never-loaded.plist"));
    Texture* made = Texture::createWithSurface(Image::createSurface(8, 8));
    EXPECT_FALSE(made->releaseMemory());
    EXPECT_TRUE(made->holdsPixels());
}
