#include "engine/platform/Director.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Object.h"
#include "engine/event/Scheduler.h"

namespace engine {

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
    m_lastTime = -1.0;
}

ManualClock* Director::useManualClock() {
    m_manualClock = std::make_unique<ManualClock>();
    setClock(m_manualClock.get());
    return m_manualClock.get();
}

void Director::mainLoop() {
    const double now = m_clock->now();
    double dt = m_lastTime < 0 ? 0.0 : now - m_lastTime;
    m_lastTime = now;
    // A long stall (debugger, suspended window) must not replay minutes of game time at once.
    dt = std::clamp(dt, 0.0, 0.5);
    m_deltaTime = static_cast<float>(dt);
    ++m_frames;
    if (!m_paused) Scheduler::getInstance()->update(m_deltaTime);
    // Hooks may add or remove hooks; run over a copy.
    const std::vector<Hook> hooks = m_hooks;
    for (const Hook& hook : hooks) hook.fn(m_deltaTime);
    drainAutoreleasePool();
}

void Director::stepFrames(int n) {
    if (!m_manualClock || m_clock != m_manualClock.get()) useManualClock();
    for (int i = 0; i < n; ++i) {
        if (m_lastTime < 0) m_lastTime = m_manualClock->now();
        m_manualClock->advance(m_interval);
        mainLoop();
    }
}

void Director::advance(double seconds) {
    stepFrames(static_cast<int>(std::llround(seconds / m_interval)));
}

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
