#pragma once

#include <ctime>

/// The device's wall clock and local calendar as the time rules read them. The clock source
/// can be replaced (tests step a fake clock); conversions use the process's local zone with
/// the summer-time flag off, so that every compared calendar time is read the same way.
class LocalClock {
public:
    LocalClock() = delete;

    using Source = std::time_t (*)();

    /// Seconds since the epoch from the current source.
    [[nodiscard]] static std::time_t now();
    /// Replaces the clock source; null restores the system clock.
    static void setSource(Source source);

    /// The local calendar time of `t`; a zeroed calendar when it cannot be represented.
    [[nodiscard]] static std::tm toLocal(std::time_t t);
    /// Seconds of a local calendar time (month 0 to 11); parts out of range roll over into the
    /// neighbouring unit (day 0 is the last day of the month before).
    [[nodiscard]] static std::time_t fromLocal(int year, int month, int day, int hour, int minute, int second);
};
