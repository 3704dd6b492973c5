#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "data/LocalClock.h"
#include "support/EngineFixture.h"

namespace time_test {

/// The moment the fake clock reads.
inline std::time_t g_now = 0;
inline std::time_t fakeNow() { return g_now; }

/// Local seconds of a calendar time (month 1 to 12, as written on a calendar).
inline std::time_t at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return LocalClock::fromLocal(year, month - 1, day, hour, minute, second);
}

/// Engine test with the local zone fixed (UTC+8, no summer time) and the clock faked.
class ClockTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (const char* zone = std::getenv("TZ")) m_savedZone = zone;
        setenv("TZ", "CST-8", 1);
        tzset();
        LocalClock::setSource(&fakeNow);
    }
    void TearDown() override {
        LocalClock::setSource(nullptr);
        if (m_savedZone)
            setenv("TZ", m_savedZone->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        EngineTest::TearDown();
    }
    static void setNow(std::time_t now) { g_now = now; }

private:
    std::optional<std::string> m_savedZone;
};

}  // namespace time_test
