/*
 * Builds a disc with rays fanned around the origin and turns the layer as a whole, so a single
 * action moves every sprite. The retained m_turning lets setRareLevel stop the old action before
 * it builds again.
 */
#include "ui/RareLevelBackground.h"

#include <string>

#include "engine/action/Actions.h"
#include "engine/scene/Sprite.h"

RareLevelBackground* RareLevelBackground::create() {
    auto* layer = new RareLevelBackground();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    return static_cast<RareLevelBackground*>(layer->autorelease());
}

RareLevelBackground::~RareLevelBackground() {
    stopAllActions();
    engine::safeRelease(m_turning);
}

bool RareLevelBackground::init() {
    if (!engine::Layer::init()) return false;
    setAnchorPoint({0, 0});
    ignoreAnchorPointForPosition(false);
    return true;
}

void RareLevelBackground::setRareLevel(int level) {
    m_level = level;
    // A second call replaces the burst: two would overlap and turn twice as fast.
    if (m_turning) stopAction(m_turning);
    engine::safeRelease(m_turning);
    // The layer's rotation is not reset, so a new burst carries on from the angle reached.
    removeAllChildren();

    const std::string suffix = std::to_string(level) + ".png";
    if (engine::Sprite* disc = engine::Sprite::createWithSpriteFrameName("itembg_" + suffix)) {
        disc->setPosition(0, 0);
        addChild(disc);
    }
    for (int i = 0; i < kRays; ++i) {
        engine::Sprite* ray = engine::Sprite::createWithSpriteFrameName("line_" + suffix);
        if (!ray) break;
        // Anchored at the middle of its lower edge, a ray pivots around its inner end.
        ray->setAnchorPoint({0.5f, 0});
        ray->setPosition(0, 0);
        // Twelve rays stand 30 degrees apart: ray 1 at 30, ray 11 at 330.
        ray->setRotation(static_cast<float>(i) * 360.0f / kRays);
        addChild(ray);
    }
    m_turning = runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, kDegreesPerSecond)));
    if (m_turning) m_turning->retain();
}
