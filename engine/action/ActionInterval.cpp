/*
 * Turns frame time into progress, and progress into node properties or into the progress of child
 * actions. Composites convert the progress they receive back to seconds and call their children's
 * update directly, so the children's own clocks stand still; RepeatForever instead steps its inner
 * action. An action must be started before it is updated, because starting captures the values it
 * interpolates from. A callback may stop an action in the middle of an update, which is why
 * m_target is tested again and again.
 */
#include "engine/action/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {
namespace {

// Frame times are float sums of 1/30 s: without slack, 30 of them fall short of 1 s.
constexpr double kEpsilon = 1e-5;

// Runs before the constructors, which use every pointer without a check.
std::vector<FiniteTimeAction*> withoutNulls(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> kept;
    for (FiniteTimeAction* a : actions)
        if (a) kept.push_back(a);
    return kept;
}

// The final step passes exactly 1 and lands on the end value; eased steps may pass more
// than 1 in between (overshoot) and interpolate beyond it.
bool atEnd(float t) { return t == 1.0f; }

// Returns b itself at the end, since the formula can miss it by a rounding error. t is not
// clamped: from 0 to 10, a t of 1.5 gives 15.
float lerp(float a, float b, float t) { return atEnd(t) ? b : a + (b - a) * t; }

// Clamps before narrowing, because an overshooting t would otherwise wrap around: from 0 to 200 at
// t = 1.5 the value is 300, stored as 255.
std::uint8_t lerpByte(std::uint8_t a, std::uint8_t b, float t) {
    if (atEnd(t)) return b;
    const float v = static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t;
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

template <class T>
T* autoreleased(T* action) {
    action->autorelease();
    return action;
}

}  // namespace

// --- ActionInterval ---

ActionInterval::ActionInterval(float duration) { m_duration = std::max(0.0f, duration); }

// Resetting the clock lets the same action run again, as the repeating actions require.
void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_elapsed = 0.0;
}

// Uses the same slack as isDone, so the step that makes the action done also applies its end
// values. A duration of 0 returns before the division.
float ActionInterval::progress() const {
    if (m_duration <= 0.0f || m_elapsed + kEpsilon >= m_duration) return 1.0f;
    return static_cast<float>(std::clamp(m_elapsed / m_duration, 0.0, 1.0));
}

void ActionInterval::step(float dt) {
    m_elapsed += dt;
    update(progress());
}

// With a duration of 0 this is true right after the start, before any step has applied the end
// values.
bool ActionInterval::isDone() const { return m_elapsed + kEpsilon >= m_duration; }

DelayTime* DelayTime::create(float duration) { return autoreleased(new DelayTime(duration)); }

// --- Sequence ---

Sequence::Sequence(const std::vector<FiniteTimeAction*>& actions, float duration)
    : ActionInterval(duration), m_actions(actions) {
    // Each child's begin is the sum of the durations before it: 1, 0 and 2 seconds give 0, 1 and
    // 1.
    double begin = 0.0;
    for (FiniteTimeAction* a : m_actions) {
        a->retain();
        m_begins.push_back(begin);
        begin += a->getDuration();
    }
}

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

// With nothing left after the nulls are dropped, the duration is 0 and update has no child to run.
Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> kept = withoutNulls(actions);
    float duration = 0.0f;
    for (FiniteTimeAction* a : kept) duration += a->getDuration();
    return autoreleased(new Sequence(kept, duration));
}

Sequence::~Sequence() {
    for (FiniteTimeAction* a : m_actions) a->release();
}

// No child is started here. Each one starts when update reaches it, so it captures the node as the
// previous child left it.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_index = 0;
    m_currentStarted = false;
}

// Only the current child can be running: earlier ones were stopped in update and later ones were
// not started in this run.
void Sequence::stop() {
    if (m_currentStarted && m_index < m_actions.size()) m_actions[m_index]->stop();
    m_currentStarted = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    const double now = static_cast<double>(t) * m_duration;
    // A child's update may stop this sequence; the cleared m_target then ends the loop.
    while (m_target && m_index < m_actions.size()) {
        FiniteTimeAction* action = m_actions[m_index];
        if (!m_currentStarted) {
            action->startWithTarget(m_target);
            m_currentStarted = true;
        }
        const double begin = m_begins[m_index];
        const double duration = action->getDuration();
        // At t = 1 every remaining child is finished regardless of rounding in the sums. The clamp
        // covers a child reached up to kEpsilon early, when now is still just below begin.
        if (t < 1.0f && now + kEpsilon < begin + duration) {
            action->update(static_cast<float>(std::clamp((now - begin) / duration, 0.0, 1.0)));
            return;
        }
        // Finished (or the whole sequence is): its end values, then the next one.
        action->update(1.0f);
        action->stop();
        m_currentStarted = false;
        ++m_index;
    }
}

