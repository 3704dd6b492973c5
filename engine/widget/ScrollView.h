#pragma once

#include "engine/scene/Layer.h"

namespace engine {

class ScrollView;

/// Told about every change of a scroll view's offset. The implementing class must also
/// derive from `engine::Object`: the view holds it weakly.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    /// The content offset changed (drag, deceleration, bounce, animation or a setter).
    virtual void scrollViewDidScroll(ScrollView* view) = 0;
    /// Reserved for zooming, which the view does not do; never called by the engine.
    virtual void scrollViewDidZoom(ScrollView* view) = 0;
};

enum class ScrollViewDirection { Horizontal, Vertical, Both };

/// A window of `viewSize` onto a larger content node (the container), dragged by touch.
///
/// Content offset: the position of the container's bottom-left corner relative to the view's
/// bottom-left, in points. On each scrolling axis it stays within [view - content, 0]; when
/// the content is shorter than the view, a vertical view holds it against its top (offset
/// view - content) and a horizontal one against its left (offset 0). With bounce on, a drag
/// may pull the content past its ends and it springs back when released; without, it stops
/// at them. A released drag decelerates. Drawing is clipped to the view.
///
/// Touches: while on stage and visible up its chain, the view is a targeted receiver at its
/// touch priority that never swallows, so receivers behind it still see the touch. It claims
/// one touch at a time that begins inside the view. The content follows the touch once the
/// touch has strayed more than kTapSlop points from where it began; a touch that never did
/// is a tap (see TableView).
///
/// The view's own content size is the container's size; its position places its bottom-left
/// corner (as every layer's).
class ScrollView : public Layer {
public:
    /// Movement beyond which a touch is a drag rather than a tap, in points.
    static constexpr float kTapSlop = 10.0f;
    /// Seconds of the spring back and of animated offsets.
    static constexpr float kBounceDuration = 0.2f;

    /// A view of `viewSize` over `container` (a new empty node when null), autoreleased.
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    ~ScrollView() override;

    void setViewSize(const Size& size);
    [[nodiscard]] const Size& getViewSize() const { return m_viewSize; }
    [[nodiscard]] Node* getContainer() const { return m_container; }
    /// Replaces the content node (offset 0).
    void setContainer(Node* container);
    /// Size of the content; the offset is clamped into the new range.
    void setContentSize(const Size& size) override;

    void setDirection(ScrollViewDirection direction) { m_direction = direction; }
    [[nodiscard]] ScrollViewDirection getDirection() const { return m_direction; }
    void setBounceable(bool bounceable) { m_bounceable = bounceable; }
    [[nodiscard]] bool isBounceable() const { return m_bounceable; }
    void setClippingToBounds(bool clipping) { m_clipping = clipping; }
    [[nodiscard]] bool isClippingToBounds() const { return m_clipping; }

    /// Moves the content to `offset`, clamped into range; animated over kBounceDuration.
    /// Stops a deceleration or animation in progress.
    void setContentOffset(const Point& offset, bool animated = false);
    /// As above over `seconds` (at once when 0 or less).
    void setContentOffsetInDuration(const Point& offset, float seconds);
    [[nodiscard]] Point getContentOffset() const;
    /// The smallest and largest offsets the content rests at.
    [[nodiscard]] Point minContainerOffset() const;
    [[nodiscard]] Point maxContainerOffset() const;

    /// The delegate (held weakly); null removes it.
    void setDelegate(ScrollViewDelegate* delegate);
    [[nodiscard]] ScrollViewDelegate* getDelegate() const;

    /// True while a claimed touch is down.
    [[nodiscard]] bool isDragging() const { return m_touchId >= 0; }
    /// True once the touch in progress has strayed beyond kTapSlop.
    [[nodiscard]] bool isTouchMoved() const { return m_touchMoved; }
    /// True while the content moves on its own (deceleration, spring back, animation).
    [[nodiscard]] bool isAutoScrolling() const;
    /// True when a point in world (design) space lies inside the view.
    [[nodiscard]] bool isWorldPointInView(const Point& world) const;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void onExit() override;
    void visit(Renderer& renderer, const AffineTransform& parentToPixel) override;

protected:
    ScrollView() = default;
    bool initWithViewSize(const Size& viewSize, Node* container);
    /// Called after every offset change; subclasses update what they show, then call this.
    virtual void scrolled();
    /// Places the container without clamping or stopping anything, then scrolled().
    void moveContainer(const Point& offset);
    [[nodiscard]] Point clampOffset(const Point& offset) const;

private:
    void stopAutoScroll();
    void startSpringBack();
    void decelerateStep(float dt);
    void animateStep(float dt);
    void endTouch(bool cancelled);

    Size m_viewSize;
    Node* m_container = nullptr;
    ScrollViewDirection m_direction = ScrollViewDirection::Both;
    bool m_bounceable = true;
    bool m_clipping = true;
    ScrollViewDelegate* m_delegate = nullptr;
    WeakRef<Object> m_delegateObject;

    int m_touchId = -1;
    Point m_touchStart;
    bool m_touchMoved = false;
    Point m_velocity;  // points per second
    double m_lastMoveTime = 0;

    Point m_animFrom;
    Point m_animTo;
    float m_animElapsed = 0;
    float m_animDuration = 0;
};

}  // namespace engine
