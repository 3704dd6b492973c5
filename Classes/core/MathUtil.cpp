/*
 * Reads the wall clock, or a function set in its place, as a 32-bit millisecond count that wraps.
 */
#include "core/MathUtil.h"

#include <sys/time.h>

#include <cstdint>

namespace {
void (*g_clock)(long long&, long long&) = nullptr;
}

int MathUtil::millisecondsOf(long long seconds, long long micros) {
    // Unsigned arithmetic wraps where the signed form would overflow.
    const auto value = static_cast<std::uint64_t>(seconds) * 1000u + static_cast<std::uint64_t>(micros / 1000);
    // Keeps the low 32 bits: 4294968 seconds make 4294968000 ms, and taking off 4294967296 leaves
    // 704. Microseconds were cut to whole milliseconds, so 1999 adds 1.
    return static_cast<int>(static_cast<std::uint32_t>(value));
}

int MathUtil::GetMillisecondNow() {
    long long seconds = 0;
    long long micros = 0;
    if (g_clock) {
        g_clock(seconds, micros);
    } else {
        timeval now{};
        gettimeofday(&now, nullptr);
        seconds = now.tv_sec;
        micros = now.tv_usec;
    }
    return millisecondsOf(seconds, micros);
}

void MathUtil::setClockForTesting(void (*clock)(long long&, long long&)) { g_clock = clock; }
