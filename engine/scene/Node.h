#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/event/Scheduler.h"
#include "engine/scene/Geometry.h"

namespace engine {

class Action;
class Renderer;
class Touch;

/// The scene-graph element: geometry, children, life on stage, timers and actions, colour.
///
/// Geometry: `position` places the anchor point (a fraction of the content size) in the
/// parent's space; with `ignoreAnchorPointForPosition` it places the bottom-left corner
/// instead (scale and rotation still pivot on the anchor). Rotation is in degrees, clockwise.
/// The node-to-parent transform is cached and recomputed only after a geometry change.
///
/// Tree: a node retains its children; `removeChild` with cleanup also stops the child's
/// timers and actions. Children are drawn in ascending z-order, ties in the order they were
/// added; children with negative z before the node itself.
///
/// Stage: a node is "running" between onEnter and onExit (its scene is the director's).
/// Timers scheduled through the node and its actions run only while it is on stage.
///
/// Colour: each node has an opacity and a colour; with cascading on (opacity by default, not
/// colour) a node hands its displayed values down, so a child shows own x parent's.
class Node : public Object {
public:
    static constexpr int kInvalidTag = -1;

    Node();
    ~Node() override;
    /// A plain node, autoreleased.
    static Node* create();
    /// Initialisation run by create(); subclasses extend it. False means "not created".
    virtual bool init() { return true; }

    // --- geometry ---
    virtual void setPosition(const Point& position);
    void setPosition(float x, float y) { setPosition(Point{x, y}); }
    [[nodiscard]] const Point& getPosition() const { return m_position; }
    [[nodiscard]] float getPositionX() const { return m_position.x; }
    [[nodiscard]] float getPositionY() const { return m_position.y; }
    void setPositionX(float x) { setPosition(Point{x, m_position.y}); }
    void setPositionY(float y) { setPosition(Point{m_position.x, y}); }

    /// Anchor as a fraction of the content size ((0, 0) bottom-left, (0.5, 0.5) centre).
    virtual void setAnchorPoint(const Point& anchor);
    [[nodiscard]] const Point& getAnchorPoint() const { return m_anchor; }
    /// The anchor in points inside the content box.
    [[nodiscard]] Point getAnchorPointInPoints() const {
        return {m_anchor.x * m_contentSize.width, m_anchor.y * m_contentSize.height};
    }
    /// When true, the position is that of the bottom-left corner rather than the anchor's.
    virtual void ignoreAnchorPointForPosition(bool ignore);
    [[nodiscard]] bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchor; }

    virtual void setContentSize(const Size& size);
    [[nodiscard]] const Size& getContentSize() const { return m_contentSize; }

    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    /// The x scale (the scale when both are equal).
    [[nodiscard]] float getScale() const { return m_scaleX; }
    [[nodiscard]] float getScaleX() const { return m_scaleX; }
    [[nodiscard]] float getScaleY() const { return m_scaleY; }

    /// Rotation in degrees, clockwise.
    virtual void setRotation(float degrees);
    [[nodiscard]] float getRotation() const { return m_rotation; }

    virtual void setVisible(bool visible);
    /// The node's own visible flag.
    [[nodiscard]] virtual bool isVisible() const { return m_visible; }
    /// True when this node and every ancestor have their visible flag set.
    [[nodiscard]] bool isVisibleInTree() const;

    /// Changes the drawing order among siblings (reorders in the parent when attached).
    virtual void setZOrder(int zOrder);
    [[nodiscard]] int getZOrder() const { return m_zOrder; }
    void setTag(int tag) { m_tag = tag; }
    [[nodiscard]] int getTag() const { return m_tag; }
    void setName(const std::string& name) { m_name = name; }
    [[nodiscard]] const std::string& getName() const { return m_name; }

    /// The content box in the parent's space (the bounding box when rotated).
    [[nodiscard]] Rect getBoundingBox() const;

