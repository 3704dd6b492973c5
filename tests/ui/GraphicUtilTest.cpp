/*
 * Makes a glow sprite from a plain white sprite and checks its size, sampled pixels and copied
 * settings, and that the source keeps its own.
 */
#include "ui/GraphicUtil.h"

#include <gtest/gtest.h>

#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"
#include "support/SceneFixture.h"

using testing_support::near;
using testing_support::SceneTest;

namespace {

class GraphicUtilTest : public SceneTest {};

TEST_F(GraphicUtilTest, AGlowSurroundsThePictureAndLeavesTheSourceAlone) {
    // A white 90 x 90 picture: the tint then gives exactly the glow colour.
    engine::Sprite* icon = engine::Sprite::create();
    icon->setTextureRect({0, 0, 90, 90});
    icon->setPosition(200, 300);
    icon->setAnchorPoint({0, 1});
    engine::Sprite* glow = GraphicUtil::getFilterSprite(icon, 0x00fffc, 2);
    ASSERT_NE(glow, nullptr);
    // A glow of 2 adds a margin of 2 on each side: 90 + 2 + 2 = 94. Pixel columns and rows
    // therefore run from 0 to 93, and the picture itself covers 2 to 91.
    EXPECT_EQ(glow->getContentSize(), (engine::Size{94, 94}));
    EXPECT_EQ(glow->getAnchorPoint(), (engine::Point{0, 1}));
    EXPECT_FALSE(glow->getTexture()->isAntiAliased());

    SDL_Surface* pixels = glow->getTexture()->getSurface();
    const engine::Color4B cyan{0, 255, 252, 255};
    const engine::Color4B white{255, 255, 255, 255};
    EXPECT_TRUE(near(pixel(pixels, 0, 47), cyan));   // the halo, left
    EXPECT_TRUE(near(pixel(pixels, 93, 47), cyan));  // right
    EXPECT_TRUE(near(pixel(pixels, 47, 0), cyan));   // top
    // One pixel in from the picture's corner at (2, 2): the halo must not spill over it.
    EXPECT_TRUE(near(pixel(pixels, 3, 3), white));   // the picture itself, in the middle
    EXPECT_TRUE(near(pixel(pixels, 47, 47), white));

    EXPECT_EQ(icon->getPosition(), (engine::Point{200, 300}));
    EXPECT_EQ(icon->getAnchorPoint(), (engine::Point{0, 1}));
    EXPECT_EQ(icon->getColor(), (engine::Color3B{255, 255, 255}));
    EXPECT_EQ(GraphicUtil::getFilterSprite(nullptr, 0, 2), nullptr);

    // A value other than the full 255 shows that the glow takes its opacity from the source.
    icon->setOpacity(200);
    EXPECT_EQ(GraphicUtil::getFilterSprite(icon, 0x00fffc, 2)->getOpacity(), 200);
}

}  // namespace
