#pragma once

#include <functional>

#include "engine/action/Action.h"

namespace engine {

/// An action done in one step (duration 0): inside a sequence it happens when reached.
class ActionInstant : public FiniteTimeAction {
public:
    void step(float dt) override;
    [[nodiscard]] bool isDone() const override { return true; }
};

/// Calls (target, selector), or a function. The target is held weakly: a call whose target
/// is gone is dropped; the target is retained for the duration of the call.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(Object* target, SelCallFunc selector);
    /// Engine internals: a function instead of a target.
    static CallFunc* create(std::function<void()> function);
    void update(float t) override;

private:
    CallFunc() = default;
    WeakRef<Object> m_callee;
    SelCallFunc m_selector = nullptr;
    std::function<void()> m_function;
};

/// Member callback receiving the node the action runs on.
using SelCallFuncN = void (Object::*)(Node*);
template <class T>
SelCallFuncN callfuncN(void (T::*method)(Node*)) {
    return static_cast<SelCallFuncN>(method);
}

/// Calls (target, selector) with the node the action runs on; target held weakly.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(Object* target, SelCallFuncN selector);
    void update(float t) override;

private:
    CallFuncN() = default;
    WeakRef<Object> m_callee;
    SelCallFuncN m_selector = nullptr;
};

/// Removes the node from its parent (with cleanup by default).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    void update(float t) override;

private:
    explicit RemoveSelf(bool cleanup) : m_cleanup(cleanup) {}
    bool m_cleanup;
};

/// Makes the node visible.
class Show : public ActionInstant {
public:
    static Show* create();
    void update(float t) override;
};

/// Makes the node invisible.
class Hide : public ActionInstant {
public:
    static Hide* create();
    void update(float t) override;
};

}  // namespace engine
