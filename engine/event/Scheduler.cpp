/*
 * Steps a flat list of timers by the scaled frame time and fires those that are due. Scheduling
 * first looks for a live timer with the same identity and retunes it in place; otherwise it
 * appends a new one. Unscheduling only sets a flag, which lookups and the update loop skip, and
 * the flagged entries leave the list when the outermost update ends. Callbacks may therefore
 * schedule, unschedule or reset freely while the loop runs.
 */
#include "engine/event/Scheduler.h"

#include <algorithm>

namespace engine {
namespace {
// Frame times are sums of 1/30 s steps; without slack, three of them fall short of 0.1 s.
constexpr double kEpsilon = 1e-6;
}  // namespace

Scheduler* Scheduler::getInstance() {
    static Scheduler scheduler;
    return &scheduler;
}

// A non-null key looks among function timers, a null key among selector timers, so the two kinds
// never match each other. Flagged timers are passed over, which lets a target unschedule and
// schedule again in one frame and get a fresh entry.
Scheduler::Timer* Scheduler::find(const Object* target, SelSchedule selector, const std::string* key) const {
    for (const TimerPtr& timer : m_timers) {
        if (timer->removed || timer->target.get() != target) continue;
        if (key ? (timer->fn && timer->key == *key) : (!timer->fn && timer->selector == selector)) return timer.get();
    }
    return nullptr;
}

void Scheduler::add(TimerPtr timer) {
    timer->inDelay = timer->delay > 0.0;
    m_timers.push_back(std::move(timer));
}

void Scheduler::schedule(Object* target, SelSchedule selector, float interval, unsigned int repeat, float delay,
                         bool paused) {
    if (!target || !selector) return;
    // Retuning keeps elapsed and timesFired and ignores the new delay and paused arguments. The
    // firing count goes on: after three firings, a new repeat of 1 allows one more, since 4 > 1
    // then removes the timer.
    if (Timer* existing = find(target, selector, nullptr)) {
        existing->interval = std::max(0.0f, interval);
        existing->repeat = repeat;
        return;
    }
    auto timer = std::make_shared<Timer>();
    timer->target.reset(target);
    timer->selector = selector;
    timer->interval = std::max(0.0f, interval);
    timer->repeat = repeat;
    timer->delay = std::max(0.0f, delay);
    timer->paused = paused;
    add(std::move(timer));
}

void Scheduler::scheduleOnce(Object* target, SelSchedule selector, float delay) {
    // Dropping the old timer first makes the new delay count; schedule would otherwise only retune
    // the existing one. A repeat of 0 ends the timer at its first firing, as 1 > 0.
    unschedule(target, selector);
    schedule(target, selector, 0.0f, 0, delay);
}

void Scheduler::scheduleFunction(Object* target, const std::string& key, std::function<void(float)> fn, float interval,
                                 unsigned int repeat, float delay, bool paused) {
    if (!target || !fn) return;
    if (Timer* existing = find(target, nullptr, &key)) {
        // Replacing the function is possible even while it runs, because fire calls a copy.
        existing->fn = std::move(fn);
        existing->interval = std::max(0.0f, interval);
        existing->repeat = repeat;
        return;
    }
    auto timer = std::make_shared<Timer>();
    timer->target.reset(target);
    timer->key = key;
    timer->fn = std::move(fn);
    timer->interval = std::max(0.0f, interval);
    timer->repeat = repeat;
    timer->delay = std::max(0.0f, delay);
    timer->paused = paused;
    add(std::move(timer));
}

void Scheduler::unschedule(Object* target, SelSchedule selector) {
    if (Timer* timer = find(target, selector, nullptr)) timer->removed = true;
}

void Scheduler::unscheduleFunction(Object* target, const std::string& key) {
    if (Timer* timer = find(target, nullptr, &key)) timer->removed = true;
}

void Scheduler::unscheduleAll(Object* target) {
    for (const TimerPtr& timer : m_timers)
        if (timer->target.address() == target) timer->removed = true;
}

bool Scheduler::isScheduled(const Object* target, SelSchedule selector) const {
    return find(target, selector, nullptr) != nullptr;
}

bool Scheduler::isScheduledFunction(const Object* target, const std::string& key) const {
    return find(target, nullptr, &key) != nullptr;
}

// Marks only the timers present now; one scheduled later starts with its own paused argument.
void Scheduler::pauseTarget(Object* target) {
    for (const TimerPtr& timer : m_timers)
        if (timer->target.get() == target) timer->paused = true;
}

void Scheduler::resumeTarget(Object* target) {
    for (const TimerPtr& timer : m_timers)
        if (timer->target.get() == target) timer->paused = false;
}

// The first live timer answers for the target, and a target without timers counts as not paused.
bool Scheduler::isTargetPaused(const Object* target) const {
    for (const TimerPtr& timer : m_timers)
        if (!timer->removed && timer->target.get() == target) return timer->paused;
    return false;
}

void Scheduler::fire(Timer& timer, Object* target, float dt) {
    // Counting and flagging come before the call, so a callback on its last firing finds itself
    // unscheduled and can schedule the same selector anew. With repeat 2 the third firing gives 3
    // > 2 and removes the timer.
    ++timer.timesFired;
    if (timer.repeat != kRepeatForever && timer.timesFired > timer.repeat) timer.removed = true;
    RetainGuard keep(target);
    if (timer.fn) {
        auto fn = timer.fn;  // the callback may reschedule and replace it
        fn(dt);
    } else {
        (target->*(timer.selector))(dt);
    }
}

void Scheduler::update(float frameDt) {
    const double dt = static_cast<double>(frameDt) * m_timeScale;
    // An update called from a callback restores the outer state on leaving, so it does not compact
    // the list early.
    const bool nested = m_updating;
    m_updating = true;
    // Timers added during this update start with the next one; hold the live ones by
    // shared pointer so a callback that clears the list cannot free them under us.
    const std::vector<TimerPtr> snapshot = m_timers;
    for (const TimerPtr& holder : snapshot) {
        Timer& timer = *holder;
        // Tested at each timer's turn, so an earlier callback can still stop or pause a later
        // timer in the same frame.
        if (timer.removed || timer.paused) continue;
        Object* target = timer.target.get();
        if (!target) {
            timer.removed = true;
            continue;
        }
        timer.elapsed += dt;
        if (timer.inDelay) {
            if (timer.elapsed + kEpsilon < timer.delay) continue;
            double passed = timer.elapsed;
            // The callback gets the whole wait, while time past the delay counts towards the next
            // interval. With delay 0.5, interval 0.2 and elapsed 0.6, it receives 0.6 and 0.1 is
            // carried over.
            timer.elapsed = std::min(timer.elapsed - timer.delay, timer.interval);
            timer.inDelay = false;
            fire(timer, target, static_cast<float>(passed));
            continue;
        }
        if (timer.interval <= 0.0) {
            double passed = timer.elapsed;
            timer.elapsed = 0.0;
            fire(timer, target, static_cast<float>(passed));
            continue;
        }
        if (timer.elapsed + kEpsilon < timer.interval) continue;
        double passed = timer.elapsed;
        // The lower bound covers a firing let through by kEpsilon slightly early, which would
        // leave a negative remainder. The upper bound limits catching up after a long frame:
        // interval 0.1 and elapsed 0.35 leave 0.1, not 0.25.
        timer.elapsed = std::min(std::max(0.0, timer.elapsed - timer.interval), timer.interval);
        fire(timer, target, static_cast<float>(passed));
    }
    m_updating = nested;
    if (!m_updating)
        m_timers.erase(std::remove_if(m_timers.begin(), m_timers.end(),
                                      [](const TimerPtr& t) { return t->removed || t->target.expired(); }),
                       m_timers.end());
}

void Scheduler::reset() {
    // Flags come first because a running update holds its own snapshot and would otherwise still
    // fire these timers.
    for (const TimerPtr& timer : m_timers) timer->removed = true;
    if (!m_updating) m_timers.clear();
}

std::size_t Scheduler::timerCount() const {
    return static_cast<std::size_t>(
        std::count_if(m_timers.begin(), m_timers.end(), [](const TimerPtr& t) { return !t->removed; }));
}

}  // namespace engine
