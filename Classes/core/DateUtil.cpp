/*
 * Formats dates from two-digit parts and words of the text table, and fills calendar structures.
 */
#include "core/DateUtil.h"

#include "core/TextManager.h"

std::string DateUtil::getDateStr(int n) {
    const std::string padded = "00" + std::to_string(n);
    // The prefix guarantees at least three characters, so the subtraction cannot underflow; 0
    // gives "000" and then "00".
    return padded.substr(padded.size() - 2);
}

std::string DateUtil::getDateFullStr(long long t) {
    const auto time = static_cast<std::time_t>(t);
    std::tm local{};
    // The cast back detects a `time_t` too narrow for `t`.
    if (static_cast<long long>(time) != t || !localtime_r(&time, &local)) return std::string();
    const TextManager* texts = TextManager::getInstance();
    // `tm_mon` counts from 0, so January is shown as "01".
    return getDateStr(local.tm_mon + 1) + texts->getTextByTid("tqd_132") + getDateStr(local.tm_mday) +
           texts->getTextByTid("tqd_133") + getDateStr(local.tm_hour) + ":" + getDateStr(local.tm_min);
}

void DateUtil::createTmStruct(std::tm& out, int year, int month, int day, int weekday, int hour, int minute,
                              int second) {
    out = std::tm{};
    // Year 2014 is stored as 114.
    out.tm_year = year == 0 ? 0 : year - 1900;
    out.tm_mon = month;
    out.tm_mday = day;
    out.tm_wday = weekday;
    out.tm_hour = hour;
    out.tm_min = minute;
    out.tm_sec = second;
    out.tm_yday = 0;
    out.tm_isdst = 0;
}
