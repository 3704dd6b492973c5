#pragma once

#include "ui/WQLayer.h"

namespace engine {
class Armature;
class Touch;
}  // namespace engine

/// The modal screen mask of the root scene: while shown it takes every touch that reaches it,
/// so nothing below it in the layer stack can be tapped, and it may play the loading ring.
///
/// The layer's own priority is -70 like the stack slot it fills, but its blocking handler sits
/// at `BLOCK_PRIORITY`: in front of every layer below it (text inputs at -70 and the deepest
/// children of the dialogs included) and behind the warning window (-128) and its buttons.
class MaskLayer : public WQLayer {
public:
    static constexpr int TOUCH_PRIORITY = -70;
    static constexpr int BLOCK_PRIORITY = -127;
    /// The loading ring: an armature of the shared interface export and its movement.
    static constexpr const char* RING_ARMATURE = "UI";
    static constexpr const char* RING_MOVEMENT = "jiazaizhong";

    /// A hidden, unmasked layer with its transparent full-screen image; autoreleased.
    static MaskLayer* create();
    ~MaskLayer() override;

    void wqviewinit() override;

    /// Shows the mask and starts blocking touches; `withRing` also plays the loading ring
    /// (created on first use). Nothing when already masked.
    void showMask(bool withRing);
    /// Stops blocking, hides the layer and stops the ring. Nothing when not masked.
    void hideMask();

    [[nodiscard]] bool isMasked() const { return m_masked; }
    [[nodiscard]] bool isRingPlaying() const { return m_ringPlaying; }
    /// The ring, or null before its first use (or when its export is not registered).
    [[nodiscard]] engine::Armature* getRing() const { return m_ring; }

    /// While masked every touch is claimed and swallowed.
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onEnter() override;
    void onExit() override;

private:
    MaskLayer() = default;
    void block(bool on);
    void playRing();

    bool m_masked = false;
    bool m_ringPlaying = false;
    engine::Armature* m_ring = nullptr;  // a child: the tree holds it
};
