/*
 * Builds a halo by drawing the given sprite itself many times in a ring, tinted, into an
 * off-screen texture, then once more in its own colour at the centre. The sprite's colour, anchor
 * and position are borrowed for the drawing and put back afterwards.
 */
#include "ui/GraphicUtil.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"

engine::Sprite* GraphicUtil::getFilterSprite(engine::Sprite* sprite, unsigned int color, float radius) {
    if (!sprite) return nullptr;
    const engine::Size size = sprite->getContentSize();
    // Room for the ring on both sides: a 100 point wide picture with radius 3 needs 106.
    const int width = static_cast<int>(std::lround(size.width + 2 * radius));
    const int height = static_cast<int>(std::lround(size.height + 2 * radius));
    engine::RenderTexture* target = engine::RenderTexture::create(width, height);
    if (!target) {
        engine::log("create render texture failed !!!!");
        return nullptr;
    }
    const engine::Color3B savedColor = sprite->getColor();
    const engine::Point savedAnchor = sprite->getAnchorPoint();
    const engine::Point savedPosition = sprite->getPosition();
    const float cx = static_cast<float>(width) / 2;
    const float cy = static_cast<float>(height) / 2;

    target->begin();
    sprite->setColor(engine::Color3B::fromInt(color));
    // With a centred anchor, the positions below place the picture's middle, whatever anchor the
    // caller uses.
    sprite->setAnchorPoint({0.5f, 0.5f});
    constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
    // Steps of 15 degrees give 24 overlapping copies, which merge into a continuous outline while
    // the radius is small.
    for (int degrees = 0; degrees < 360; degrees += 15) {
        const float a = static_cast<float>(degrees) * kDegreesToRadians;
        sprite->setPosition(cx + radius * std::cos(a), cy + radius * std::sin(a));
        target->visit(sprite);
    }
    // The picture itself on top, in the middle of its halo.
    sprite->setColor(savedColor);
    sprite->setPosition(cx, cy);
    target->visit(sprite);
    target->end();
    sprite->setAnchorPoint(savedAnchor);
    sprite->setPosition(savedPosition);

    engine::Sprite* glow = engine::Sprite::createWithTexture(target->getTexture());
    if (!glow) return nullptr;
    target->getTexture()->setAliasTexParameters();
    glow->setAnchorPoint(savedAnchor);
    glow->setOpacity(sprite->getOpacity());
    return glow;
}