// --- Spawn ---

Spawn::Spawn(const std::vector<FiniteTimeAction*>& actions, float duration)
    : ActionInterval(duration), m_actions(actions), m_finished(actions.size(), false) {
    for (FiniteTimeAction* a : m_actions) a->retain();
}

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> kept = withoutNulls(actions);
    float duration = 0.0f;
    for (FiniteTimeAction* a : kept) duration = std::max(duration, a->getDuration());
    return autoreleased(new Spawn(kept, duration));
}

Spawn::~Spawn() {
    for (FiniteTimeAction* a : m_actions) a->release();
}

// All children start before any is updated, so none captures a value that a sibling's update has
// already changed.
void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        m_finished[i] = false;
        m_actions[i]->startWithTarget(target);
    }
}

// Finished children were already stopped in update.
void Spawn::stop() {
    for (std::size_t i = 0; i < m_actions.size(); ++i)
        if (!m_finished[i]) m_actions[i]->stop();
    ActionInterval::stop();
}

// Children of 1 and 2 seconds at t = 0.75 are 1.5 seconds in: the first gets 1 and is stopped, the
// second gets 0.75.
void Spawn::update(float t) {
    const double now = static_cast<double>(t) * m_duration;
    for (std::size_t i = 0; i < m_actions.size() && m_target; ++i) {
        if (m_finished[i]) continue;
        FiniteTimeAction* action = m_actions[i];
        const double duration = action->getDuration();
        if (t < 1.0f && now + kEpsilon < duration) {
            action->update(static_cast<float>(now / duration));
            continue;
        }
        // Marked before the update, so that if the update stops this spawn, stop() leaves this
        // child to the call below.
        m_finished[i] = true;
        action->update(1.0f);
        action->stop();
    }
}

// --- Repeat ---

Repeat::Repeat(FiniteTimeAction* action, unsigned int times)
    : ActionInterval(action->getDuration() * static_cast<float>(times)), m_inner(action), m_times(times) {
    m_inner->retain();
}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    if (!action) return nullptr;
    return autoreleased(new Repeat(action, times));
}

Repeat::~Repeat() { m_inner->release(); }

// The first round starts here, later ones in update. With zero times the inner action is never
// started, and stop() applies the matching test.
void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_done = 0;
    if (m_times > 0) m_inner->startWithTarget(target);
}

void Repeat::stop() {
    if (m_done < m_times) m_inner->stop();
    ActionInterval::stop();
}

// An inner action of 2 seconds repeated 3 times is 3 seconds in at t = 0.5: round one ends at 2,
// and round two gets (3 - 2) / 2 = 0.5. An inner action of duration 0 runs all its rounds in one
// call.
void Repeat::update(float t) {
    const double now = static_cast<double>(t) * m_duration;
    const double each = m_inner->getDuration();
    while (m_target && m_done < m_times) {
        const double end = each * (m_done + 1);
        if (t < 1.0f && now + kEpsilon < end) {
            m_inner->update(static_cast<float>(std::clamp((now - each * m_done) / each, 0.0, 1.0)));
            return;
        }
        m_inner->update(1.0f);
        m_inner->stop();
        ++m_done;
        // Starting again captures the node afresh, so a repeated MoveBy continues from where the
        // last round ended.
        if (m_target && m_done < m_times) m_inner->startWithTarget(m_target);
    }
}

// --- RepeatForever ---

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) return nullptr;
    // The constructor only stores the pointer, so the reference that the destructor releases is
    // taken here.
    action->retain();
    return autoreleased(new RepeatForever(action));
}

RepeatForever::~RepeatForever() { m_inner->release(); }

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void RepeatForever::stop() {
    m_inner->stop();
    Action::stop();
}

