/*
 * Drives an inner interval action with reshaped progress: the wrapper keeps the clock, and each
 * update hands ease(t) to the inner action's update rather than its step, so the inner clock is
 * not advanced here. Start and stop are forwarded so that both run on the same node.
 */
#include "engine/action/ActionEase.h"

#include <cmath>

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979323846f;
}  // namespace

ActionEase::ActionEase(ActionInterval* inner) : ActionInterval(inner->getDuration()), m_inner(inner) {
    m_inner->retain();
}

ActionEase::~ActionEase() { m_inner->release(); }

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void ActionEase::stop() {
    m_inner->stop();
    ActionInterval::stop();
}

// Both ends bypass the curve, so rounding in ease cannot keep the inner action from receiving
// exactly 0 or exactly 1.
void ActionEase::update(float t) {
    if (t <= 0.0f) {
        m_inner->update(0.0f);
        return;
    }
    m_inner->update(t >= 1.0f ? 1.0f : ease(t));
}

float EaseIn::ease(float t) const { return std::pow(t, m_rate); }

float EaseOut::ease(float t) const { return m_rate == 0 ? 1.0f : std::pow(t, 1.0f / m_rate); }

float EaseInOut::ease(float t) const {
    t *= 2;
    if (t < 1) return 0.5f * std::pow(t, m_rate);
    return 1.0f - 0.5f * std::pow(2.0f - t, m_rate);
}

float EaseBackOut::ease(float t) const {
    const float overshoot = 1.70158f;
    t -= 1;
    return t * t * ((overshoot + 1) * t + overshoot) + 1;
}

float EaseElasticOut::ease(float t) const {
    const float s = m_period / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / m_period) + 1;
}

float EaseSineOut::ease(float t) const { return std::sin(t * kPi / 2); }

// Pieces of one parabola, shifted to join at 1. At t = 1.5 / 2.75 the second piece is at its
// lowest, 0.75.
float EaseBounceOut::ease(float t) const {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

}  // namespace engine
