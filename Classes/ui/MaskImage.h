#pragma once

#include <string>

#include "engine/event/TouchDispatcher.h"
#include "ui/WQLayer.h"
#include "ui/WQScale9Image.h"

/// The dim mask that popups and panels lay behind themselves: a 9-slice that, while locked,
/// is a swallowing targeted receiver claiming every touch that begins on it, so nothing
/// behind it is served. A `WQLayer` hands it the layer's own priority, so the popup's
/// buttons (one less) are served first. Touches outside its box pass through.
///
/// Locked from creation until it leaves the stage; entering again does not lock it again.
class MaskImage : public WQScale9Image, public engine::TouchPrioritized, public SharesParentTouchPriority {
public:
    static inline const std::string MASK_TOUCHED = "MASK_TOUCHED";

    /// The frame `frameName` (default slicing) sized width x height with opacity `opacity`
    /// (0..1) x 255, locked, posting "MASK_TOUCHED" when `dispatchEvent`; not placed.
    /// Null when the frame is not loaded.
    static MaskImage* create(const std::string& frameName, float width, float height, float opacity,
                             bool dispatchEvent);
    /// The dim behind a popup, added to `popup`: "cardmask.png", 640 wide and `height` high
    /// from the top of the screen (as3 (0, 0)), opacity 0.6, no event. Null (nothing added)
    /// when the frame is not loaded.
    static MaskImage* addScreenDim(WQLayer* popup, float height);

    /// Registers as a swallowing targeted receiver at the current priority (true) or drops the
    /// registration (false); nothing when already so.
    void enableLock(bool lock);
    [[nodiscard]] bool isLocked() const { return isTouchRegistered(); }
    /// Stores the priority; a locked mask moves its registration there.
    void setTouchPriority(int priority) override;
    [[nodiscard]] int getTouchPriority() const override { return m_touchPriority; }
    /// Whether a claimed touch's end posts "MASK_TOUCHED" (a `WQEvent` with an empty array).
    void enableDispatchTouchEvent(bool dispatch) { m_dispatchEvent = dispatch; }
    [[nodiscard]] bool isDispatchingTouchEvent() const { return m_dispatchEvent; }
    /// Where the last claimed touch began.
    [[nodiscard]] const engine::Point& getTouchStart() const { return m_touchStart; }

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onExit() override;

private:
    MaskImage() = default;

    engine::Point m_touchStart;
    int m_touchPriority = 0;
    bool m_dispatchEvent = false;
};