// The inner action runs on its own clock here, and that clock shows how far a round overran.
void RepeatForever::step(float dt) {
    if (!m_target) return;
    m_inner->step(dt);
    // Stepping the inner action may have stopped this one, in which case it must not be restarted.
    if (!m_target || !m_inner->isDone()) return;
    // Carry the time past the end into the next round, so the average rate is exact.
    const double over = m_inner->getElapsed() - m_inner->getDuration();
    m_inner->stop();
    m_inner->startWithTarget(m_target);
    // An inner action of 1 second that reaches 1.25 starts its next round at 0.25. The carry is
    // capped at one full round, so after a very long frame the rest of the time is dropped.
    if (over > 0 && m_inner->getDuration() > 0)
        m_inner->step(static_cast<float>(std::min(over, static_cast<double>(m_inner->getDuration()))));
}

// --- property actions ---

MoveTo* MoveTo::create(float duration, const Point& position) { return autoreleased(new MoveTo(duration, position)); }

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
}

void MoveTo::update(float t) {
    if (m_target) m_target->setPosition(lerp(m_start.x, m_end.x, t), lerp(m_start.y, m_end.y, t));
}

MoveBy* MoveBy::create(float duration, const Point& delta) { return autoreleased(new MoveBy(duration, delta)); }

// The end depends on m_start, so the base call must come first. Each new start moves the node by a
// further m_delta.
void MoveBy::startWithTarget(Node* target) {
    MoveTo::startWithTarget(target);
    m_end = m_start + m_delta;
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return autoreleased(new ScaleTo(duration, scaleX, scaleY));
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (m_target) m_target->setScale(lerp(m_startX, m_endX, t), lerp(m_startY, m_endY, t));
}

ScaleBy* ScaleBy::create(float duration, float byX, float byY) { return autoreleased(new ScaleBy(duration, byX, byY)); }

// Factors multiply the scale found at the start: 2 scaled by 1.5 ends at 3.
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    m_endX = m_startX * m_byX;
    m_endY = m_startY * m_byY;
}

RotateTo* RotateTo::create(float duration, float degrees) { return autoreleased(new RotateTo(duration, degrees)); }

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
    // fmod keeps the sign of the difference, so both directions need folding. From 350 to 10 the
    // difference is -340, which becomes +20.
    float diff = std::fmod(m_end - m_start, 360.0f);
    if (diff > 180.0f) diff -= 360.0f;
    if (diff < -180.0f) diff += 360.0f;
    m_delta = diff;
}

// Ends on the requested angle itself: in a turn from 350 to 10, start plus delta would leave 370.
void RotateTo::update(float t) {
    if (m_target) m_target->setRotation(atEnd(t) ? m_end : m_start + m_delta * t);
}

RotateBy* RotateBy::create(float duration, float degrees) { return autoreleased(new RotateBy(duration, degrees)); }

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
}

// The angle is not folded, so 720 degrees makes two full turns.
void RotateBy::update(float t) {
    if (m_target) m_target->setRotation(atEnd(t) ? m_start + m_delta : m_start + m_delta * t);
}

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) { return autoreleased(new FadeTo(duration, opacity)); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getOpacity();
}

void FadeTo::update(float t) {
    if (m_target) m_target->setOpacity(lerpByte(m_start, m_end, t));
}

FadeIn* FadeIn::create(float duration) { return autoreleased(new FadeIn(duration, 255)); }

// The base call stores the node's current opacity in m_start, so 0 has to be set after it.
void FadeIn::startWithTarget(Node* target) {
    FadeTo::startWithTarget(target);
    m_start = 0;
}

FadeOut* FadeOut::create(float duration) { return autoreleased(new FadeOut(duration, 0)); }

// As in FadeIn, the fixed start replaces the captured one, so a half-transparent node jumps to
// opaque first.
void FadeOut::startWithTarget(Node* target) {
    FadeTo::startWithTarget(target);
    m_start = 255;
}

TintTo* TintTo::create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return autoreleased(new TintTo(duration, Color3B{r, g, b}));
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getColor();
}

// Channels are interpolated, rounded and clamped independently, and all reach their exact end
// values at t = 1.
void TintTo::update(float t) {
    if (!m_target) return;
    m_target->setColor(
        {lerpByte(m_start.r, m_end.r, t), lerpByte(m_start.g, m_end.g, t), lerpByte(m_start.b, m_end.b, t)});
}

}  // namespace engine
