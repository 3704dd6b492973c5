/*
 * Tells when a timed feature is open by comparing the local clock with a start and an end. The
 * window type picks the fields that count; recurring windows are mostly compared inside one fixed
 * year, with the unused date parts set alike so that they cancel out. getNextOpenTime uses the
 * real calendar for monthly and yearly windows, whose cycles vary in length. The queries
 * dereference both times without a check, so they need a successful init.
 */
#include "data/TimeLoopInfo.h"

#include <climits>

#include "core/CJSONUtil.h"
#include "data/LocalClock.h"
#include "data/RecordReader.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"

namespace {

// The cycle's fixed parts are put into one year so that only the varying parts compare.
constexpr int kCycleYear = 2014;
constexpr int kSecondsPerDay = 86400;

// Places a window edge in the cycle year. Where month or day should not count, callers must pass
// the same fixed value for both sides.
std::time_t inCycle(int month, int day, const TimeInfo& time) {
    return LocalClock::fromLocal(kCycleYear, month, day, time.getHour(), time.getMinute(), time.getSecond());
}

std::time_t inCycle(int month, int day, const std::tm& now) {
    return LocalClock::fromLocal(kCycleYear, month, day, now.tm_hour, now.tm_min, now.tm_sec);
}

long long secondsOfDay(const std::tm& now) { return now.tm_hour * 3600LL + now.tm_min * 60LL + now.tm_sec; }

// Caps at the int limits, since two date-times more than about 68 years apart differ by more
// seconds than an int holds.
int clampToInt(long long seconds) {
    if (seconds > INT_MAX) return INT_MAX;
    if (seconds < INT_MIN) return INT_MIN;
    return static_cast<int>(seconds);
}

// Relies on the type constants being consecutive, 1 to 5; a new type must extend the upper bound.
bool validType(int type) { return type >= TimeLoopInfo::TYPE_RANGE && type <= TimeLoopInfo::TYPE_YEARLY; }

}  // namespace

TimeLoopInfo* TimeLoopInfo::createWith(const engine::Object* data) {
    TimeLoopInfo* info = create();
    if (info) info->setData(data);
    return info;
}

bool TimeLoopInfo::init() {
    m_start.reset(TimeInfo::create());
    m_end.reset(TimeInfo::create());
    return m_start && m_end;
}

void TimeLoopInfo::setData(const engine::Object* data) {
    const RecordReader reader(data);
    if (!reader.valid()) return;
    reader.read(0, m_type);
    // New objects replace the old ones, so pointers taken earlier from getStart or getEnd do not
    // follow the update.
    m_start.reset(TimeInfo::createWith(reader.at(1)));
    m_end.reset(TimeInfo::createWith(reader.at(2)));
}

void TimeLoopInfo::loadFromJson(const JsonNode& node) {
    if (!node.IsObject()) return;
    m_type = CJSONUtil::GetInteger(node, "type");
    m_start.reset(TimeInfo::createWith(CJSONUtil::ArrayFromJSON(CJSONUtil::GetArray(node, "starttime"))));
    m_end.reset(TimeInfo::createWith(CJSONUtil::ArrayFromJSON(CJSONUtil::GetArray(node, "endtime"))));
}

engine::Array* TimeLoopInfo::toArray() const {
    return engine::Array::createWith({engine::Integer::create(m_type), m_start->toArray(), m_end->toArray()});
}

bool TimeLoopInfo::isInToday() const {
    // One clock reading serves both the seconds and the calendar fields, so they cannot fall on
    // different days.
    const std::time_t now = LocalClock::now();
    const std::tm today = LocalClock::toLocal(now);
    const TimeInfo& start = *m_start;
    const TimeInfo& end = *m_end;
    switch (m_type) {
        case TYPE_RANGE:
            return start.toLocalSeconds() <= now && now <= end.toLocalSeconds();
        case TYPE_DAILY:
            return true;
        case TYPE_WEEKLY:
            return today.tm_wday == start.getDay();
        case TYPE_MONTHLY:
            return start.getDay() <= today.tm_mday && today.tm_mday <= end.getDay();
        case TYPE_YEARLY: {
            // Month and day compare as one date, so a window may span several months.
            const int day = today.tm_mon * 100 + today.tm_mday;
            // With 0-based months, 5 March gives 2 * 100 + 5 = 205, inside a window from 110 (10
            // February) to 320 (20 April).
            return start.getMonth() * 100 + start.getDay() <= day && day <= end.getMonth() * 100 + end.getDay();
        }
        default:
            return false;
    }
}

