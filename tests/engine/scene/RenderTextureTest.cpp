#include "engine/scene/RenderTexture.h"

#include <gtest/gtest.h>

#include "engine/platform/Director.h"
#include "engine/platform/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"
#include "support/SceneFixture.h"

using namespace engine;
using testing_support::LogCapture;
using testing_support::near;
using testing_support::SceneTest;

namespace {

class RenderTextureTest : public SceneTest {};

/// A plain rectangle of a colour, centred at (x, y).
Sprite* rectangle(float x, float y, float w, float h, const Color3B& color) {
    Sprite* sprite = Sprite::create();
    sprite->setTextureRect({0, 0, w, h});
    sprite->setColor(color);
    sprite->setPosition(x, y);
    return sprite;
}

TEST_F(RenderTextureTest, NodesAreDrawnFromTheBottomLeftOnATransparentPicture) {
    RenderTexture* target = RenderTexture::create(40, 20);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->getTexture(), nullptr);
    target->begin();
    target->visit(rectangle(5, 5, 10, 10, {255, 0, 0}));  // bottom-left quarter
    target->end();
    Texture* texture = target->getTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getContentSize(), (Size{40, 20}));
    // Texture rows run top-down: the bottom-left square is at rows 10..19.
    EXPECT_TRUE(near(pixel(texture->getSurface(), 5, 15), {255, 0, 0, 255}));
    EXPECT_EQ(pixel(texture->getSurface(), 5, 5).a, 0);
    EXPECT_EQ(pixel(texture->getSurface(), 30, 15).a, 0);

    // A second pass starts from a clean picture and gives a new texture; the old one lives on
    // while held.
    texture->retain();
    target->begin({0, 0, 255, 255});
    target->end();
    EXPECT_NE(target->getTexture(), texture);
    EXPECT_TRUE(near(pixel(target->getTexture()->getSurface(), 5, 15), {0, 0, 255, 255}));
    EXPECT_TRUE(near(pixel(texture->getSurface(), 5, 15), {255, 0, 0, 255}));
    texture->release();

    // Drawing off screen leaves the screen's own frame alone.
    Scene* scene = runScene();
    scene->addChild(rectangle(320, 480, 640, 960, {0, 255, 0}));
    EXPECT_TRUE(near(pixelAtDesign({320, 480}), {0, 255, 0, 255}));
    target->begin();
    target->visit(scene->getChildren().front());
    target->end();
    EXPECT_TRUE(near(pixelAtDesign({320, 480}), {0, 255, 0, 255}));
}

TEST_F(RenderTextureTest, ImpossibleSizesAreRefused) {
    LogCapture logs;
    for (const Size size : {Size{0, 10}, Size{10, -1}, Size{9000, 10}}) {
        EXPECT_EQ(RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height)), nullptr);
    }
    EXPECT_EQ(logs.count("RenderTexture: refused"), 3);
    // Visiting or ending outside begin/end does nothing.
    RenderTexture* target = RenderTexture::create(4, 4);
    target->visit(Sprite::create());
    target->end();
    EXPECT_EQ(target->getTexture(), nullptr);
}

}  // namespace
