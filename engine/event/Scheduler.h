#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Object.h"

namespace engine {

/// Timers per target, stepped once per frame by the director.
///
/// A timer with interval 0 fires every frame. Otherwise it fires at most once per frame and
/// keeps the remainder (elapsed -= interval, capped at one interval), so its average rate is
/// exact. `repeat` counts the firings after the first (kRepeatForever never stops); `delay`
/// postpones the first firing. Targets are held weakly and retained during their call;
/// unscheduling, or destroying the target, inside the callback is safe. A paused target's
/// timers do not advance.
class Scheduler {
public:
    static constexpr unsigned int kRepeatForever = UINT_MAX;

    static Scheduler* getInstance();

    /// Schedules (or reschedules, keeping its progress) `selector` on `target`.
    void schedule(Object* target, SelSchedule selector, float interval = 0.0f, unsigned int repeat = kRepeatForever,
                  float delay = 0.0f, bool paused = false);
    /// Fires once after `delay` seconds.
    void scheduleOnce(Object* target, SelSchedule selector, float delay);
    /// A function timer identified by (target, key), for engine internals (actions, views).
    void scheduleFunction(Object* target, const std::string& key, std::function<void(float)> fn, float interval = 0.0f,
                          unsigned int repeat = kRepeatForever, float delay = 0.0f, bool paused = false);

    void unschedule(Object* target, SelSchedule selector);
    void unscheduleFunction(Object* target, const std::string& key);
    void unscheduleAll(Object* target);
    [[nodiscard]] bool isScheduled(const Object* target, SelSchedule selector) const;
    [[nodiscard]] bool isScheduledFunction(const Object* target, const std::string& key) const;

    void pauseTarget(Object* target);
    void resumeTarget(Object* target);
    [[nodiscard]] bool isTargetPaused(const Object* target) const;

    /// Advances every timer by `dt` seconds and fires the due ones.
    void update(float dt);

    /// Global time scale applied to `dt` (1 by default).
    void setTimeScale(float scale) { m_timeScale = scale; }

    /// Drops every timer (tests).
    void reset();
    [[nodiscard]] std::size_t timerCount() const;

private:
    struct Timer {
        WeakRef<Object> target;
        SelSchedule selector = nullptr;
        std::string key;
        std::function<void(float)> fn;
        double interval = 0.0;
        unsigned int repeat = kRepeatForever;
        double delay = 0.0;
        double elapsed = 0.0;
        bool inDelay = false;
        unsigned int timesFired = 0;
        bool paused = false;
        bool removed = false;
    };
    using TimerPtr = std::shared_ptr<Timer>;

    Timer* find(const Object* target, SelSchedule selector, const std::string* key) const;
    void add(TimerPtr timer);
    void fire(Timer& timer, Object* target, float dt);

    std::vector<TimerPtr> m_timers;
    bool m_updating = false;
    float m_timeScale = 1.0f;
};

}  // namespace engine
