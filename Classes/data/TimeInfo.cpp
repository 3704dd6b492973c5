/*
 * Converts a date-time between a six-element array, its fields, JSON text and seconds. Reading and
 * writing use the same order, year down to second, so the output of toArray can be fed back to
 * setData.
 */
#include "data/TimeInfo.h"

#include "core/CJSONUtil.h"
#include "data/LocalClock.h"
#include "data/RecordReader.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"

TimeInfo* TimeInfo::createWith(const engine::Object* data) {
    TimeInfo* info = create();
    if (info) info->setData(data);
    return info;
}

void TimeInfo::setData(const engine::Object* data) {
    const RecordReader reader(data);
    if (!reader.valid()) return;
    reader.readInts(0, {&m_year, &m_month, &m_day, &m_hour, &m_minute, &m_second});
}

engine::Array* TimeInfo::toArray() const {
    return engine::Array::createWith({engine::Integer::create(m_year), engine::Integer::create(m_month),
                                      engine::Integer::create(m_day), engine::Integer::create(m_hour),
                                      engine::Integer::create(m_minute), engine::Integer::create(m_second)});
}

std::string TimeInfo::getTimeString() const { return CJSONUtil::ToJSONString(toArray()); }

void TimeInfo::clear() { m_year = m_month = m_day = m_hour = m_minute = m_second = 0; }

// For 02:30:15 this is 2 * 3600 + 30 * 60 + 15 = 9015; the date plays no part.
long long TimeInfo::secondsOfDay() const {
    return static_cast<long long>(m_hour) * 3600 + static_cast<long long>(m_minute) * 60 + m_second;
}

// The month goes in 0-based, as stored.
std::time_t TimeInfo::toLocalSeconds() const {
    return LocalClock::fromLocal(m_year, m_month, m_day, m_hour, m_minute, m_second);
}
