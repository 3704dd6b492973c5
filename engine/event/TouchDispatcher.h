#pragma once

#include <map>
#include <vector>

#include "engine/base/Object.h"
#include "engine/scene/Geometry.h"

namespace engine {

class Node;
class Touch;

/// A node that carries a touch priority handed down by its containers (layers, controls).
class TouchPrioritized {
public:
    virtual ~TouchPrioritized() = default;
    virtual void setTouchPriority(int priority) = 0;
    [[nodiscard]] virtual int getTouchPriority() const = 0;
};

/// Delivers touches to registered nodes, in two phases.
///
/// Targeted receivers, in ascending priority (registration order among equals), are offered
/// each new touch through onTouchBegan; one that answers true claims it and gets its moves,
/// end or cancel. A swallowing receiver that claims a touch hides it from every receiver after
/// it, for the whole life of the touch. Then standard receivers, in ascending priority, get
/// the touches that no swallowing receiver claimed (onTouchesBegan, ...).
///
/// Adding or removing receivers during a dispatch takes effect after it; a receiver removed
/// then gets nothing more of the touches it claimed. Receivers are held weakly and retained
/// for the duration of each call.
class TouchDispatcher {
public:
    /// A touch as the input sends it: id and design point (origin bottom-left).
    struct TouchPoint {
        int id;
        Point location;
    };

    static TouchDispatcher* getInstance();

    /// Registers `node` as a targeted receiver; a node already registered so is ignored.
    void addTargetedReceiver(Node* node, int priority, bool swallows);
    /// Registers `node` as a standard (multi-touch) receiver; ignored when already one.
    void addStandardReceiver(Node* node, int priority);
    /// Removes every registration of `node` (its claims are dropped).
    void removeReceiver(Node* node);
    void removeAllReceivers();
    [[nodiscard]] bool isTargetedReceiver(const Node* node) const;
    [[nodiscard]] bool isStandardReceiver(const Node* node) const;
    /// Priority of a registration, or fallback when not registered.
    [[nodiscard]] int priorityOf(const Node* node, int fallback = 0) const;

    void touchesBegan(const std::vector<TouchPoint>& touches);
    void touchesMoved(const std::vector<TouchPoint>& touches);
    void touchesEnded(const std::vector<TouchPoint>& touches);
    void touchesCancelled(const std::vector<TouchPoint>& touches);
    void touchBegan(int id, const Point& location) { touchesBegan({{id, location}}); }
    void touchMoved(int id, const Point& location) { touchesMoved({{id, location}}); }
    void touchEnded(int id, const Point& location) { touchesEnded({{id, location}}); }
    void touchCancelled(int id, const Point& location) { touchesCancelled({{id, location}}); }

    /// When off, input is dropped (touches in progress are cancelled).
    void setDispatchEnabled(bool enabled);
    [[nodiscard]] bool isDispatchEnabled() const { return m_enabled; }
    /// Touches between began and end.
    [[nodiscard]] std::size_t activeTouchCount() const { return m_touches.size(); }

    /// Drops every receiver and touch (tests).
    void reset();

private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    struct Receiver {
        WeakRef<Node> node;
        int priority = 0;
        bool swallows = false;
        unsigned long order = 0;
        std::vector<int> claimed;  // touch ids
        bool removed = false;
    };
    struct Change {
        bool add;
        bool targeted;
        WeakRef<Node> node;
        int priority;
        bool swallows;
    };
    struct ActiveTouch {
        Touch* touch;
        bool swallowed;
        // Receivers registered later than this did not exist when the touch began.
        unsigned long lastOrderAtBegin = 0;
    };

    TouchDispatcher() = default;
    void dispatch(Phase phase, const std::vector<TouchPoint>& points);
    void dispatchTargeted(Phase phase, std::vector<Touch*>& touches);
    void dispatchStandard(Phase phase, const std::vector<Touch*>& touches);
    /// The touches that began while `receiver` was registered.
    [[nodiscard]] std::vector<Touch*> seenBy(const Receiver& receiver, const std::vector<Touch*>& touches) const;
    void applyChanges();
    void apply(const Change& change);
    void insertSorted(std::vector<Receiver>& list, Receiver receiver);
    static bool hasNode(const std::vector<Receiver>& list, const Node* node);

    std::vector<Receiver> m_targeted;
    std::vector<Receiver> m_standard;
    std::vector<Change> m_pending;
    std::map<int, ActiveTouch> m_touches;
    unsigned long m_nextOrder = 0;
    int m_depth = 0;
    bool m_enabled = true;
};

}  // namespace engine
