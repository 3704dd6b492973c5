#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/scene/LayerColor.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"
#include "support/SceneFixture.h"

using engine::Color4B;
using engine::RenderTexture;
using testing_support::near;

namespace {

class RenderTextureTest : public testing_support::SceneTest {
protected:
    /// A plain red square of `side` points with its bottom-left corner at (x, y).
    static engine::Sprite* redSquare(float side, float x, float y) {
        engine::Sprite* sprite = engine::Sprite::create();
        sprite->setTextureRect({0, 0, side, side});
        sprite->setColor({255, 0, 0});
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition(x, y);
        return sprite;
    }
};

TEST_F(RenderTextureTest, HoldsWhatWasDrawnRowsBottomUp) {
    RenderTexture* rt = RenderTexture::create(40, 40);
    ASSERT_NE(rt, nullptr);
    ASSERT_TRUE(rt->begin());
    rt->drawNode(redSquare(10, 0, 0));  // bottom-left corner of the picture
    rt->end();
    SDL_Surface* pixels = rt->getTexture()->getSurface();
    // Row 0 of the texture is the picture's bottom row.
    EXPECT_TRUE(near(pixel(pixels, 5, 5), Color4B{255, 0, 0, 255}));
    EXPECT_EQ(pixel(pixels, 5, 34).a, 0);
    EXPECT_EQ(pixel(pixels, 25, 5).a, 0);

    // Drawing again starts from a clear picture.
    ASSERT_TRUE(rt->begin());
    rt->drawNode(redSquare(10, 30, 30));
    rt->end();
    EXPECT_EQ(pixel(pixels, 5, 5).a, 0);
    EXPECT_TRUE(near(pixel(pixels, 35, 35), Color4B{255, 0, 0, 255}));
}

TEST_F(RenderTextureTest, ItsSpriteShowsThePictureUprightOnScreen) {
    RenderTexture* rt = RenderTexture::create(40, 40);
    ASSERT_NE(rt, nullptr);
    rt->begin();
    rt->drawNode(redSquare(10, 0, 0));
    rt->end();
    rt->setPosition(100, 100);
    runScene()->addChild(rt);
    EXPECT_TRUE(near(pixelAtDesign({105, 105}), {255, 0, 0, 255}));
    EXPECT_TRUE(near(pixelAtDesign({105, 135}), {0, 0, 0, 255}));
}

TEST_F(RenderTextureTest, DrawingOffScreenLeavesTheFrameAlone) {
    runScene()->addChild(redSquare(50, 0, 0));
    RenderTexture* rt = RenderTexture::create(20, 20);
    ASSERT_NE(rt, nullptr);
    rt->beginWithClear(0, 0, 1, 1);
    rt->end();
    EXPECT_TRUE(near(pixel(rt->getTexture()->getSurface(), 10, 10), Color4B{0, 0, 255, 255}));
    EXPECT_TRUE(near(pixelAtDesign({25, 25}), {255, 0, 0, 255}));
    EXPECT_TRUE(near(pixelAtDesign({300, 300}), {0, 0, 0, 255}));
}

TEST_F(RenderTextureTest, RefusesSizesOutOfRange) {
    testing_support::LogCapture logs;
    EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
    EXPECT_EQ(RenderTexture::create(10, RenderTexture::kMaxSide + 1), nullptr);
    EXPECT_TRUE(logs.contains("out of range"));
}

}  // namespace
