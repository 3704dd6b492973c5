/*
 * Keeps a retained tree of nodes and carries transforms, colour, stage events and drawing through
 * it. Geometry setters only mark the cached matrix dirty, and it is rebuilt on the next read.
 * Colour and opacity are pushed down at once when they change, so drawing just reads the displayed
 * values. The child list stays sorted by z-order at every insertion, which lets visit walk it
 * without sorting. Timers, actions and touches live in shared managers keyed by the node, so the
 * node pauses them off stage and removes them when destroyed. Stage hooks may change the tree,
 * hence the snapshots, retain guards and repeated parent checks around them.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/action/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/event/Touch.h"
#include "engine/event/TouchDispatcher.h"

namespace engine {
namespace {

unsigned long g_arrival = 0;
constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;
// scheduleUpdate and unscheduleUpdate must use the same key, or the timer could not be found
// again.
const char* const kUpdateKey = "Node::update";

// Multiplies two bytes as fractions of 255, rounding down: 200 by 128 gives 25600 / 255 = 100. A
// factor of 255 leaves the value unchanged.
std::uint8_t scaleByte(std::uint8_t value, std::uint8_t by) {
    return static_cast<std::uint8_t>(static_cast<unsigned>(value) * by / 255u);
}

Color3B multiply(const Color3B& a, const Color3B& b) {
    return {scaleByte(a.r, b.r), scaleByte(a.g, b.g), scaleByte(a.b, b.b)};
}

// Holds the children while hooks run: a hook may remove or add children.
class ChildSnapshot {
public:
    explicit ChildSnapshot(const std::vector<Node*>& children) : m_nodes(children) {
        // The vector copy keeps the iteration valid when m_children changes; the retain keeps a
        // child alive if a hook removes it.
        for (Node* n : m_nodes) n->retain();
    }
    ~ChildSnapshot() {
        for (Node* n : m_nodes) n->release();
    }
    // A copy would release the nodes a second time without having retained them.
    ChildSnapshot(const ChildSnapshot&) = delete;
    ChildSnapshot& operator=(const ChildSnapshot&) = delete;
    [[nodiscard]] const std::vector<Node*>& nodes() const { return m_nodes; }

private:
    std::vector<Node*> m_nodes;
};

}  // namespace

Node::Node() = default;

Node::~Node() {
    if (m_touchRegistered) TouchDispatcher::getInstance()->removeReceiver(this);
    // The managers refer to this node by pointer, and the update timer's lambda captures it, so
    // both must forget it before the memory goes.
    ActionManager::getInstance()->removeAllActionsFromTarget(this);
    Scheduler::getInstance()->unscheduleAll(this);
    std::vector<Node*> children;
    children.swap(m_children);
    for (Node* child : children) {
        // A child retained elsewhere outlives this node and must not keep a pointer to it. No exit
        // hooks run on this path.
        child->m_parent = nullptr;
        child->release();
    }
}

Node* Node::create() {
    auto* node = new Node();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

// --- geometry ---

void Node::setPosition(const Point& position) {
    if (m_position == position) return;
    m_position = position;
    m_transformDirty = true;
}

void Node::setAnchorPoint(const Point& anchor) {
    if (m_anchor == anchor) return;
    m_anchor = anchor;
    m_transformDirty = true;
}

void Node::ignoreAnchorPointForPosition(bool ignore) {
    if (m_ignoreAnchor == ignore) return;
    m_ignoreAnchor = ignore;
    m_transformDirty = true;
}

void Node::setContentSize(const Size& size) {
    if (m_contentSize == size) return;
    m_contentSize = size;
    m_transformDirty = true;
}

void Node::setScale(float scale) { setScale(scale, scale); }

void Node::setScale(float scaleX, float scaleY) {
    // Goes through the virtual per-axis setters, so a subclass overriding them also sees a uniform
    // scale.
    setScaleX(scaleX);
    setScaleY(scaleY);
}

void Node::setScaleX(float scaleX) {
    m_scaleX = scaleX;
    m_transformDirty = true;
}

void Node::setScaleY(float scaleY) {
    m_scaleY = scaleY;
    m_transformDirty = true;
}

void Node::setRotation(float degrees) {
    m_rotation = degrees;
    m_transformDirty = true;
}

void Node::setVisible(bool visible) { m_visible = visible; }

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->m_parent)
        if (!n->m_visible) return false;
    return true;
}

void Node::setZOrder(int zOrder) {
    // An attached node must change z through its parent, because writing the field alone would
    // leave the parent's list out of order.
    if (m_parent)
        m_parent->reorderChild(this, zOrder);
    else
        m_zOrder = zOrder;
}

Rect Node::getBoundingBox() const {
    // Uses the node's own content box only; children reaching outside it do not enlarge the
    // result.
    return nodeToParentTransform().applyToRect({0, 0, m_contentSize.width, m_contentSize.height});
}

const AffineTransform& Node::nodeToParentTransform() const {
    if (m_transformDirty) {
        float cosR = 1.0f, sinR = 0.0f;
        // Unrotated nodes skip the trigonometry and keep an exact cosine of 1 and sine of 0.
        if (m_rotation != 0.0f) {
            const float radians = m_rotation * kDegreesToRadians;
            cosR = std::cos(radians);
            sinR = std::sin(radians);
        }
        AffineTransform& t = m_transform;
        t.a = cosR * m_scaleX;
        // The signs make positive angles clockwise with y pointing up: at 90 degrees and scale 1,
        // the vector (1, 0) becomes (0, -1).
        t.b = -sinR * m_scaleX;
        t.c = sinR * m_scaleY;
        t.d = cosR * m_scaleY;
        const Point ap = getAnchorPointInPoints();
        Point p = m_position;
        // Moves the pivot so that an unscaled, unrotated box has its bottom-left corner at the
        // position.
        if (m_ignoreAnchor) p = p + ap;
        // Chooses the translation that lands the anchor on p. For a 100 x 50 box anchored at its
        // centre, position (200, 100) and scale 2, ap is (50, 25), so tx = 200 - 100 = 100 and ty
        // = 100 - 50 = 50.
        t.tx = p.x - (t.a * ap.x + t.c * ap.y);
        t.ty = p.y - (t.b * ap.x + t.d * ap.y);
        m_transformDirty = false;
    }
    return m_transform;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Each ancestor goes on the left, so the node's own transform is applied first and the root's
    // last.
    for (const Node* p = m_parent; p; p = p->m_parent) t = p->nodeToParentTransform() * t;
    return t;
}

Point Node::convertToNodeSpace(const Point& worldPoint) const { return worldToNodeTransform().apply(worldPoint); }

Point Node::convertToWorldSpace(const Point& nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

Point Node::convertToNodeSpaceAR(const Point& worldPoint) const {
    // The anchor is subtracted after conversion, in node space, so a point on the anchor gives (0,
    // 0) whatever the scale or rotation.
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Point Node::convertToWorldSpaceAR(const Point& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Point Node::convertTouchToNodeSpace(const Touch* touch) const {
    // A null touch yields a default Point rather than a crash.
    return touch ? convertToNodeSpace(touch->getLocation()) : Point{};
}

Point Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
    return touch ? convertToNodeSpaceAR(touch->getLocation()) : Point{};
}

// --- tree ---

void Node::addChild(Node* child) {
    if (child) attach(child, child->m_zOrder, child->m_tag);
}

void Node::addChild(Node* child, int zOrder) {
    if (child) attach(child, zOrder, child->m_tag);
}

void Node::addChild(Node* child, int zOrder, int tag) { attach(child, zOrder, tag); }

void Node::insertChildOrdered(Node* child) {
    // Finds the first sibling with a greater z, so a newcomer goes after its equals: adding z 0 to
    // -1, 0, 0, 5 puts it at index 3. This relies on the list being sorted already.
    auto pos = std::upper_bound(m_children.begin(), m_children.end(), child->m_zOrder,
                                [](int z, const Node* n) { return z < n->m_zOrder; });
    m_children.insert(pos, child);
}

void Node::attach(Node* child, int zOrder, int tag) {
    if (!child) return;
    if (child->m_parent) {
        log("Node: refused to add a child that already has a parent");
        return;
    }
    // Walking up from this node to the root catches a cycle, which would make the parent walks and
    // recursive visits endless.
    for (const Node* n = this; n; n = n->m_parent) {
        if (n == child) {
            log("Node: refused to add a node to itself or to its own subtree");
            return;
        }
    }
    child->retain();
    // Must be set before insertChildOrdered, which reads the child's z to find its place.
    child->m_zOrder = zOrder;
    child->m_tag = tag;
    child->m_orderOfArrival = ++g_arrival;
    child->m_parent = this;
    insertChildOrdered(child);
    // The child takes on the parent's colour state before onEnter, so its hook already sees the
    // right displayed values. Without cascading, 255 and white act as neutral factors.
    child->updateDisplayedOpacity(m_cascadeOpacity ? m_displayedOpacity : 255);
    child->updateDisplayedColor(m_cascadeColor ? m_displayedColor : colors::kWhite);
    if (m_running) {
        // onEnter may remove the child from this node, which would drop the tree's reference; the
        // guard keeps it valid for the check that follows.
        RetainGuard keep(child);
        child->onEnter();
        // Skipped when the hook has moved the child away or taken it off stage.
        if (child->m_parent == this && child->m_running) child->onEnterTransitionDidFinish();
    }
}

void Node::detach(Node* child, bool cleanup) {
    if (m_running && child->m_running) {
        // The exit hooks run while the child is still attached, so they can still reach its parent
        // and siblings.
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // The hooks may already have moved the child elsewhere.
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) return;
    m_children.erase(it);
    child->m_parent = nullptr;
    // With no parent left, the child shows its own opacity and colour unscaled.
    child->updateDisplayedOpacity(255);
    child->updateDisplayedColor(colors::kWhite);
    // Gives back the reference taken in attach and may destroy the child, so it comes last.
    child->release();
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : m_children)
        if (child->m_tag == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : m_children)
        if (child->m_name == name) return child;
    return nullptr;
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->m_parent != this) return;
    // An exit hook may drop the last outside reference to this node while detach is still using
    // it.
    RetainGuard keep(this);
    detach(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    RetainGuard keep(this);
    std::vector<Node*> children;
    // Taking the whole list first means hooks cannot disturb the loop. A child they add to this
    // node goes into the fresh list and stays.
    children.swap(m_children);
    for (Node* child : children) {
        if (m_running && child->m_running) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) child->cleanup();
        child->m_parent = nullptr;
        child->updateDisplayedOpacity(255);
        child->updateDisplayedColor(colors::kWhite);
        child->release();
    }
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (m_parent) m_parent->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->m_parent != this) return;
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) return;
    // The child is taken out and inserted again, so it ends up last among equals even when its z
    // is unchanged: a, b, c with z 0, 0, 1 become b, a, c after a is reordered to 0.
    m_children.erase(it);
    child->m_zOrder = zOrder;
    child->m_orderOfArrival = ++g_arrival;
    insertChildOrdered(child);
}

void Node::cleanup() {
    // Actions go first, because unscheduleAllSelectors sets their timer up again if it still
    // counts any.
    stopAllActions();
    unscheduleAllSelectors();
    for (std::size_t i = 0; i < m_children.size(); ++i) m_children[i]->cleanup();
}

// --- stage ---

void Node::onEnter() {
    // Set before the children enter, so a child added by one of their hooks is entered by attach;
    // the !m_running test in the loop then avoids entering it twice.
    m_running = true;
    resumeSchedulerAndActions();
    ChildSnapshot children(m_children);
    for (Node* child : children.nodes())
        if (child->m_parent == this && !child->m_running && m_running) child->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    ChildSnapshot children(m_children);
    // Tells only children that are still here and running, since an earlier sibling's hook may
    // have removed them.
    for (Node* child : children.nodes())
        if (child->m_parent == this && child->m_running) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    ChildSnapshot children(m_children);
    for (Node* child : children.nodes())
        if (child->m_parent == this && child->m_running) child->onExitTransitionDidStart();
}

void Node::onExit() {
    // Cleared before the children exit, so a child added by one of their hooks is not entered on a
    // node that is leaving.
    m_running = false;
    pauseSchedulerAndActions();
    ChildSnapshot children(m_children);
    for (Node* child : children.nodes())
        if (child->m_parent == this && child->m_running) child->onExit();
}

// --- timers and actions ---

void Node::schedule(SelSchedule selector, float interval, unsigned int repeat, float delay) {
    // A timer made off stage starts paused, and onEnter resumes it.
    Scheduler::getInstance()->schedule(this, selector, interval, repeat, delay, !m_running);
}

void Node::scheduleOnce(SelSchedule selector, float delay) {
    // Drops a pending timer of the same selector, so the delay counts from this call.
    Scheduler::getInstance()->unschedule(this, selector);
    Scheduler::getInstance()->schedule(this, selector, 0.0f, 0, delay, !m_running);
}

void Node::unschedule(SelSchedule selector) { Scheduler::getInstance()->unschedule(this, selector); }

void Node::unscheduleAllSelectors() {
    // Actions step on a timer of their own; keep it, the action manager owns it.
    const bool hadActions = getNumberOfRunningActions() > 0;
    // Clears every timer of the node, the action one included, which is why the count is taken
    // beforehand and the timer restored afterwards.
    Scheduler::getInstance()->unscheduleAll(this);
    if (hadActions) ActionManager::getInstance()->reschedule(this, !m_running);
}

bool Node::isScheduled(SelSchedule selector) const { return Scheduler::getInstance()->isScheduled(this, selector); }

void Node::scheduleUpdate() {
    Scheduler::getInstance()->scheduleFunction(
        this, kUpdateKey, [this](float dt) { update(dt); }, 0.0f, Scheduler::kRepeatForever, 0.0f, !m_running);
}

void Node::unscheduleUpdate() { Scheduler::getInstance()->unscheduleFunction(this, kUpdateKey); }

void Node::pauseSchedulerAndActions() { Scheduler::getInstance()->pauseTarget(this); }

void Node::resumeSchedulerAndActions() { Scheduler::getInstance()->resumeTarget(this); }

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // An action given to a node off stage is held paused until onEnter.
    ActionManager::getInstance()->addAction(action, this, !m_running);
    return action;
}

void Node::stopAllActions() { ActionManager::getInstance()->removeAllActionsFromTarget(this); }

void Node::stopAction(Action* action) { ActionManager::getInstance()->removeAction(action); }

void Node::stopActionByTag(int tag) { ActionManager::getInstance()->removeActionByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return ActionManager::getInstance()->getActionByTag(tag, this); }

int Node::getNumberOfRunningActions() const {
    return ActionManager::getInstance()->numberOfRunningActionsInTarget(this);
}

// --- colour ---

void Node::setOpacity(std::uint8_t opacity) {
    m_realOpacity = opacity;
    // Starts from the parent's displayed value, not its own setting, so all cascading ancestors
    // count: 128 under a displayed 128 shows as 128 * 128 / 255 = 64.
    updateDisplayedOpacity(m_parent && m_parent->m_cascadeOpacity ? m_parent->m_displayedOpacity : 255);
}

void Node::updateDisplayedOpacity(std::uint8_t parentOpacity) {
    m_displayedOpacity = scaleByte(m_realOpacity, parentOpacity);
    // Without cascading, the children do not depend on this value, so the walk down stops here.
    if (!m_cascadeOpacity) return;
    for (std::size_t i = 0; i < m_children.size(); ++i) m_children[i]->updateDisplayedOpacity(m_displayedOpacity);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (m_cascadeOpacity == enabled) return;
    m_cascadeOpacity = enabled;
    // Children are recomputed at once, either from this node's displayed opacity or from the
    // neutral 255.
    for (std::size_t i = 0; i < m_children.size(); ++i)
        m_children[i]->updateDisplayedOpacity(enabled ? m_displayedOpacity : 255);
}

void Node::setColor(const Color3B& color) {
    m_realColor = color;
    updateDisplayedColor(m_parent && m_parent->m_cascadeColor ? m_parent->m_displayedColor : colors::kWhite);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    // Kept apart from the product so that a subclass can read the parent's tint without the node's
    // own colour.
    m_inheritedColor = parentColor;
    m_displayedColor = multiply(m_realColor, parentColor);
    if (!m_cascadeColor) return;
    for (std::size_t i = 0; i < m_children.size(); ++i) m_children[i]->updateDisplayedColor(m_displayedColor);
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (m_cascadeColor == enabled) return;
    m_cascadeColor = enabled;
    for (std::size_t i = 0; i < m_children.size(); ++i)
        m_children[i]->updateDisplayedColor(enabled ? m_displayedColor : colors::kWhite);
}

// --- drawing ---

void Node::visit(Renderer& renderer, const AffineTransform& parentToPixel) {
    // Hiding a node skips its whole subtree; the children's own flags stay as they are.
    if (!m_visible) return;
    const AffineTransform t = parentToPixel * nodeToParentTransform();
    // The count is read once, so the child list must not shrink while the subtree is being drawn.
    const std::size_t n = m_children.size();
    std::size_t i = 0;
    // The sorted list lets one index serve both loops: with z -2, -1, 0, 3 the first two children
    // are drawn, then the node, then the rest on top.
    for (; i < n && m_children[i]->m_zOrder < 0; ++i) m_children[i]->visit(renderer, t);
    draw(renderer, t);
    for (; i < n; ++i) m_children[i]->visit(renderer, t);
}

void Node::draw(Renderer& /*renderer*/, const AffineTransform& /*nodeToPixel*/) {}

void Node::registerTouch(int priority, bool swallows) {
    // Repeating an identical call must not re-register, as that would lose the node's place among
    // receivers of equal priority.
    if (m_touchRegistered && m_registeredPriority == priority && m_registeredSwallows == swallows) return;
    auto* dispatcher = TouchDispatcher::getInstance();
    // The old entry goes first, so the node is not listed twice.
    if (m_touchRegistered) dispatcher->removeReceiver(this);
    dispatcher->addTargetedReceiver(this, priority, swallows);
    m_touchRegistered = true;
    m_registeredPriority = priority;
    m_registeredSwallows = swallows;
}

void Node::unregisterTouch() {
    if (!m_touchRegistered) return;
    TouchDispatcher::getInstance()->removeReceiver(this);
    m_touchRegistered = false;
}

void Node::moveTouchRegistration(int priority) {
    // Passes the stored swallow flag on, so only the priority changes; registerTouch ignores the
    // call if the priority is the same.
    if (m_touchRegistered) registerTouch(priority, m_registeredSwallows);
}

}  // namespace engine
