/*
 * Places a layer by its top-left corner with y counted downwards, passes touch priorities down the
 * tree and turns touches into taps. Children get their priority when they are attached, again when
 * the layer enters the stage, and again when its own priority changes, so a whole subtree follows
 * its container. A tap runs from `onTouchBegan`, which stores the start point, to `onTouchEnded`,
 * which checks the end against it and calls the callback held in `m_tapCallback`. That container
 * lives from constructor to destructor.
 */
#include "ui/WQLayer.h"

#include <algorithm>
#include <cmath>

#include "core/DesignSize.h"
#include "core/WQCallbackContainer.h"
#include "engine/event/Touch.h"
#include "engine/platform/Director.h"
#include "ui/UiGeometry.h"

WQLayer::WQLayer() { m_tapCallback = new WQCallbackContainer(); }

WQLayer* WQLayer::create() { return finishCreate(new WQLayer()); }

WQLayer::~WQLayer() {
    // Must come before the release, because the call reads and clears the container.
    removeTargetWithActionForControlEvents();
    engine::safeRelease(m_tapCallback);
}

bool WQLayer::init() {
    if (!engine::Layer::init()) return false;
    ignoreAnchorPointForPosition(false);
    setAnchorPoint({0.0f, 1.0f});
    setPosition(0.0f, design_size::kHeight);
    // Runs last, so the subclass builds its children on a layer already anchored and placed, and
    // may still move it.
    wqviewinit();
    return true;
}

void WQLayer::setxas3(float x) {
    setPositionX(x);
    m_xPlaced = true;
}

void WQLayer::setyas3(float y) {
    // The engine counts y upwards: with a design height of 960, y = 100 becomes position 860, and
    // `getyas3` turns 860 back into 100.
    setPositionY(design_size::kHeight - y);
    m_yPlaced = true;
}

float WQLayer::getxas3() const { return getPositionX(); }

float WQLayer::getyas3() const { return design_size::kHeight - getPositionY(); }

engine::Rect WQLayer::getRect() const { return ui_geometry::rectInParent(*this); }

void WQLayer::ExpandSize(int dw, int dh) {
    m_realSize.width += static_cast<float>(dw);
    m_realSize.height += static_cast<float>(dh);
}

bool WQLayer::isPtInRange(const engine::Point& point) const {
    const engine::Point local = convertToNodeSpace(point);
    // Local y starts at the bottom of the layer, so the area is measured down from the top: a real
    // size of 200 x 50 covers y 910 to 960.
    const engine::Rect area{0.0f, design_size::kHeight - m_realSize.height, m_realSize.width, m_realSize.height};
    return area.containsPoint(local);
}

bool WQLayer::isVisible() const { return ui_geometry::visibleUpTheChain(*this); }

engine::Node* WQLayer::getChildAt(int index) const { return getChildByTag(index); }

engine::Size WQLayer::getChildSizeAt(int index) const {
    const engine::Node* child = getChildAt(index);
    return child ? child->getContentSize() : engine::Size{};
}

void WQLayer::attachChild(engine::Node* child, int zOrder, int tag) {
    // The priority is handed over before attaching, so the child already has it if attaching
    // brings it on stage.
    setChildTouchPriority(child);
    engine::Layer::addChild(child, zOrder, tag);
}

void WQLayer::addChild(engine::Node* child) { addChild(child, 0); }

void WQLayer::addChild(engine::Node* child, int zOrder) {
    // A refused child (null, or already attached) must not use up a tag.
    if (!child || child->getParent()) {
        engine::Layer::addChild(child, zOrder);
        return;
    }
    attachChild(child, zOrder, m_nextChildTag++);
}

void WQLayer::addChild(engine::Node* child, int zOrder, int tag) {
    // A child that already has a parent is not given this layer's priority and keeps the one from
    // its present container.
    if (!child || child->getParent()) {
        engine::Layer::addChild(child, zOrder, tag);
        return;
    }
    attachChild(child, zOrder, tag);
}

void WQLayer::addChild(WQLayer* child) {
    if (child && !child->getParent()) {
        if (!child->m_xPlaced) child->setxas3(0.0f);
        if (!child->m_yPlaced) child->setyas3(0.0f);
    }
    addChild(static_cast<engine::Node*>(child));
}

