#pragma once

#include <ctime>
#include <string>

/// Calendar texts with two-digit parts.
class DateUtil {
public:
    /// The last two characters of "00" followed by the decimal `n`: 5 -> "05", 123 -> "23".
    static std::string getDateStr(int n);
    /// Month, the month word, day, the day word, then "hh:mm", of the Unix time `t` in local
    /// time; "" when the time cannot be represented.
    static std::string getDateFullStr(long long t);
    /// Fills `out` as given: tm_year = year - 1900 (0 for year 0), tm_mon = month as passed (no
    /// offset), then day, weekday, hour, minute and second; day of year and the daylight
    /// saving flag 0.
    static void createTmStruct(std::tm& out, int year, int month, int day, int weekday, int hour, int minute,
                               int second);
};
