#pragma once

#include <ctime>
#include <optional>

#include "data/BasicInfo.h"
#include "data/RetainPtr.h"
#include "data/TimeInfo.h"

/// One recurring opening window of a timed feature: a window type and a start and an end
/// inside the type's cycle. Questions are answered against the local clock (`LocalClock`).
class TimeLoopInfo : public BasicInfo {
public:
    static constexpr int TYPE_RANGE = 1;    // full date-times
    static constexpr int TYPE_DAILY = 2;    // time of day
    static constexpr int TYPE_WEEKLY = 3;   // weekday in the day field, and time of day
    static constexpr int TYPE_MONTHLY = 4;  // day of month and time of day
    static constexpr int TYPE_YEARLY = 5;   // month, day of month and time of day

    RECORD_CREATE_FUNC(TimeLoopInfo)
    /// A new window (type 0, zeroed times) filled from `data` (see setData), autoreleased.
    static TimeLoopInfo* createWith(const engine::Object* data);
    /// Creates the zeroed start and end.
    bool init() override;

    /// Fills from [type, start array, end array]: start and end are replaced by new values read
    /// from elements 1 and 2. No array or the null marker changes nothing.
    void setData(const engine::Object* data);
    /// Fills from {"type", "starttime", "endtime"}; a missing time array gives a zeroed time.
    void loadFromJson(const JsonNode& node) override;
    /// [type, start array, end array], new and autoreleased.
    [[nodiscard]] engine::Array* toArray() const;

    /// Whether the feature opens on the current day (for a yearly window: the current day lies
    /// between the start and end days of the year). False for an invalid type.
    [[nodiscard]] bool isInToday() const;
    /// 0 when `moment` (default: now) lies inside the window; the seconds until it opens when
    /// it lies before the start in the current cycle; minus the seconds since it closed when it
    /// lies after the end. -1 for an invalid type.
    [[nodiscard]] int getTimeEclipse(std::optional<std::time_t> moment = std::nullopt) const;
    /// True when `moment` lies inside the window.
    [[nodiscard]] bool isInTimeRange(std::time_t moment) const { return getTimeEclipse(moment) == 0; }
    /// Seconds from now until the end of the window in the current cycle (negative after it).
    [[nodiscard]] int getRemainTime() const;
    /// Seconds from now until the window next opens: its opening in the current cycle when that
    /// is still ahead, else the one in the next cycle. For a range (and an invalid type) the
    /// seconds until its start, negative once the start has passed.
    [[nodiscard]] int getNextOpenTime() const;

    [[nodiscard]] int getType() const { return m_type; }
    [[nodiscard]] TimeInfo* getStart() const { return m_start.get(); }
    [[nodiscard]] TimeInfo* getEnd() const { return m_end.get(); }

private:
    int m_type = 0;
    RetainPtr<TimeInfo> m_start;
    RetainPtr<TimeInfo> m_end;
};
