/*
 * Builds a translucent 9-slice that claims touches landing on it while it is registered with the
 * touch dispatcher. Creation registers it at once, leaving the stage drops the registration, and
 * the end of a claimed touch can post an event. The stored priority is the one the next
 * registration uses, so a change made while registered has to move the existing entry too.
 */
#include "ui/MaskImage.h"

#include "core/DesignSize.h"
#include "core/WQEvent.h"
#include "engine/base/Array.h"
#include "engine/event/Touch.h"
#include "ui/UiGeometry.h"
#include "ui/WQImage.h"

MaskImage* MaskImage::create(const std::string& frameName, float width, float height, float opacity,
                             bool dispatchEvent) {
    auto* mask = new MaskImage();
    mask->init();
    if (!mask->initFromFrameName(frameName, width, height, {})) {
        // The object has not been autoreleased yet, so its creation reference must be dropped by
        // hand.
        mask->release();
        return nullptr;
    }
    mask->setalpha(opacity);
    mask->autorelease();
    mask->enableLock(true);
    mask->enableDispatchTouchEvent(dispatchEvent);
    return mask;
}

MaskImage* MaskImage::addScreenDim(WQLayer* popup, float height) {
    MaskImage* mask = create(WQImage::PLACEHOLDER_FRAME, design_size::kWidth, height, 0.6f, false);
    // A null popup still gets the mask back, only unattached and unplaced.
    if (!mask || !popup) return mask;
    mask->setxas3(0);
    mask->setyas3(0);
    popup->addChild(mask, 0);
    return mask;
}

void MaskImage::enableLock(bool lock) {
    if (lock)
        registerTouch(m_touchPriority, true);
    else
        unregisterTouch();
}

void MaskImage::setTouchPriority(int priority) {
    if (priority == m_touchPriority) return;
    m_touchPriority = priority;
    moveTouchRegistration(priority);
}

bool MaskImage::onTouchBegan(engine::Touch* touch) {
    // A mask kept detached covers nothing on screen.
    if (!touch || !isRunning() || !isVisible() || !isPtInRange(touch->getLocation())) return false;
    m_touchStart = touch->getLocation();
    return true;
}

void MaskImage::onTouchEnded(engine::Touch* /*touch*/) {
    if (m_dispatchEvent) WQEvent::dispatchEvent(WQEvent::create(MASK_TOUCHED, engine::Array::create()));
}

void MaskImage::onExit() {
    enableLock(false);
    WQScale9Image::onExit();
}
