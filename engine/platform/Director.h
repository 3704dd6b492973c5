#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/event/Clock.h"
#include "engine/scene/Geometry.h"

namespace engine {

class Renderer;
class Scene;

/// How the design area maps onto the window: show-all keeps the whole design visible,
/// scaled uniformly and letter-boxed.
struct ViewportMapping {
    float scale = 1.0f;
    Rect viewport;  // in window pixels
};

/// Computes the show-all mapping of `design` into a `frame` of window pixels.
ViewportMapping computeShowAll(Size design, Size frame);

/// Runs the main loop: each frame swaps in a scene that replaced the running one, advances
/// the scheduler by the clock's elapsed time, runs the frame hooks, draws the running scene
/// (when a renderer is set), then drains the autorelease pool.
class Director {
public:
    static Director* getInstance();
    ~Director();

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

    /// One frame: scene swap, time since the previous frame (capped), scheduler, hooks,
    /// drawing, pool drain.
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

    /// Shows the first scene now: it enters the stage (ignored when a scene is running:
    /// use replaceScene).
    void runWithScene(Scene* scene);
    /// Replaces the running scene at the start of the next frame: the old one leaves the stage,
    /// stops its timers and actions and is released; the new one enters.
    void replaceScene(Scene* scene);
    /// The scene on stage, or null.
    [[nodiscard]] Scene* getRunningScene() const { return m_runningScene; }
    /// Takes every scene off stage and releases it (shutdown, tests).
    void clearScenes();

    /// Draws into `renderer` from now on (null: no drawing); the frame size becomes its output
    /// size.
    void setRenderer(std::unique_ptr<Renderer> renderer);
    [[nodiscard]] Renderer* getRenderer() const { return m_renderer.get(); }
    /// Draws the running scene into the renderer without showing it.
    void drawScene();
    /// Draws the current state and writes it as a PNG file; false when there is no renderer
    /// or the file cannot be written.
    bool saveScreenshot(const std::string& fullPath);

    /// A window pixel (origin top-left) to design points (origin bottom-left), by the
    /// show-all mapping; points in the letter-box bars fall outside the design area.
    [[nodiscard]] Point convertToDesign(const Point& windowPixel) const;
    /// Design points (origin bottom-left) to a window pixel (origin top-left).
    [[nodiscard]] Point convertToWindow(const Point& designPoint) const;

    /// Asks the host loop to stop after this frame.
    void end() { m_ended = true; }
    [[nodiscard]] bool isEnded() const { return m_ended; }
    void resetEnded() { m_ended = false; }

    void setPaused(bool paused) { m_paused = paused; }
    [[nodiscard]] bool isPaused() const { return m_paused; }

private:
    Director();
    void swapScenes();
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
    Scene* m_runningScene = nullptr;
    Scene* m_nextScene = nullptr;
    std::unique_ptr<Renderer> m_renderer;
};

}  // namespace engine
