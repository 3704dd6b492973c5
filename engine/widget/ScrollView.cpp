/*
 * Slides a container node beneath a window of the view's size and turns touch drags into
 * scrolling. The container's position is itself the content offset, so no second copy has to be
 * kept in step. A drag moves the content and measures its speed; on release, a scheduled
 * deceleration step uses that speed and, past an end, hands over to a timed animation back into
 * range. Offset changes after setup go through moveContainer(), whose virtual scrolled() call lets
 * a subclass update before the delegate hears of it.
 */
#include "engine/widget/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/event/Touch.h"
#include "engine/platform/Director.h"
#include "engine/platform/Renderer.h"

namespace engine {

namespace {

// Velocity left after one second of deceleration, and the speed at which it stops.
constexpr float kFrictionPerSecond = 0.05f;
constexpr float kStopSpeed = 20.0f;
// A touch held still this long before release throws nothing.
constexpr double kStaleMoveSeconds = 0.1;

double now() { return Director::getInstance()->getClock()->now(); }

// Starts at twice the linear speed and arrives at rest: halfway through the time (0.5) the result
// is already 0.75.
float easeOut(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }

}  // namespace

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    auto* view = new ScrollView();
    if (!view->initWithViewSize(viewSize, container)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool ScrollView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!Layer::init()) return false;
    m_viewSize = viewSize;
    setTouchMode(TouchMode::OneByOne);
    setSwallowsTouches(false);
    setTouchEnabled(true);
    setContainer(container ? container : Node::create());
    return true;
}

ScrollView::~ScrollView() { safeRelease(m_container); }

void ScrollView::setViewSize(const Size& size) {
    m_viewSize = size;
    moveContainer(clampOffset(getContentOffset()));
}

// A null or already installed container changes nothing. Motion is stopped first because its
// target was computed for the old content.
void ScrollView::setContainer(Node* container) {
    if (!container || container == m_container) return;
    stopAutoScroll();
    if (m_container) {
        m_container->removeFromParent();
        m_container->release();
    }
    m_container = container;
    m_container->retain();
    m_container->ignoreAnchorPointForPosition(true);
    m_container->setAnchorPoint({0, 0});
    m_container->setPosition(0, 0);
    addChild(m_container);
    // The qualified call copies the container's size to the view without entering the override,
    // which would write it back to the container and clamp the offset.
    Node::setContentSize(m_container->getContentSize());
}

void ScrollView::setContentSize(const Size& size) {
    Node::setContentSize(size);
    if (!m_container) return;  // the layer's own initialisation
    m_container->setContentSize(size);
    const Point clamped = clampOffset(getContentOffset());
    // An offset still in range is left alone, so resizing alone sends no scroll notification.
    if (clamped != getContentOffset()) moveContainer(clamped);
}

Point ScrollView::minContainerOffset() const {
    const Size content = m_container ? m_container->getContentSize() : Size{};
    // Horizontally the minimum is capped at 0, vertically it may be positive. With a view 100
    // high, content of 300 gives a y range of -200 to 0; content of 60 gives 40 for both ends,
    // which pins it to the top. The minimum thus stays at or below the maximum, as std::clamp
    // requires.
    return {std::min(m_viewSize.width - content.width, 0.0f), m_viewSize.height - content.height};
}

Point ScrollView::maxContainerOffset() const {
    const Size content = m_container ? m_container->getContentSize() : Size{};
    // Short content rests against the view's top.
    return {0.0f, std::max(m_viewSize.height - content.height, 0.0f)};
}

Point ScrollView::clampOffset(const Point& offset) const {
    const Point lo = minContainerOffset(), hi = maxContainerOffset();
    return {std::clamp(offset.x, lo.x, hi.x), std::clamp(offset.y, lo.y, hi.y)};
}

Point ScrollView::getContentOffset() const { return m_container ? m_container->getPosition() : Point{}; }

void ScrollView::setContentOffset(const Point& offset, bool animated) {
    setContentOffsetInDuration(offset, animated ? kBounceDuration : 0.0f);
}

void ScrollView::setContentOffsetInDuration(const Point& offset, float seconds) {
    stopAutoScroll();
    const Point target = clampOffset(offset);
    if (seconds <= 0) {
        moveContainer(target);
        return;
    }
    m_animFrom = getContentOffset();
    m_animTo = target;
    m_animElapsed = 0;
    m_animDuration = seconds;
    schedule(engine::schedule(&ScrollView::animateStep));
}

// Leaves clamping to the caller, because a bouncing drag or throw has to place the content outside
// its range.
void ScrollView::moveContainer(const Point& offset) {
    if (!m_container) return;
    m_container->setPosition(offset);
    scrolled();
}

void ScrollView::scrolled() {
    ScrollViewDelegate* delegate = getDelegate();
    if (!delegate) return;
    // The delegate is held weakly, so it is kept alive here in case its own callback drops the
    // last reference.
    RetainGuard guard(m_delegateObject.get());
    delegate->scrollViewDidScroll(this);
}

void ScrollView::setDelegate(ScrollViewDelegate* delegate) {
    m_delegate = delegate;
    // A delegate that does not derive from Object leaves this reference null, and getDelegate()
    // then reports none.
    m_delegateObject.reset(dynamic_cast<Object*>(delegate));
}

ScrollViewDelegate* ScrollView::getDelegate() const { return m_delegateObject.get() ? m_delegate : nullptr; }

bool ScrollView::isWorldPointInView(const Point& world) const {
    const Point p = convertToNodeSpace(world);
    // Tests against the view size; the node's own content size is that of the whole container.
    return Rect{0, 0, m_viewSize.width, m_viewSize.height}.containsPoint(p);
}

