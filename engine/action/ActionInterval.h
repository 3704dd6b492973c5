#pragma once

#include <initializer_list>
#include <vector>

#include "engine/action/Action.h"
#include "engine/scene/Geometry.h"

namespace engine {

/// An action spread over a duration: each step adds the frame time and applies the progress
/// elapsed / duration, which is exactly 1 on the frame at which the duration has elapsed.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    [[nodiscard]] bool isDone() const override;
    /// Seconds run so far.
    [[nodiscard]] double getElapsed() const { return m_elapsed; }

protected:
    explicit ActionInterval(float duration);
    /// Progress 0..1 for the time run so far.
    [[nodiscard]] float progress() const;

private:
    double m_elapsed = 0.0;
};

/// Waits.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);

private:
    using ActionInterval::ActionInterval;
};

/// Runs actions one after another.
class Sequence : public ActionInterval {
public:
    /// A sequence of the given actions (nulls are skipped); autoreleased.
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    explicit Sequence(const std::vector<FiniteTimeAction*>& actions, float duration);
    std::vector<FiniteTimeAction*> m_actions;
    std::vector<double> m_begins;
    std::size_t m_index = 0;
    bool m_currentStarted = false;
};

/// Runs actions together; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    ~Spawn() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    explicit Spawn(const std::vector<FiniteTimeAction*>& actions, float duration);
    std::vector<FiniteTimeAction*> m_actions;
    std::vector<bool> m_finished;
};

/// Runs an action `times` times in a row.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    ~Repeat() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    Repeat(FiniteTimeAction* action, unsigned int times);
    FiniteTimeAction* m_inner;
    unsigned int m_times;
    unsigned int m_done = 0;
};

/// Runs an action again and again; never done (stop it or its node).
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    [[nodiscard]] bool isDone() const override { return false; }

private:
    explicit RepeatForever(ActionInterval* action) : m_inner(action) {}
    ActionInterval* m_inner;
};

/// Moves the node to a position / by an offset.
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Point& position);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveTo(float duration, const Point& end) : ActionInterval(duration), m_end(end) {}
    Point m_start;
    Point m_end;
};

class MoveBy : public MoveTo {
public:
    static MoveBy* create(float duration, const Point& delta);
    void startWithTarget(Node* target) override;

private:
    MoveBy(float duration, const Point& delta) : MoveTo(duration, {}), m_delta(delta) {}
    Point m_delta;
};

/// Scales the node to / by factors.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo(float duration, float x, float y) : ActionInterval(duration), m_endX(x), m_endY(y) {}
    float m_startX = 1, m_startY = 1, m_endX, m_endY;
};

class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleBy* create(float duration, float byX, float byY);
    void startWithTarget(Node* target) override;

private:
    ScaleBy(float duration, float x, float y) : ScaleTo(duration, 1, 1), m_byX(x), m_byY(y) {}
    float m_byX, m_byY;
};

/// Turns the node to an angle the short way round / by an angle (degrees, clockwise).
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateTo(float duration, float degrees) : ActionInterval(duration), m_end(degrees) {}
    float m_start = 0, m_end, m_delta = 0;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateBy(float duration, float degrees) : ActionInterval(duration), m_delta(degrees) {}
    float m_start = 0, m_delta;
};

/// Fades the node's opacity from its current value to `opacity`.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo(float duration, std::uint8_t opacity) : ActionInterval(duration), m_end(opacity) {}
    std::uint8_t m_start = 255, m_end;
};

/// Fades from invisible (0) to opaque (255).
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    void startWithTarget(Node* target) override;

private:
    using FadeTo::FadeTo;
};

/// Fades from opaque (255) to invisible (0).
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    void startWithTarget(Node* target) override;

private:
    using FadeTo::FadeTo;
};

/// Tints the node from its current colour to a colour.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    TintTo(float duration, Color3B end) : ActionInterval(duration), m_end(end) {}
    Color3B m_start, m_end;
};

}  // namespace engine
