#pragma once

#include "engine/base/Object.h"

namespace engine {

class Node;

/// Something a node does over time, stepped by the action manager once per frame.
///
/// An action runs on one node at a time: runAction starts it (startWithTarget), the manager
/// steps it each frame until isDone, then stops it and lets it go. stop() detaches it from the
/// node; a stopped action does nothing more.
class Action : public Object {
public:
    static constexpr int kInvalidTag = -1;

    /// Binds the action to `target` and resets its progress.
    virtual void startWithTarget(Node* target) { m_target = target; }
    /// Detaches from the target.
    virtual void stop() { m_target = nullptr; }
    /// Advances by `dt` seconds.
    virtual void step(float dt) = 0;
    /// Applies progress `t` (0 start .. 1 end).
    virtual void update(float /*t*/) {}
    [[nodiscard]] virtual bool isDone() const { return true; }

    /// The node the action runs on, null when not running.
    [[nodiscard]] Node* getTarget() const { return m_target; }
    void setTag(int tag) { m_tag = tag; }
    [[nodiscard]] int getTag() const { return m_tag; }

protected:
    Node* m_target = nullptr;  // valid while running: a node stops its actions when it dies
    int m_tag = kInvalidTag;
};

/// An action with a known duration in seconds (0 for instant ones).
class FiniteTimeAction : public Action {
public:
    [[nodiscard]] float getDuration() const { return m_duration; }

protected:
    float m_duration = 0.0f;
};

}  // namespace engine