int TimeLoopInfo::getTimeEclipse(std::optional<std::time_t> moment) const {
    // Checked first, because the switch below treats any type left over as yearly.
    if (!validType(m_type)) return -1;
    const std::time_t when = moment ? *moment : LocalClock::now();
    const std::tm now = LocalClock::toLocal(when);
    const TimeInfo& start = *m_start;
    const TimeInfo& end = *m_end;
    // A range compares real time; the other cases replace this with a time in the cycle year.
    std::time_t nowAt = when;
    std::time_t startAt = 0;
    std::time_t endAt = 0;
    switch (m_type) {
        case TYPE_RANGE:
            startAt = start.toLocalSeconds();
            endAt = end.toLocalSeconds();
            break;
        case TYPE_DAILY:
            nowAt = inCycle(1, 1, now);
            startAt = inCycle(1, 1, start);
            endAt = inCycle(1, 1, end);
            break;
        case TYPE_WEEKLY:
            nowAt = inCycle(1, now.tm_wday, now);
            startAt = inCycle(1, start.getDay(), start);
            endAt = inCycle(1, end.getDay(), end);
            break;
        case TYPE_MONTHLY:
            nowAt = inCycle(1, now.tm_mday, now);
            startAt = inCycle(1, start.getDay(), start);
            endAt = inCycle(1, end.getDay(), end);
            break;
        default:  // yearly
            nowAt = inCycle(now.tm_mon, now.tm_mday, now);
            startAt = inCycle(start.getMonth(), start.getDay(), start);
            endAt = inCycle(end.getMonth(), end.getDay(), end);
            break;
    }
    // Both edges count as inside. For a daily window of 10:00 to 12:00, 09:30 gives 1800, 12:00:00
    // gives 0 and 12:00:05 gives -5.
    if (nowAt < startAt) return clampToInt(static_cast<long long>(startAt) - nowAt);
    if (nowAt <= endAt) return 0;
    return clampToInt(static_cast<long long>(endAt) - nowAt);
}

int TimeLoopInfo::getRemainTime() const {
    const std::time_t when = LocalClock::now();
    const std::tm now = LocalClock::toLocal(when);
    const TimeInfo& end = *m_end;
    switch (m_type) {
        case TYPE_RANGE:
            return clampToInt(static_cast<long long>(end.toLocalSeconds()) - when);
        case TYPE_DAILY:
            // The date arguments are the same on both sides and cancel out: an end at 22:00 seen
            // at 20:30 leaves 5400.
            return clampToInt(static_cast<long long>(inCycle(0, 0, end)) - inCycle(0, 0, now));
        case TYPE_WEEKLY:
            return clampToInt(static_cast<long long>(inCycle(0, end.getDay(), end)) - inCycle(0, now.tm_wday, now));
        case TYPE_MONTHLY:
            return clampToInt(static_cast<long long>(inCycle(0, end.getDay(), end)) - inCycle(0, now.tm_mday, now));
        case TYPE_YEARLY:
            return clampToInt(static_cast<long long>(inCycle(end.getMonth(), end.getDay(), end)) -
                              inCycle(now.tm_mon, now.tm_mday, now));
        default:
            // An invalid type is measured by time of day alone.
            return clampToInt(end.secondsOfDay() - secondsOfDay(now));
    }
}

int TimeLoopInfo::getNextOpenTime() const {
    const std::time_t when = LocalClock::now();
    const std::tm now = LocalClock::toLocal(when);
    const TimeInfo& start = *m_start;
    const int h = start.getHour();
    const int m = start.getMinute();
    const int s = start.getSecond();
    switch (m_type) {
        case TYPE_DAILY: {
            long long wait = start.secondsOfDay() - secondsOfDay(now);
            // An opening at this very second counts as past, so a full day is added; 08:00 seen at
            // 20:00 gives -43200 + 86400 = 43200.
            if (wait <= 0) wait += kSecondsPerDay;
            return clampToInt(wait);
        }
        case TYPE_WEEKLY: {
            // Day 1 of the cycle month stands for Sunday, so that no weekday falls on day 0.
            const std::time_t nowAt = inCycle(0, 1 + now.tm_wday, now);
            std::time_t open = inCycle(0, 1 + start.getDay(), start);
            // 8 is day 1 plus a week. A Sunday opening (day 1) seen on Wednesday (day 4) moves to
            // day 8, four days on at the same time of day.
            if (open <= nowAt) open = inCycle(0, 8 + start.getDay(), start);
            return clampToInt(static_cast<long long>(open) - nowAt);
        }
        case TYPE_MONTHLY: {
            const int year = now.tm_year + 1900;
            std::time_t open = LocalClock::fromLocal(year, now.tm_mon, start.getDay(), h, m, s);
            // In December the month passed is 12, which relies on fromLocal to carry it into
            // January of the next year.
            if (open <= when) open = LocalClock::fromLocal(year, now.tm_mon + 1, start.getDay(), h, m, s);
            return clampToInt(static_cast<long long>(open) - when);
        }
        case TYPE_YEARLY: {
            const int year = now.tm_year + 1900;
            std::time_t open = LocalClock::fromLocal(year, start.getMonth(), start.getDay(), h, m, s);
            if (open <= when) open = LocalClock::fromLocal(year + 1, start.getMonth(), start.getDay(), h, m, s);
            return clampToInt(static_cast<long long>(open) - when);
        }
        default:  // a range, or an invalid type: its start date-time
            return clampToInt(static_cast<long long>(start.toLocalSeconds()) - when);
    }
}
