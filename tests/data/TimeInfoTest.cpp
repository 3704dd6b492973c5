/*
 * Checks TimeInfo, a moment of six numbers, and TimeLoopInfo, a window with a type, a start and an
 * end. The type decides which parts of the two moments count: 1 is a fixed range, 2 daily, 3
 * weekly, 4 monthly and 5 yearly. Tests set a fake clock with setNow and then ask the window for
 * its distance, remaining time, next opening and whether it falls on today. getTimeEclipse is
 * positive before the window, 0 inside it and negative after it, in seconds.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/ArrayFactory.h"
#include "core/CJSONUtil.h"
#include "core/NullObject.h"
#include "data/TimeInfo.h"
#include "data/TimeLoopInfo.h"
#include "data/TimeTestClock.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"

using namespace engine;
using time_test::at;

namespace {

class TimeInfoTest : public time_test::ClockTest {};

// Boxes plain numbers as engine integers, the form in which the time records take their six parts.
Array* ints(std::initializer_list<int> values) {
    Array* array = Array::create();
    for (int value : values) array->add(Integer::create(value));
    return array;
}

std::vector<int> valuesOf(const Array* array) {
    std::vector<int> out;
    for (std::size_t i = 0; i < array->count(); ++i) out.push_back(ArrayFactory::getInt(array, static_cast<int>(i)));
    return out;
}

// A window of a type; start and end as [year, month 0-11, day, hour, minute, second].
TimeLoopInfo* window(int type, std::initializer_list<int> start, std::initializer_list<int> end) {
    return TimeLoopInfo::createWith(Array::createWith({Integer::create(type), ints(start), ints(end)}));
}

TEST_F(TimeInfoTest, PositionalFormReadsSixIntsAndKeepsWhatIsMissingOrWrong) {
    // The second value is the month counted from 0, so 1 is February. The at helper used for the
    // clock counts months from 1; mixing the two shifts a window by a month.
    TimeInfo* time = TimeInfo::createWith(ints({2014, 1, 20, 8, 30, 5}));
    EXPECT_EQ(valuesOf(time->toArray()), (std::vector<int>{2014, 1, 20, 8, 30, 5}));

    // Only the year changes to 2015. The text at index 1 is not taken as a month, and the four
    // parts that are absent keep their earlier values, so setData is a partial update and not a
    // reset.
    time->setData(Array::createWith({Integer::create(2015), String::create("x")}));
    EXPECT_EQ(valuesOf(time->toArray()), (std::vector<int>{2015, 1, 20, 8, 30, 5})) << "short, wrong-typed";
    time->setData(NullObject::create());
    time->setData(nullptr);
    EXPECT_EQ(time->getYear(), 2015);

    time->clear();
    // Round brackets give six zeros; braces would make a vector of the two numbers 6 and 0.
    EXPECT_EQ(valuesOf(time->toArray()), (std::vector<int>(6, 0)));
    Array* parsed = CJSONUtil::ArrayFromJSONString(TimeInfo::create()->getTimeString());
    ASSERT_NE(parsed, nullptr) << "the text is a JSON array";
    EXPECT_EQ(valuesOf(parsed), (std::vector<int>(6, 0)));
}

TEST_F(TimeInfoTest, WindowFormsRoundTrip) {
    TimeLoopInfo* daily = window(2, {0, 0, 0, 12, 0, 0}, {0, 0, 0, 14, 0, 0});
    Array* form = daily->toArray();
    EXPECT_EQ(ArrayFactory::getInt(form, 0), 2);
    EXPECT_EQ(valuesOf(as<Array>(form->objectAt(1))), (std::vector<int>{0, 0, 0, 12, 0, 0}));
    EXPECT_EQ(valuesOf(as<Array>(form->objectAt(2))), (std::vector<int>{0, 0, 0, 14, 0, 0}));

    daily->setData(NullObject::create());
    EXPECT_EQ(daily->getType(), 2) << "the null marker changes nothing";

    auto json = CJSONUtil::FromJSONString(R"({"type": 3, "starttime": [0, 0, 3, 20, 0, 0]})");
    TimeLoopInfo* weekly = TimeLoopInfo::create();
    // Loading from JSON differs from setData here: an absent end array sets all six parts to zero
    // instead of keeping what was there.
    weekly->loadFromJson(*json);
    EXPECT_EQ(weekly->getType(), 3);
    // In a weekly window the day part is a weekday from 0 for Sunday, so 3 is Wednesday.
    EXPECT_EQ(weekly->getStart()->getDay(), 3);
    EXPECT_EQ(valuesOf(weekly->getEnd()->toArray()), (std::vector<int>(6, 0))) << "a missing array is zeroed";
}

// 2023-03-15 is a Wednesday.
TEST_F(TimeInfoTest, DailyWindow) {
    TimeLoopInfo* daily = window(2, {0, 0, 0, 12, 0, 0}, {0, 0, 0, 14, 0, 0});
    struct Case {
        int hour;
        int eclipse;
        int remain;
        int nextOpen;
    };
    // With a window from 12:00 to 14:00, 11:00 is 3600 before the opening and 3 hours before the
    // end, while 15:00 is 3600 past the end, so the distance and the remaining time are both
    // -3600. At 12:00 sharp the window is already open, and the next opening is tomorrow's, 24
    // hours away, not the one just starting.
    const std::vector<Case> cases = {
        {13, 0, 3600, 23 * 3600},      {11, 3600, 3 * 3600, 3600},  // the opening later today, not tomorrow's
        {15, -3600, -3600, 21 * 3600}, {12, 0, 7200, 24 * 3600},   {0, 12 * 3600, 14 * 3600, 12 * 3600},
    };
    for (const Case& c : cases) {
        setNow(at(2023, 3, 15, c.hour));
        EXPECT_EQ(daily->getTimeEclipse(), c.eclipse) << c.hour;
        EXPECT_EQ(daily->isInTimeRange(time_test::g_now), c.eclipse == 0) << c.hour;
        EXPECT_EQ(daily->getRemainTime(), c.remain) << c.hour;
        EXPECT_EQ(daily->getNextOpenTime(), c.nextOpen) << c.hour;
        // A daily window belongs to each day, so this holds even after it has closed.
        EXPECT_TRUE(daily->isInToday()) << c.hour;
    }
    // The clock still stands at midnight on the 15th from the last case, which would give 12
    // hours; the 0 shows that the argument is used instead.
    EXPECT_EQ(daily->getTimeEclipse(at(2023, 3, 16, 13, 30)), 0) << "an explicit moment";

    TimeLoopInfo* overMidnight = window(2, {0, 0, 0, 22, 0, 0}, {0, 0, 0, 2, 0, 0});
    setNow(at(2023, 3, 15, 23));
    // Start and end are placed on the same day, so an end of 02:00 lies before a start of 22:00
    // and 23:00 does not count as inside.
    EXPECT_NE(overMidnight->getTimeEclipse(), 0) << "a window cannot run across midnight";
}

TEST_F(TimeInfoTest, WeeklyWindow) {
    // Wednesday 20:00 to Wednesday 22:00.
    TimeLoopInfo* weekly = window(3, {0, 0, 3, 20, 0, 0}, {0, 0, 3, 22, 0, 0});
    struct Case {
        std::time_t now;
        int eclipse;
        int nextOpen;
        bool today;
    };
    // The distance is taken to the window of the current week, which begins on Sunday: Sunday the
    // 19th at 08:00 is 3 days and 12 hours before Wednesday at 20:00. Friday the 31st at 20:00 is
    // 46 hours after Wednesday's close, hence -2 days + 2 hours, while the next opening is 5 days
    // ahead, on 5 April.
    const std::vector<Case> cases = {
        {at(2023, 3, 15, 9), 11 * 3600, 11 * 3600, true},  // Wednesday morning: this evening
        {at(2023, 3, 15, 21), 0, 7 * 86400 - 3600, true},
        {at(2023, 3, 15, 23), -3600, 7 * 86400 - 3 * 3600, true},
        {at(2023, 3, 14, 20), 86400, 86400, false},
        {at(2023, 3, 19, 8), 3 * 86400 + 12 * 3600, 3 * 86400 + 12 * 3600, false},  // Sunday, weekday 0
        {at(2023, 3, 31, 20), -2 * 86400 + 2 * 3600, 5 * 86400, false},             // over a month end
    };
    for (const Case& c : cases) {
        setNow(c.now);
        EXPECT_EQ(weekly->getTimeEclipse(), c.eclipse) << c.now;
        EXPECT_EQ(weekly->getNextOpenTime(), c.nextOpen) << c.now;
        EXPECT_EQ(weekly->isInToday(), c.today) << c.now;
    }
    setNow(at(2023, 3, 15, 21));
    EXPECT_EQ(weekly->getRemainTime(), 3600);
}

TEST_F(TimeInfoTest, MonthlyWindowAcrossMonthAndYearEnds) {
    // The 10th 08:00 to the 12th 20:00.
    TimeLoopInfo* monthly = window(4, {0, 0, 10, 8, 0, 0}, {0, 0, 12, 20, 0, 0});
    struct Case {
        std::time_t now;
        int eclipse;
        std::time_t nextOpening;
        bool today;
    };
    // After the close, the distance still refers to this month's window: from 12 January 20:00 to
    // 31 January 12:00 is 18 days and 16 hours. The next opening moves to the following month, and
    // from December into January of the next year. The 10th counts as today even at 07:00, before
    // the opening, while the 13th does not, though the window closed only 4 hours earlier.
    const std::vector<Case> cases = {
        {at(2023, 1, 31, 12), -(18 * 86400 + 16 * 3600), at(2023, 2, 10, 8), false},
        {at(2023, 12, 20), -(7 * 86400 + 4 * 3600), at(2024, 1, 10, 8), false},
        {at(2023, 12, 10, 7), 3600, at(2023, 12, 10, 8), true},  // on the opening day, before it
        {at(2023, 12, 11), 0, at(2024, 1, 10, 8), true},
        {at(2023, 12, 13), -4 * 3600, at(2024, 1, 10, 8), false},
    };
    for (const Case& c : cases) {
        setNow(c.now);
        EXPECT_EQ(monthly->getTimeEclipse(), c.eclipse) << c.now;
        EXPECT_EQ(monthly->getNextOpenTime(), c.nextOpening - c.now) << c.now;
        EXPECT_EQ(monthly->isInToday(), c.today) << c.now;
    }
    setNow(at(2023, 12, 11, 20));
    // From the 11th at 20:00 to the end on the 12th at 20:00 is one day, so the remaining time
    // takes in the date and not just the time of day.
    EXPECT_EQ(monthly->getRemainTime(), 86400);
}

TEST_F(TimeInfoTest, YearlyWindowSpanningMonthsAndTheYearEnd) {
    // 15 March to 10 May (months 2 to 4).
    TimeLoopInfo* spring = window(5, {0, 2, 15, 0, 0, 0}, {0, 4, 10, 23, 59, 59});
    struct Case {
        std::time_t now;
        bool today;
        bool open;
        std::time_t nextOpening;
    };
    // April lies strictly between the two months, so comparing the day number alone would fail:
    // the 20th is past the end day, 10, yet the window is open. Once the window has opened, the
    // next opening is in the following year, even while the current one is still running.
    const std::vector<Case> cases = {
        {at(2023, 4, 20, 12), true, true, at(2024, 3, 15)},    // a month between the two
        {at(2023, 3, 14, 12), false, false, at(2023, 3, 15)},  // the opening month, before it
        {at(2023, 3, 15, 12), true, true, at(2024, 3, 15)},
        {at(2023, 5, 10, 12), true, true, at(2024, 3, 15)},
        {at(2023, 5, 11, 12), false, false, at(2024, 3, 15)},
        {at(2023, 12, 31, 23), false, false, at(2024, 3, 15)},  // over the year end
    };
    for (const Case& c : cases) {
        setNow(c.now);
        EXPECT_EQ(spring->isInToday(), c.today) << c.now;
        // Only open or closed is compared here, not the length of the distance.
        EXPECT_EQ(spring->getTimeEclipse() == 0, c.open) << c.now;
        EXPECT_EQ(spring->getNextOpenTime(), c.nextOpening - c.now) << c.now;
    }
    setNow(at(2023, 5, 10, 23));
    // The end is 23:59:59, so at 23:00 there are 3599 seconds left, not a full hour.
    EXPECT_EQ(spring->getRemainTime(), 59 * 60 + 59);
}

TEST_F(TimeInfoTest, RangeWindowOverTheYearEnd) {
    // Month 11 is December and month 0 is January, so the range runs for four hours, from 31
    // December 22:00 to 1 January 02:00. A fixed range uses the years too and does not repeat.
    TimeLoopInfo* range = window(1, {2023, 11, 31, 22, 0, 0}, {2024, 0, 1, 2, 0, 0});
    setNow(at(2024, 1, 1, 1));
    EXPECT_EQ(range->getTimeEclipse(), 0);
    EXPECT_TRUE(range->isInToday());
    EXPECT_EQ(range->getRemainTime(), 3600);
    // With no later opening to look for, the result is simply start minus now: 22:00 to 01:00
    // gives -3 hours. Callers must be ready for a negative value with this type.
    EXPECT_EQ(range->getNextOpenTime(), -3 * 3600) << "its start has passed";
    setNow(at(2023, 12, 31, 20));
    EXPECT_EQ(range->getTimeEclipse(), 7200);
    EXPECT_EQ(range->getNextOpenTime(), 7200);
    // The opening is only two hours away on this same date, yet the answer is false; a monthly
    // window answers true on its opening day before the hour.
    EXPECT_FALSE(range->isInToday());
    setNow(at(2024, 1, 1, 3));
    EXPECT_EQ(range->getTimeEclipse(), -3600);
}

TEST_F(TimeInfoTest, InvalidTypesAreNeverOpen) {
    setNow(at(2023, 3, 15, 13));
    // 0 and 6 lie just outside the valid types 1 to 5.
    for (int type : {0, 6, -1}) {
        TimeLoopInfo* invalid = window(type, {0, 0, 0, 12, 0, 0}, {0, 0, 0, 14, 0, 0});
        // The -1 is a fixed answer and not a distance: the clock reads 13:00, inside the given
        // hours, where a daily window would return 0.
        EXPECT_EQ(invalid->getTimeEclipse(), -1) << type;
        EXPECT_FALSE(invalid->isInToday()) << type;
        EXPECT_EQ(invalid->getRemainTime(), 3600) << "only the times of day count";
    }
}

}  // namespace
