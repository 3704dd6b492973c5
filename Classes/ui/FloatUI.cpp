/*
 * Plays an attention animation over a floating button and blocks the touches in the button's area.
 * The armature is made on the first request, held through a reference of its own, and dropped when
 * switched off or when the layer leaves the stage. onEnter and onExit pair the touch registration
 * with the time on stage.
 */
#include "ui/FloatUI.h"

#include "core/DesignSize.h"
#include "engine/base/Log.h"
#include "engine/fx/Armature.h"
#include "engine/fx/ArmatureAnimation.h"
#include "engine/fx/ArmatureDataManager.h"
#include "ui/UiGeometry.h"

namespace {

engine::Armature* makeAnimation() {
    auto* manager = engine::ArmatureDataManager::getInstance();
    if (!manager->getArmatureData(FloatUI::ANIMATION_NAME)) manager->addArmatureFileInfo(FloatUI::ANIMATION_FILE);
    engine::Armature* armature = engine::Armature::create(FloatUI::ANIMATION_NAME);
    if (!armature) engine::log("FloatUI: no armature %s", FloatUI::ANIMATION_NAME.c_str());
    return armature;
}

}  // namespace

FloatUI::~FloatUI() { engine::safeRelease(m_animation); }

void FloatUI::showNoticeEffect(bool show) {
    if (!show) {
        if (!m_animation) return;
        m_animation->getAnimation()->stop();
        m_animation->removeFromParentAndCleanup(true);
        engine::safeRelease(m_animation);
        return;
    }
    if (m_animation) {
        // An animation hidden from outside is shown again and restarted, while one already visible
        // plays on undisturbed.
        if (m_animation->isVisible()) return;
        m_animation->setVisible(true);
        m_animation->getAnimation()->play(MOVEMENT_NAME);
        return;
    }
    m_animation = makeAnimation();
    if (!m_animation) return;
    m_animation->retain();
    // Virtual, so a subclass can choose another place; m_animation is already set at this point.
    setAnimatorPos();
    addChild(m_animation);
    m_animation->getAnimation()->play(MOVEMENT_NAME);
}

void FloatUI::setAnimatorPos() {
    if (m_animation) m_animation->setPosition(0, design_size::kHeight);
}

bool FloatUI::onTouchBegan(engine::Touch* touch) {
    // A hit area of nothing shields nothing.
    if (getRealSize().width <= 0 || getRealSize().height <= 0) return false;
    return WQLayer::onTouchBegan(touch);
}

void FloatUI::onTouchEnded(engine::Touch* /*touch*/) {}

void FloatUI::onEnter() {
    WQLayer::onEnter();
    registerTouch(getTouchPriority(), true);
}

void FloatUI::onExit() {
    // Leaving the stage drops the animation, so it has to be asked for again after the layer
    // returns.
    showNoticeEffect(false);
    unregisterTouch();
    WQLayer::onExit();
}
