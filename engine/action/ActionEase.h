#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

/// Runs an inner action over the same duration with its progress reshaped by an easing
/// curve. Every curve maps 0 to 0 and 1 to 1, so the inner action ends exactly at its end
/// values (curves that overshoot do so in between).
class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    [[nodiscard]] ActionInterval* getInnerAction() const { return m_inner; }

protected:
    explicit ActionEase(ActionInterval* inner);
    /// The curve: progress in, reshaped progress out (t in 0..1, exclusive of 1).
    [[nodiscard]] virtual float ease(float t) const = 0;

    template <class T, class... Args>
    static T* make(ActionInterval* inner, Args... args) {
        if (!inner) return nullptr;
        T* action = new T(inner, args...);
        action->autorelease();
        return action;
    }

private:
    ActionInterval* m_inner;
};

/// t^rate: starts slowly.
class EaseIn : public ActionEase {
public:
    static EaseIn* create(ActionInterval* inner, float rate) { return make<EaseIn>(inner, rate); }
    EaseIn(ActionInterval* inner, float rate) : ActionEase(inner), m_rate(rate) {}

protected:
    [[nodiscard]] float ease(float t) const override;
    float m_rate;
};

/// t^(1/rate): ends slowly.
class EaseOut : public ActionEase {
public:
    static EaseOut* create(ActionInterval* inner, float rate) { return make<EaseOut>(inner, rate); }
    EaseOut(ActionInterval* inner, float rate) : ActionEase(inner), m_rate(rate) {}

protected:
    [[nodiscard]] float ease(float t) const override;
    float m_rate;
};

/// Slow at both ends.
class EaseInOut : public ActionEase {
public:
    static EaseInOut* create(ActionInterval* inner, float rate) { return make<EaseInOut>(inner, rate); }
    EaseInOut(ActionInterval* inner, float rate) : ActionEase(inner), m_rate(rate) {}

protected:
    [[nodiscard]] float ease(float t) const override;
    float m_rate;
};

/// Overshoots the end a little, then settles.
class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* inner) { return make<EaseBackOut>(inner); }
    explicit EaseBackOut(ActionInterval* inner) : ActionEase(inner) {}

protected:
    [[nodiscard]] float ease(float t) const override;
};

/// Springs past the end and oscillates into it; `period` sets the swing (0.3 by default).
class EaseElasticOut : public ActionEase {
public:
    static EaseElasticOut* create(ActionInterval* inner, float period = 0.3f) {
        return make<EaseElasticOut>(inner, period);
    }
    EaseElasticOut(ActionInterval* inner, float period) : ActionEase(inner), m_period(period > 0 ? period : 0.3f) {}

protected:
    [[nodiscard]] float ease(float t) const override;
    float m_period;
};

/// A quarter sine: fast start, gentle end.
class EaseSineOut : public ActionEase {
public:
    static EaseSineOut* create(ActionInterval* inner) { return make<EaseSineOut>(inner); }
    explicit EaseSineOut(ActionInterval* inner) : ActionEase(inner) {}

protected:
    [[nodiscard]] float ease(float t) const override;
};

/// Bounces against the end like a dropped ball.
class EaseBounceOut : public ActionEase {
public:
    static EaseBounceOut* create(ActionInterval* inner) { return make<EaseBounceOut>(inner); }
    explicit EaseBounceOut(ActionInterval* inner) : ActionEase(inner) {}

protected:
    [[nodiscard]] float ease(float t) const override;
};

}  // namespace engine
