/*
 * Checks the date helpers: two-digit parts, a full date in local time, and the filling of a
 * std::tm. The full date depends on the process-wide TZ variable, so the fixture saves it, starts
 * in UTC and restores it afterwards. The bracketed parts of the expected texts are ids given back
 * by the echo text table.
 */
#include "core/DateUtil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "support/TextTableFixture.h"

namespace {

// Fixes the time zone for one test and puts the previous one back.
class DateUtilTest : public text_test::EchoTextTest {
protected:
    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) m_savedTz = tz;
        useZone("UTC");
        EchoTextTest::SetUp();
    }
    void TearDown() override {
        EchoTextTest::TearDown();
        // A variable that was not set before is removed again, not left behind as an empty one.
        if (m_savedTz)
            setenv("TZ", m_savedTz->c_str(), 1);
        else
            unsetenv("TZ");
        // The C library takes up a changed TZ here, so this has to come after the variable is
        // restored.
        tzset();
    }
    static void useZone(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }

private:
    std::optional<std::string> m_savedTz;
};

// Only the last two digits are kept, so 123 gives "23".
TEST_F(DateUtilTest, TwoDigitParts) {
    const std::pair<int, const char*> cases[] = {{0, "00"}, {5, "05"}, {12, "12"}, {59, "59"}, {123, "23"}};
    for (const auto& [n, text] : cases) EXPECT_EQ(DateUtil::getDateStr(n), text) << n;
}

// Pairs one second apart test the day change: 951782399 is 23:59:59 on 28 February 2000, and one
// more second gives the 29th. POSIX zone signs run backwards, so "CST-8" is ahead of UTC and
// 1704038400, 16:00 UTC on 31 December, is already midnight on 1 January.
TEST_F(DateUtilTest, FullDateInLocalTime) {
    struct Case {
        const char* zone;
        long long time;
        const char* text;
    };
    const Case cases[] = {
        {"UTC", 0, "01[tqd_132]01[tqd_133]00:00"},
        {"UTC", 1700000000, "11[tqd_132]14[tqd_133]22:13"},
        {"UTC", 951782399, "02[tqd_132]28[tqd_133]23:59"},
        {"UTC", 951782400, "02[tqd_132]29[tqd_133]00:00"},  // leap day
        {"UTC", 1704067199, "12[tqd_132]31[tqd_133]23:59"},
        {"CST-8", 0, "01[tqd_132]01[tqd_133]08:00"},  // eight hours east of UTC
        {"CST-8", 1704038400, "01[tqd_132]01[tqd_133]00:00"},
    };
    for (const Case& c : cases) {
        useZone(c.zone);
        EXPECT_EQ(DateUtil::getDateFullStr(c.time), c.text) << c.zone << " " << c.time;
    }
}

TEST_F(DateUtilTest, CalendarRecordKeepsTheMonthAsGiven) {
    std::tm tm{};
    // Preset to values other than 0 so that the checks below show both fields being overwritten.
    tm.tm_yday = 200;
    tm.tm_isdst = 1;
    DateUtil::createTmStruct(tm, 2024, 1, 29, 0, 10, 20, 30);
    // The year is stored as an offset from 1900: 2024 - 1900 = 124.
    EXPECT_EQ(tm.tm_year, 124);
    EXPECT_EQ(tm.tm_mon, 1);
    EXPECT_EQ(tm.tm_mday, 29);
    EXPECT_EQ(tm.tm_wday, 0);
    EXPECT_EQ(tm.tm_hour, 10);
    EXPECT_EQ(tm.tm_min, 20);
    EXPECT_EQ(tm.tm_sec, 30);
    EXPECT_EQ(tm.tm_yday, 0);
    EXPECT_EQ(tm.tm_isdst, 0);
    // Comes last because timegm normalises the record and rewrites fields such as the weekday.
    EXPECT_EQ(timegm(&tm), 1709202030);  // month 1 is February: 2024-02-29 10:20:30 UTC

    // Year 0 is stored as 0, not as -1900.
    DateUtil::createTmStruct(tm, 0, 0, 1, 0, 0, 0, 0);
    EXPECT_EQ(tm.tm_year, 0);
}

}  // namespace