void WQLayer::handDown(engine::Node* child, int priority) {
    if (!child) return;
    auto* prioritized = dynamic_cast<engine::TouchPrioritized*>(child);
    if (!prioritized) return;
    const bool samePriority = dynamic_cast<SharesParentTouchPriority*>(child) != nullptr;
    // Smaller numbers are served sooner: a container at -10 gives a button -11 and a mask -10. A
    // child that is itself a `WQLayer` passes its new value on to its own children.
    prioritized->setTouchPriority(samePriority ? priority : priority - 1);
}

void WQLayer::setChildTouchPriority(engine::Node* child) { handDown(child, getTouchPriority()); }

void WQLayer::setTouchPriority(int priority) {
    // Over a copy: a child's hand-down never changes this list, but stay safe if it does.
    const std::vector<engine::Node*> children = getChildren();
    for (engine::Node* child : children) handDown(child, priority);
    // A tap made before the layer reached its container (a row built before its list, a cell
    // before its popup) would stay behind the container's mask: it moves up to the priority
    // handed down, and never later than it was made (the card slots' early one stays).
    const bool tapped = isTouchRegistered();
    // Read before the engine setter runs, so the old registration is what counts. A tap made at 0
    // and handed -5 moves to -5; one made at -10 stays at -10.
    const int tapPriority = std::min(getRegisteredTouchPriority(), priority);
    engine::Layer::setTouchPriority(priority);
    if (tapped) registerTouch(tapPriority, false);
}

void WQLayer::onEnter() {
    const std::vector<engine::Node*> children = getChildren();
    // Done before the engine's enter step, so children have current priorities by the time they
    // enter.
    for (engine::Node* child : children) setChildTouchPriority(child);
    engine::Layer::onEnter();
}

// Enabling twice keeps the first registration and its priority; to register at the present
// priority, disable first.
void WQLayer::wqEnableTouch(bool enable) {
    if (!enable)
        unregisterTouch();
    else if (!isTouchRegistered())
        registerTouch(getTouchPriority(), false);
}

void WQLayer::addTargetWithActionForControlEvents(engine::Object* target, engine::SelCallFuncO selector) {
    m_tapCallback->setCallBackFunc(target, selector, nullptr);
    wqEnableTouch(true);
}

void WQLayer::removeTargetWithActionForControlEvents() {
    // Without a stored callback the registration is left alone, so a layer enabled only through
    // `wqEnableTouch` goes on receiving touches.
    if (!m_tapCallback || !m_tapCallback->getisvalided()) return;
    wqEnableTouch(false);
    m_tapCallback->clearCallback();
    m_tapCallback->setisvalided(false);
}

bool WQLayer::onTouchBegan(engine::Touch* touch) {
    // Off stage (a detached panel kept by its owner) nothing is shown, so nothing is tapped.
    if (!touch || !getParent() || !isRunning() || !isVisible()) return false;
    if (!isPtInRange(touch->getLocation())) return false;
    // Stored only for a claimed touch; a refused one leaves the earlier start point in place.
    m_touchStart = touch->getLocation();
    return true;
}

bool WQLayer::NeedReactTouchEnd(const engine::Touch* touch) const {
    if (!touch || !isVisible()) return false;
    const engine::Point end = touch->getLocation();
    // Each axis is tested alone: a move of (4, 4) is still a tap, (6, 0) is not, and exactly 5
    // passes. The range test after it is still needed, as a touch begun near the edge can drift
    // outside.
    if (std::fabs(end.x - m_touchStart.x) > kTapSlop || std::fabs(end.y - m_touchStart.y) > kTapSlop) return false;
    return isPtInRange(end);
}

void WQLayer::onTouchEnded(engine::Touch* touch) {
    if (!NeedReactTouchEnd(touch)) return;
    m_tapCallback->useCallback(this);
}

bool WQLayer::NeedReactTouchesEnd(const std::vector<engine::Touch*>& touches) const {
    // Unlike `NeedReactTouchEnd`, this ignores how far the touch has moved.
    return isVisible() && touches.size() == 1 && touches[0] && isPtInRange(touches[0]->getLocation());
}

void WQLayer::setalpha(float alpha) { setOpacity(ui_geometry::alphaToOpacity(alpha)); }

// Opacity is a whole number, so alpha 0.5 is stored as 127 and reads back as about 0.498.
float WQLayer::getalpha() const { return static_cast<float>(getOpacity()) / 255.0f; }
