/*
 * Drives the game one frame at a time and keeps the mapping between design points and window
 * pixels. mainLoop measures time on the current clock, hands it to the scheduler and the hooks,
 * then draws. A scene given to replaceScene waits in m_nextScene until the next frame starts.
 * Changing the design or frame size recomputes the mapping that drawing and both point conversions
 * use.
 */
#include "engine/platform/Director.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Object.h"
#include "engine/event/Scheduler.h"
#include "engine/platform/Renderer.h"
#include "engine/scene/Scene.h"

namespace engine {

// The smaller ratio wins so that both sides fit, and the spare space is halved. A 640 x 960 design
// in a 1080 x 1920 frame gives ratios 1.6875 and 2, hence a 1080 x 1620 viewport at (0, 150). A
// size that is not positive yields the default mapping and avoids a division by zero.
ViewportMapping computeShowAll(Size design, Size frame) {
    ViewportMapping mapping;
    if (design.width <= 0 || design.height <= 0 || frame.width <= 0 || frame.height <= 0) return mapping;
    mapping.scale = std::min(frame.width / design.width, frame.height / design.height);
    mapping.viewport.width = design.width * mapping.scale;
    mapping.viewport.height = design.height * mapping.scale;
    mapping.viewport.x = (frame.width - mapping.viewport.width) / 2.0f;
    mapping.viewport.y = (frame.height - mapping.viewport.height) / 2.0f;
    return mapping;
}

Director* Director::getInstance() {
    static Director director;
    return &director;
}

Director::Director() : m_clock(&m_systemClock) { m_mapping = computeShowAll(m_design, m_frame); }

// Scenes still held at exit are left alone: the singletons they reach may be gone already.
Director::~Director() = default;

void Director::setDesignResolution(Size design) {
    m_design = design;
    m_mapping = computeShowAll(m_design, m_frame);
}

void Director::setFrameSize(Size frame) {
    m_frame = frame;
    m_mapping = computeShowAll(m_design, m_frame);
}

void Director::setClock(Clock* clock) {
    m_clock = clock ? clock : &m_systemClock;
    // Times from two clocks cannot be compared; the reset makes the next frame's delta 0.
    m_lastTime = -1.0;
}

ManualClock* Director::useManualClock() {
    m_manualClock = std::make_unique<ManualClock>();
    setClock(m_manualClock.get());
    return m_manualClock.get();
}

void Director::mainLoop() {
    swapScenes();
    const double now = m_clock->now();
    double dt = m_lastTime < 0 ? 0.0 : now - m_lastTime;
    m_lastTime = now;
    // A long stall (debugger, suspended window) must not replay minutes of game time at once.
    dt = std::clamp(dt, 0.0, 0.5);
    m_deltaTime = static_cast<float>(dt);
    ++m_frames;
    // Pausing holds back the scheduler alone; hooks and drawing go on.
    if (!m_paused) Scheduler::getInstance()->update(m_deltaTime);
    // Hooks may add or remove hooks; run over a copy.
    const std::vector<Hook> hooks = m_hooks;
    // A hook removed by an earlier one in this loop still runs this frame, and one added here
    // first runs in the next.
    for (const Hook& hook : hooks) hook.fn(m_deltaTime);
    if (m_renderer && m_runningScene) {
        drawScene();
        m_renderer->present();
    }
    drainAutoreleasePool();
}

void Director::runWithScene(Scene* scene) {
    if (!scene || m_runningScene) return;
    scene->retain();
    m_runningScene = scene;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (!m_runningScene) {
        runWithScene(scene);
        return;
    }
    assignRetained(m_nextScene, scene);
}

void Director::swapScenes() {
    if (!m_nextScene) return;
    Scene* next = m_nextScene;
    // Cleared before the callbacks, so that a replaceScene made in the new scene's onEnter is kept
    // for the next frame.
    m_nextScene = nullptr;
    if (Scene* old = m_runningScene) {
        m_runningScene = nullptr;
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
        old->release();
    }
    m_runningScene = next;  // the reference taken by replaceScene
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

void Director::clearScenes() {
    // A scene still waiting has not entered, so it gets no exit calls.
    safeRelease(m_nextScene);
    if (Scene* old = m_runningScene) {
        m_runningScene = nullptr;
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
        old->release();
    }
}

void Director::setRenderer(std::unique_ptr<Renderer> renderer) {
    m_renderer = std::move(renderer);
    if (m_renderer) setFrameSize(m_renderer->getOutputSize());
}

void Director::drawScene() {
    if (!m_renderer) return;
    m_renderer->beginFrame(m_mapping, m_design);
    if (m_runningScene) m_runningScene->visit(*m_renderer, m_renderer->getDesignToPixel());
    m_renderer->endFrame();
}

bool Director::saveScreenshot(const std::string& fullPath) {
    if (!m_renderer) return false;
    drawScene();
    return m_renderer->saveScreenshot(fullPath);
}

// With the 1080 x 1920 mapping above, window pixel (540, 150) becomes design point (320, 960), the
// middle of the top edge.
Point Director::convertToDesign(const Point& windowPixel) const {
    const float scale = m_mapping.scale > 0 ? m_mapping.scale : 1.0f;
    return {(windowPixel.x - m_mapping.viewport.x) / scale,
            m_design.height - (windowPixel.y - m_mapping.viewport.y) / scale};
}

Point Director::convertToWindow(const Point& designPoint) const {
    return {m_mapping.viewport.x + designPoint.x * m_mapping.scale,
            m_mapping.viewport.y + (m_design.height - designPoint.y) * m_mapping.scale};
}

void Director::stepFrames(int n) {
    if (!m_manualClock || m_clock != m_manualClock.get()) useManualClock();
    for (int i = 0; i < n; ++i) {
        // Without a starting time the first step would have a delta of 0 instead of one interval.
        if (m_lastTime < 0) m_lastTime = m_manualClock->now();
        m_manualClock->advance(m_interval);
        mainLoop();
    }
}

// Rounds to the nearest frame count: at 1/30 s, 0.04 s is 1.2 intervals and runs one frame.
void Director::advance(double seconds) { stepFrames(static_cast<int>(std::llround(seconds / m_interval))); }

int Director::addFrameHook(std::function<void(float)> hook) {
    const int id = m_nextHookId++;
    m_hooks.push_back({id, std::move(hook)});
    return id;
}

void Director::removeFrameHook(int id) {
    m_hooks.erase(std::remove_if(m_hooks.begin(), m_hooks.end(), [id](const Hook& h) { return h.id == id; }),
                  m_hooks.end());
}

}  // namespace engine
