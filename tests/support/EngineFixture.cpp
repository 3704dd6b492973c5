/*
 * Captures log output and gives each engine test a known starting state. EngineTest clears the
 * shared singletons before it notes the number of live objects, then clears them again at the end
 * before comparing.
 */
#include "support/EngineFixture.h"

#include "engine/base/Log.h"
#include "engine/event/NotificationCenter.h"
#include "engine/event/Scheduler.h"
#include "engine/platform/Director.h"

namespace testing_support {

LogCapture::LogCapture() {
    engine::setLogToStderr(false);
    // The sink holds a pointer to this object, so the destructor has to remove it.
    engine::setLogSink([this](const std::string& line) { m_lines.push_back(line); });
}

LogCapture::~LogCapture() {
    engine::setLogSink({});
    engine::setLogToStderr(true);
}

// Counts lines, not occurrences: a line with the text twice adds one.
int LogCapture::count(const std::string& text) const {
    int n = 0;
    for (const std::string& line : m_lines)
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

void EngineTest::SetUp() {
    engine::drainAutoreleasePool();
    engine::NotificationCenter::getInstance()->reset();
    engine::Scheduler::getInstance()->reset();
    engine::Director::getInstance()->useManualClock();
    m_liveAtStart = engine::Object::liveCount();
}

void EngineTest::TearDown() {
    // Objects waiting in the pool still count as alive, so it is drained before the leak check.
    engine::drainAutoreleasePool();
    engine::Scheduler::getInstance()->reset();
    engine::NotificationCenter::getInstance()->reset();
    if (m_checkLeaks) {
        EXPECT_EQ(liveDelta(), 0) << "engine objects leaked or freed twice";
    }
}

void EngineTest::endFrame() { engine::drainAutoreleasePool(); }

long EngineTest::liveDelta() const { return engine::Object::liveCount() - m_liveAtStart; }

}  // namespace testing_support
