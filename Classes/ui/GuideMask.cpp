/*
 * Puts a pointing animation over the screen and sorts touches by whether they begin in the hole.
 * The animation is added when the "main" sheet reports back, while touch registration follows
 * onEnter and onExit until endTouches stops it for good. Hole and animation are given from the
 * top-left and turned into bottom-up coordinates where they are used.
 */
#include "ui/GuideMask.h"

#include "core/DesignSize.h"
#include "core/WQEvent.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/event/Touch.h"
#include "engine/fx/Armature.h"
#include "engine/fx/ArmatureAnimation.h"
#include "ui/ResLoader.h"

namespace {
constexpr const char* kArmature = "UI";
constexpr const char* kMovement = "yindao";
}  // namespace

GuideMask* GuideMask::create(int holeWidth, int holeHeight, int holeLeft, int holeTop, const std::string& pictureId,
                             const std::string& text, int animationX, int animationY) {
    auto* mask = new GuideMask();
    mask->m_width = holeWidth;
    mask->m_height = holeHeight;
    mask->m_left = holeLeft;
    mask->m_top = holeTop;
    mask->m_pictureId = pictureId;
    mask->m_text = text;
    mask->m_animationX = animationX;
    mask->m_animationY = animationY;
    return finishCreate(mask);
}

void GuideMask::wqviewinit() {
    setContentSize({design_size::kWidth, design_size::kHeight});
    SetRealSize({design_size::kWidth, design_size::kHeight});
    ResLoader::create()->load("main", this, engine::callfuncO(&GuideMask::onMainSheet));
}

void GuideMask::onMainSheet(engine::Object* /*path*/) {
    // The flag is set before the armature is tried, so a repeated callback neither adds a second
    // animation nor retries a failed one.
    if (m_decorated) return;
    m_decorated = true;
    engine::Armature* finger = engine::Armature::create(kArmature);
    if (!finger) {
        engine::log("GuideMask: no armature %s", kArmature);
        return;
    }
    finger->setPosition(static_cast<float>(m_animationX), design_size::kHeight - static_cast<float>(m_animationY));
    addChild(finger);
    finger->getAnimation()->play(kMovement);
}

bool GuideMask::inHole(const engine::Point& point) const {
    // The hole's lower edge is its top plus its height, measured down from the screen top: top 100
    // and height 50 put the rectangle's origin at kHeight - 150.
    const engine::Rect hole{static_cast<float>(m_left), design_size::kHeight - static_cast<float>(m_top + m_height),
                            static_cast<float>(m_width), static_cast<float>(m_height)};
    return hole.containsPoint(point);
}

void GuideMask::onEnter() {
    WQLayer::onEnter();
    // After endTouches, entering the stage again must not bring the registration back.
    if (!m_touchesEnded) registerTouch(getTouchPriority(), true);
}

void GuideMask::onExit() {
    unregisterTouch();
    WQLayer::onExit();
}

void GuideMask::endTouches() {
    m_touchesEnded = true;
    unregisterTouch();
}

bool GuideMask::onTouchBegan(engine::Touch* touch) {
    // Without a touch there is no point to test, so it is claimed like one outside the hole.
    if (!touch) return true;
    if (inHole(touch->getLocation())) {
        // Left unclaimed: the control under the hole gets the touch as well.
        WQEvent::dispatchEvent(WQEvent::create(click, engine::Array::create()));
        return false;
    }
    return true;
}
