#pragma once

/// Wall-clock helpers.
class MathUtil {
public:
    /// Wall-clock milliseconds in a 32-bit int. It wraps: only differences of two readings
    /// (taken less than 24 days apart) mean anything.
    [[nodiscard]] static int GetMillisecondNow();
    /// Replaces the clock (seconds, microseconds) for tests; null restores the real one.
    static void setClockForTesting(void (*clock)(long long& seconds, long long& micros));
    /// The wrapping arithmetic of GetMillisecondNow, for a given time.
    [[nodiscard]] static int millisecondsOf(long long seconds, long long micros);
};