// Whoever stops the view's timers (unscheduleAllSelectors) stops its motion too.
bool ScrollView::isAutoScrolling() const {
    return isScheduled(engine::schedule(&ScrollView::decelerateStep)) ||
           isScheduled(engine::schedule(&ScrollView::animateStep));
}

void ScrollView::stopAutoScroll() {
    unschedule(engine::schedule(&ScrollView::decelerateStep));
    unschedule(engine::schedule(&ScrollView::animateStep));
}

void ScrollView::startSpringBack() {
    const Point target = clampOffset(getContentOffset());
    if (target == getContentOffset()) return;
    setContentOffsetInDuration(target, kBounceDuration);
}

void ScrollView::animateStep(float dt) {
    m_animElapsed += dt;
    const float t = m_animDuration > 0 ? std::min(1.0f, m_animElapsed / m_animDuration) : 1.0f;
    const float k = easeOut(t);
    const Point p{m_animFrom.x + (m_animTo.x - m_animFrom.x) * k, m_animFrom.y + (m_animTo.y - m_animFrom.y) * k};
    // Stopping comes before the move, so an animation started by the scroll callback is not
    // cancelled here. The last step uses m_animTo itself, free of rounding.
    if (t >= 1.0f) stopAutoScroll();
    moveContainer(t >= 1.0f ? m_animTo : p);
}

void ScrollView::decelerateStep(float dt) {
    const Point offset = getContentOffset() + m_velocity * dt;
    // Raising the factor to dt makes the slowdown independent of frame rate: 1000 points per
    // second falls to about 224 after half a second, however many steps that took.
    m_velocity = m_velocity * std::pow(kFrictionPerSecond, dt);
    const Point clamped = clampOffset(offset);
    const bool outside = clamped != offset;
    const bool slow = std::hypot(m_velocity.x, m_velocity.y) < kStopSpeed;
    if (outside && !m_bounceable) {
        stopAutoScroll();
        moveContainer(clamped);
        return;
    }
    moveContainer(offset);
    // With bounce on, one step may overshoot an end before the spring back takes over. If the
    // content is merely slow and in range, startSpringBack() does nothing.
    if (outside || slow) {
        stopAutoScroll();
        startSpringBack();
    }
}

bool ScrollView::onTouchBegan(Touch* touch) {
    // A negative id means no touch is held, so a second finger is refused until the first is
    // released.
    if (m_touchId >= 0 || !isVisibleInTree() || !isWorldPointInView(touch->getLocation())) return false;
    stopAutoScroll();
    m_touchId = touch->getId();
    m_touchStart = touch->getLocation();
    m_touchMoved = false;
    m_velocity = {};
    m_lastMoveTime = now();
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    if (touch->getId() != m_touchId) return;
    const Point total = touch->getLocation() - m_touchStart;
    if (!m_touchMoved) {
        // The distance is measured across both axes whatever the direction: a move of (6, 8) is
        // exactly 10 and still a tap. Once exceeded, the flag stays set even if the finger
        // returns.
        if (std::hypot(total.x, total.y) <= kTapSlop) return;
        m_touchMoved = true;
    }
    Point delta = touch->getDelta();
    if (m_direction == ScrollViewDirection::Horizontal) delta.y = 0;
    if (m_direction == ScrollViewDirection::Vertical) delta.x = 0;
    Point offset = getContentOffset() + delta;
    if (!m_bounceable) offset = clampOffset(offset);

    const double t = now();
    // The frame interval is the lower bound, which prevents a division by zero when two moves
    // share a timestamp. With an interval of 1/60 s, such a move of 8 points counts as 480 points
    // per second.
    const double elapsed = std::max(t - m_lastMoveTime, Director::getInstance()->getAnimationInterval());
    m_velocity = delta * static_cast<float>(1.0 / elapsed);
    m_lastMoveTime = t;
    moveContainer(offset);
}

void ScrollView::onTouchEnded(Touch* touch) {
    if (touch->getId() == m_touchId) endTouch(false);
}

void ScrollView::onTouchCancelled(Touch* touch) {
    if (touch->getId() == m_touchId) endTouch(true);
}

void ScrollView::endTouch(bool cancelled) {
    // m_touchMoved keeps its value until the next touch begins or the view leaves the stage.
    m_touchId = -1;
    const bool stale = now() - m_lastMoveTime > kStaleMoveSeconds;
    if (m_touchMoved && !cancelled && !stale && std::hypot(m_velocity.x, m_velocity.y) >= kStopSpeed) {
        schedule(engine::schedule(&ScrollView::decelerateStep));
        return;
    }
    // Needed after a plain tap too: the touch may have halted a spring back midway, leaving the
    // content out of range.
    startSpringBack();
}

void ScrollView::onExit() {
    // A touch cut off by leaving the stage must not leave the view half-dragged.
    m_touchId = -1;
    m_touchMoved = false;
    Layer::onExit();
}

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentToPixel) {
    if (!isVisible()) return;
    if (!m_clipping) {
        Layer::visit(renderer, parentToPixel);
        return;
    }
    const AffineTransform toPixel = parentToPixel * nodeToParentTransform();
    // The clip is pushed in pixel space, so the view's own transform is applied here, while
    // Layer::visit() still receives the parent's.
    renderer.pushClip(toPixel.applyToRect({0, 0, m_viewSize.width, m_viewSize.height}));
    Layer::visit(renderer, parentToPixel);
    renderer.popClip();
}

}  // namespace engine
