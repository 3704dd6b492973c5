#pragma once

#include <ctime>
#include <string>

#include "data/BasicInfo.h"

/// A date-time of six numbers: year, month (0 = January), day (in a weekly window the weekday,
/// 0 = Sunday), hour, minute, second. All zero when new.
class TimeInfo : public BasicInfo {
public:
    RECORD_CREATE_FUNC(TimeInfo)
    /// A new zeroed value filled from `data` (see setData), autoreleased.
    static TimeInfo* createWith(const engine::Object* data);

    /// Reads elements 0 to 5 into the six fields; no array or the null marker changes nothing,
    /// and a missing or non-int element keeps its field.
    void setData(const engine::Object* data);
    /// The six fields as boxed ints in a new autoreleased array.
    [[nodiscard]] engine::Array* toArray() const;
    /// The six fields as the text of a JSON array.
    [[nodiscard]] std::string getTimeString() const;
    /// Sets all six fields to 0.
    void clear();

    [[nodiscard]] int getYear() const { return m_year; }
    [[nodiscard]] int getMonth() const { return m_month; }
    [[nodiscard]] int getDay() const { return m_day; }
    [[nodiscard]] int getHour() const { return m_hour; }
    [[nodiscard]] int getMinute() const { return m_minute; }
    [[nodiscard]] int getSecond() const { return m_second; }
    /// Seconds from midnight of the time of day.
    [[nodiscard]] long long secondsOfDay() const;
    /// The full date-time as local seconds since the epoch.
    [[nodiscard]] std::time_t toLocalSeconds() const;

private:
    int m_year = 0;
    int m_month = 0;
    int m_day = 0;
    int m_hour = 0;
    int m_minute = 0;
    int m_second = 0;
};