    // --- tree ---
    /// Attaches `child` with its own z-order and tag. A child that already has a parent, the
    /// node itself or one of its ancestors is refused (logged).
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    /// The first child with this tag or name, or null.
    [[nodiscard]] Node* getChildByTag(int tag) const;
    [[nodiscard]] Node* getChildByName(const std::string& name) const;
    /// Children in drawing order: ascending z, ties in the order they were added.
    [[nodiscard]] const std::vector<Node*>& getChildren() const { return m_children; }
    [[nodiscard]] std::size_t getChildrenCount() const { return m_children.size(); }
    [[nodiscard]] Node* getParent() const { return m_parent; }

    /// Detaches `child` (ignored when it is not a child); with cleanup its timers and actions
    /// stop. The child is released, so it may be destroyed here.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    virtual void reorderChild(Node* child, int zOrder);
    /// Stops the node's timers and actions and those of its subtree.
    virtual void cleanup();

    // --- stage ---
    /// Entering the stage: the node and its subtree start running (timers, actions resume).
    virtual void onEnter();
    /// After onEnter, once the scene is shown.
    virtual void onEnterTransitionDidFinish();
    /// Before onExit.
    virtual void onExitTransitionDidStart();
    /// Leaving the stage: timers and actions pause.
    virtual void onExit();
    [[nodiscard]] bool isRunning() const { return m_running; }

    // --- timers (paused while off stage) ---
    void schedule(SelSchedule selector, float interval = 0.0f, unsigned int repeat = Scheduler::kRepeatForever,
                  float delay = 0.0f);
    void scheduleOnce(SelSchedule selector, float delay);
    void unschedule(SelSchedule selector);
    void unscheduleAllSelectors();
    [[nodiscard]] bool isScheduled(SelSchedule selector) const;
    /// The same with a subclass's method: schedule(&Panel::tick, 1.0f). (Inside a node the
    /// free helper engine::schedule is hidden by these members.)
    template <class T>
    void schedule(void (T::*method)(float), float interval = 0.0f, unsigned int repeat = Scheduler::kRepeatForever,
                  float delay = 0.0f) {
        schedule(static_cast<SelSchedule>(method), interval, repeat, delay);
    }
    template <class T>
    void scheduleOnce(void (T::*method)(float), float delay) {
        scheduleOnce(static_cast<SelSchedule>(method), delay);
    }
    template <class T>
    void unschedule(void (T::*method)(float)) {
        unschedule(static_cast<SelSchedule>(method));
    }
    template <class T>
    [[nodiscard]] bool isScheduled(void (T::*method)(float)) const {
        return isScheduled(static_cast<SelSchedule>(method));
    }
    /// Calls update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float /*dt*/) {}
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // --- actions (paused while off stage) ---
    /// Runs `action` on this node (the action manager retains it); returns it.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    [[nodiscard]] Action* getActionByTag(int tag) const;
    [[nodiscard]] int getNumberOfRunningActions() const;

