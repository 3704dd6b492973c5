/*
 * Switches one layer between hidden and blocking. m_masked is the wanted state, and the touch
 * registration follows it only while the layer is on stage: showing and hiding change both, while
 * entering and leaving the stage restore or drop the registration alone. The ring is created once,
 * stays a child and is merely shown or hidden afterwards.
 */
#include "core/MaskLayer.h"

#include "core/DesignSize.h"
#include "engine/base/Log.h"
#include "engine/fx/Armature.h"
#include "engine/fx/ArmatureAnimation.h"
#include "ui/WQScale9Image.h"

namespace {

constexpr const char* kMaskFrame = "cardmask.png";

}  // namespace

MaskLayer* MaskLayer::create() { return finishCreate(new MaskLayer()); }

MaskLayer::~MaskLayer() { block(false); }

void MaskLayer::wqviewinit() {
    setTouchPriority(TOUCH_PRIORITY);
    if (WQScale9Image* image = WQScale9Image::createScaleImage(kMaskFrame, design_size::kWidth, design_size::kHeight)) {
        // Fully transparent: the blocking comes from the touch registration, not from this image.
        image->setOpacity(0);
        image->setxas3(0.0f);
        image->setyas3(0.0f);
        addChild(image);
    }
    setVisible(false);
}

void MaskLayer::showMask(bool withRing) {
    // A second call changes nothing, so asking for the ring while already masked without one does
    // not start it.
    if (m_masked) return;
    m_masked = true;
    block(true);
    setVisible(true);
    if (withRing) playRing();
}

void MaskLayer::hideMask() {
    if (!m_masked) return;
    m_masked = false;
    block(false);
    setVisible(false);
    if (m_ringPlaying && m_ring) {
        m_ring->setVisible(false);
        m_ring->getAnimation()->stop();
    }
    m_ringPlaying = false;
}

void MaskLayer::playRing() {
    if (!m_ring) {
        m_ring = engine::Armature::create(RING_ARMATURE);
        // The mask still blocks without its ring, and as m_ring stays null the next showMask(true)
        // tries again.
        if (!m_ring) {
            engine::log("MaskLayer: no loading ring (armature %s)", RING_ARMATURE);
            return;
        }
        m_ring->setPosition(320.0f, 480.0f);
        addChild(m_ring);
    }
    m_ring->setVisible(true);
    m_ring->getAnimation()->play(RING_MOVEMENT);
    m_ringPlaying = true;
}

void MaskLayer::block(bool on) {
    // Only while on stage: a mask taken off the tree must not keep eating touches.
    if (on && isRunning())
        registerTouch(BLOCK_PRIORITY, true);
    else
        unregisterTouch();
}

bool MaskLayer::onTouchBegan(engine::Touch* /*touch*/) { return m_masked; }

void MaskLayer::onTouchEnded(engine::Touch* /*touch*/) {}

void MaskLayer::onEnter() {
    // The base call goes first because block(true) registers only when isRunning() is true.
    WQLayer::onEnter();
    if (m_masked) block(true);
}

void MaskLayer::onExit() {
    block(false);
    WQLayer::onExit();
}
