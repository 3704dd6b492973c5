#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/event/Clock.h"

namespace engine {

struct Size {
    float width = 0;
    float height = 0;
};

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

/// How the design area maps onto the window: show-all keeps the whole design visible,
/// scaled uniformly and letter-boxed.
struct ViewportMapping {
    float scale = 1.0f;
    Rect viewport;  // in window pixels
};

/// Computes the show-all mapping of `design` into a `frame` of window pixels.
ViewportMapping computeShowAll(Size design, Size frame);

/// Runs the main loop: each frame advances the scheduler by the clock's elapsed time, visits
/// and draws the running scene, then drains the autorelease pool.
class Director {
public:
    static Director* getInstance();

    /// Design resolution in points (640 x 960 by default) and the show-all mapping.
    void setDesignResolution(Size design);
    [[nodiscard]] Size getDesignSize() const { return m_design; }
    /// Window size in pixels; recomputes the mapping.
    void setFrameSize(Size frame);
    [[nodiscard]] Size getFrameSize() const { return m_frame; }
    [[nodiscard]] const ViewportMapping& getViewportMapping() const { return m_mapping; }

    void setAnimationInterval(double seconds) { m_interval = seconds; }
    [[nodiscard]] double getAnimationInterval() const { return m_interval; }

    /// Uses `clock` for frame time (not owned; null restores the system clock).
    void setClock(Clock* clock);
    [[nodiscard]] Clock* getClock() const { return m_clock; }
    /// Installs a manual clock owned by the director and returns it (tests, headless runs).
    ManualClock* useManualClock();

    /// One frame: time since the previous frame (capped), scheduler, drawing, pool drain.
    void mainLoop();
    /// Steps the manual clock by one frame interval and runs a frame, `n` times.
    void stepFrames(int n);
    /// Runs as many frames as fit in `seconds` on the manual clock.
    void advance(double seconds);

    [[nodiscard]] float getDeltaTime() const { return m_deltaTime; }
    [[nodiscard]] unsigned long getTotalFrames() const { return m_frames; }

    /// Hooks run each frame after the scheduler, in registration order (scene drawing is one).
    /// Returns an id for removeFrameHook.
    int addFrameHook(std::function<void(float)> hook);
    void removeFrameHook(int id);

    /// Asks the host loop to stop after this frame.
    void end() { m_ended = true; }
    [[nodiscard]] bool isEnded() const { return m_ended; }
    void resetEnded() { m_ended = false; }

    void setPaused(bool paused) { m_paused = paused; }
    [[nodiscard]] bool isPaused() const { return m_paused; }

private:
    Director();
    Size m_design{640, 960};
    Size m_frame{640, 960};
    ViewportMapping m_mapping;
    double m_interval = 1.0 / 30.0;
    SystemClock m_systemClock;
    std::unique_ptr<ManualClock> m_manualClock;
    Clock* m_clock;
    double m_lastTime = -1.0;
    float m_deltaTime = 0.0f;
    unsigned long m_frames = 0;
    bool m_ended = false;
    bool m_paused = false;
    struct Hook {
        int id;
        std::function<void(float)> fn;
    };
    std::vector<Hook> m_hooks;
    int m_nextHookId = 1;
};

}  // namespace engine