    // --- transforms and coordinates ---
    /// Node space to parent space (cached).
    [[nodiscard]] const AffineTransform& nodeToParentTransform() const;
    [[nodiscard]] AffineTransform parentToNodeTransform() const { return nodeToParentTransform().inverted(); }
    /// Node space to the space of the root of its tree (the scene: design points).
    [[nodiscard]] AffineTransform nodeToWorldTransform() const;
    [[nodiscard]] AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }
    [[nodiscard]] Point convertToNodeSpace(const Point& worldPoint) const;
    [[nodiscard]] Point convertToWorldSpace(const Point& nodePoint) const;
    /// As above, with node points measured from the anchor point.
    [[nodiscard]] Point convertToNodeSpaceAR(const Point& worldPoint) const;
    [[nodiscard]] Point convertToWorldSpaceAR(const Point& nodePoint) const;
    [[nodiscard]] Point convertTouchToNodeSpace(const Touch* touch) const;
    [[nodiscard]] Point convertTouchToNodeSpaceAR(const Touch* touch) const;

    // --- colour and opacity ---
    [[nodiscard]] virtual std::uint8_t getOpacity() const { return m_realOpacity; }
    virtual void setOpacity(std::uint8_t opacity);
    /// Own opacity x the cascaded opacity of the ancestors.
    [[nodiscard]] std::uint8_t getDisplayedOpacity() const { return m_displayedOpacity; }
    /// Receives the parent's displayed opacity (cascading); hands the result on.
    virtual void updateDisplayedOpacity(std::uint8_t parentOpacity);
    [[nodiscard]] bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
    virtual void setCascadeOpacityEnabled(bool enabled);

    [[nodiscard]] virtual const Color3B& getColor() const { return m_realColor; }
    virtual void setColor(const Color3B& color);
    [[nodiscard]] const Color3B& getDisplayedColor() const { return m_displayedColor; }
    virtual void updateDisplayedColor(const Color3B& parentColor);
    [[nodiscard]] bool isCascadeColorEnabled() const { return m_cascadeColor; }
    virtual void setCascadeColorEnabled(bool enabled);

    // --- touch registration, kept by the node ---
    /// Takes touches one by one (a targeted receiver) at `priority`; `swallows`: a claimed touch
    /// is hidden from later receivers. The node keeps its registration: the same call again
    /// does nothing, one with another priority or flag moves it (last among equals), and the
    /// node unregisters itself when destroyed.
    void registerTouch(int priority, bool swallows);
    /// Ends the registration; harmless when there is none. (The dispatcher drops every
    /// registration of the node, a layer's own included.)
    void unregisterTouch();
    /// While registered, moves the registration to `priority`; nothing otherwise.
    void moveTouchRegistration(int priority);
    [[nodiscard]] bool isTouchRegistered() const { return m_touchRegistered; }
    /// The priority of the registration (meaningful while registered).
    [[nodiscard]] int getRegisteredTouchPriority() const { return m_registeredPriority; }

    // --- touches: called by the touch dispatcher for a registered node ---
    /// Targeted receivers: answer true to claim the touch (and get its moves and end).
    virtual bool onTouchBegan(Touch* /*touch*/) { return false; }
    virtual void onTouchMoved(Touch* /*touch*/) {}
    virtual void onTouchEnded(Touch* /*touch*/) {}
    virtual void onTouchCancelled(Touch* /*touch*/) {}
    /// Standard (multi-touch) receivers: the touches no swallowing receiver claimed.
    virtual void onTouchesBegan(const std::vector<Touch*>& /*touches*/) {}
    virtual void onTouchesMoved(const std::vector<Touch*>& /*touches*/) {}
    virtual void onTouchesEnded(const std::vector<Touch*>& /*touches*/) {}
    virtual void onTouchesCancelled(const std::vector<Touch*>& /*touches*/) {}

    // --- drawing ---
    /// Draws the subtree: children below zero, the node, the other children.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToPixel);
    /// Draws the node alone with `nodeToPixel` (nothing for a plain node).
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToPixel);

protected:
    /// The parent-supplied colour (before the node's own colour is applied).
    [[nodiscard]] const Color3B& getInheritedColor() const { return m_inheritedColor; }
    void markTransformDirty() { m_transformDirty = true; }

private:
    void attach(Node* child, int zOrder, int tag);
    void detach(Node* child, bool cleanup);
    void insertChildOrdered(Node* child);

    Point m_position;
    Point m_anchor;
    Size m_contentSize;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    float m_rotation = 0.0f;
    bool m_ignoreAnchor = false;
    bool m_visible = true;
    int m_zOrder = 0;
    unsigned long m_orderOfArrival = 0;
    int m_tag = kInvalidTag;
    std::string m_name;

    Node* m_parent = nullptr;
    std::vector<Node*> m_children;
    bool m_running = false;

    mutable AffineTransform m_transform;
    mutable bool m_transformDirty = true;

    std::uint8_t m_realOpacity = 255;
    std::uint8_t m_displayedOpacity = 255;
    Color3B m_realColor;
    Color3B m_displayedColor;
    Color3B m_inheritedColor;
    bool m_cascadeOpacity = true;
    bool m_cascadeColor = false;

    bool m_touchRegistered = false;
    bool m_registeredSwallows = false;
    int m_registeredPriority = 0;
};

}  // namespace engine
