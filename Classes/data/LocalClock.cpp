/*
 * Reads the time through a replaceable source and converts between epoch seconds and local
 * calendar parts.
 */
#include "data/LocalClock.h"

namespace {
LocalClock::Source s_source = nullptr;
}

std::time_t LocalClock::now() { return s_source ? s_source() : std::time(nullptr); }

void LocalClock::setSource(Source source) { s_source = source; }

std::tm LocalClock::toLocal(std::time_t t) {
    std::tm local{};
    if (!localtime_r(&t, &local)) return std::tm{};
    return local;
}

std::time_t LocalClock::fromLocal(int year, int month, int day, int hour, int minute, int second) {
    std::tm parts{};
    // The tm structure counts years from 1900, so 2024 is stored as 124; months already start at 0
    // and pass unchanged.
    parts.tm_year = year - 1900;
    parts.tm_mon = month;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    parts.tm_isdst = 0;
    return std::mktime(&parts);
}
