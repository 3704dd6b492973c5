/*
 * Converts and formats text: integers to and from strings, splitting, wide text to UTF-8, texture
 * names, word filtering and countdowns. The word filter is the only part that keeps state:
 * setFilterWords fills a table, and isContainFilterWord and getFilteredStr scan it, so until it is
 * filled nothing is reported or starred. Digit words and countdown units are looked up by id
 * through TextManager at call time. Countdown functions treat negative seconds as zero.
 */
#include "core/CStringUtil.h"

#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <iterator>

#include "core/TextManager.h"
#include "engine/base/Value.h"

namespace {

// The word filter's table. Main thread only, like every other game state.
std::vector<std::string>& filterWords() {
    static std::vector<std::string> words;
    return words;
}

// Functions that have a parameter or local named text hide this helper inside their bodies.
std::string text(const char* tid) { return TextManager::getInstance()->getTextByTid(tid); }

// Zero-padded to two digits; longer numbers keep all their digits.
std::string twoDigits(int n) {
    // The longest int takes 11 characters and a terminator, so 16 bytes hold any n.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", n);
    return buffer;
}

bool isStreamSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

std::string CStringUtil::int2String(int n) { return std::to_string(n); }

// Skips leading blanks, takes one optional sign and stops at the first non-digit: " -12ab" gives
// -12, and text without digits gives 0.
int CStringUtil::string2int(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && isStreamSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // The bound is one above INT_MAX so that "-2147483648" is read in full. Stopping beyond it
        // keeps a long run of digits from overflowing value.
        if (value > static_cast<long long>(INT_MAX) + 1) break;  // saturates below
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// Adjacent, leading and trailing separators yield empty pieces, so n separators give n + 1 pieces:
// "a,,b" becomes "a", "", "b".
engine::Array* CStringUtil::split(const std::string& text, const std::string& separator) {
    engine::Array* pieces = engine::Array::create();
    // An empty separator would be found at start again and again without moving it, and the loop
    // would never end.
    if (separator.empty()) {
        pieces->add(engine::String::create(text));
        return pieces;
    }
    std::size_t start = 0;
    for (std::size_t hit = text.find(separator); hit != std::string::npos; hit = text.find(separator, start)) {
        pieces->add(engine::String::create(text.substr(start, hit - start)));
        start = hit + separator.size();
    }
    pieces->add(engine::String::create(text.substr(start)));
    return pieces;
}

// Returns 0 when no character is outside 0-9, empty text included, and -1 otherwise, so the result
// must not be tested as a bool.
int CStringUtil::is_digit(const std::string& text) {
    for (char c : text)
        if (c < '0' || c > '9') return -1;
    return 0;
}

std::string CStringUtil::getFileName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string CStringUtil::getNumberFullStr(int n) {
    // Written after a sign in one buffer: inserting "+" in front of the digits is read by GCC 12
    // at -O3 as an overlapping copy.
    char text[16] = {'+'};
    // to_chars writes its own minus but no terminator, hence the explicit end. 5 gives "+5", 0
    // gives "+0", and for -5 the copy starts past the plus.
    char* end = std::to_chars(text + 1, std::end(text), n).ptr;
    return std::string(n >= 0 ? text : text + 1, end);
}

std::string CStringUtil::getChineseNumber(int n) {
    static const char* const kDigitWords[] = {"tqd_213", "tqd_214", "tqd_215", "tqd_216", "tqd_217",
                                              "tqd_218", "tqd_219", "tqd_220", "tqd_221", "tqd_222"};
    // The range check guards the index; numbers outside 0-9 share one fallback text.
    return text(n >= 0 && n <= 9 ? kDigitWords[n] : "tqd_223");
}

std::string CStringUtil::WStrToUTF8(const std::wstring& text) {
    std::string out;
    WStrToUTF8(text, out);
    return out;
}

// Appends to out without clearing it. Each wchar_t is taken as a whole code point.
void CStringUtil::WStrToUTF8(const std::wstring& text, std::string& out) {
    out.reserve(out.size() + text.size());
    for (wchar_t c : text) {
        const auto cp = static_cast<std::uint32_t>(c);
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            out += '?';  // encoding a lone surrogate would make the whole text invalid UTF-8
        } else if (cp <= 0xFFFF) {
            // Three bytes carry 4, 6 and 6 bits: 0x4E2D becomes E4 B8 AD.
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp <= 0x10FFFF) {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += '?';
        }
    }
}

void CStringUtil::createTextureNameVector(std::vector<std::string>& list, const std::string& prefix, int first,
                                          int count) {
    list.clear();
    // With first 3 and count 2 the names end in 3.png and 4.png; a count of zero or less leaves
    // the list empty.
    for (int i = 0; i < count; ++i) list.push_back(prefix + std::to_string(first + i) + ".png");
}

void CStringUtil::setFilterWords(const engine::Array* words) {
    std::vector<std::string>& table = filterWords();
    // Clearing comes before the null check, so a null array empties the filter.
    table.clear();
    if (!words) return;
    for (const engine::Object* item : *words) {
        // An empty word would be found in every text and block every name and message.
        const auto* word = engine::as<engine::String>(item);
        if (word && !word->getString().empty()) table.push_back(word->getString());
    }
}

bool CStringUtil::isContainFilterWord(const std::string& text) {
    for (const std::string& word : filterWords())
        if (text.find(word) != std::string::npos) return true;
    return false;
}

// Each hit becomes a single star whatever its length, and later words search the text already
// starred by earlier ones. With words "ab" and "c", "xabcab" turns into "x*c*" and then "x***".
std::string CStringUtil::getFilteredStr(const std::string& text) {
    std::string result = text;
    std::string next;
    // Each word's hits are starred into a new text, left to right, the search going on after
    // each star (an in-place replace is read by GCC 12 at -O3 as an overlapping copy).
    for (const std::string& word : filterWords()) {
        std::size_t hit = word.empty() ? std::string::npos : result.find(word);
        if (hit == std::string::npos) continue;
        next.clear();
        std::size_t from = 0;
        for (; hit != std::string::npos; hit = result.find(word, from)) {
            next.append(result, from, hit - from);
            next += '*';
            from = hit + word.size();
        }
        next.append(result, from, std::string::npos);
        // The swap makes the starred text the input for the next word and keeps the old buffer for
        // reuse.
        result.swap(next);
    }
    return result;
}

std::string CStringUtil::makeTimeLeftString(int seconds) {
    const int s = seconds > 0 ? seconds : 0;
    // Hours are not wrapped into days: 3661 gives "01:01:01" and 360000 gives "100:00:00".
    return twoDigits(s / 3600) + ":" + twoDigits(s % 3600 / 60) + ":" + twoDigits(s % 60);
}

std::string CStringUtil::makeTimeLeftStringLessThanHour(int seconds) {
    const int s = seconds > 0 ? seconds : 0;
    // Minutes are not wrapped at 60, so 3600 gives "60:00".
    return twoDigits(s / 60) + ":" + twoDigits(s % 60);
}

std::string CStringUtil::makeSimpleTimeLeftString(int seconds) {
    const int s = seconds > 0 ? seconds : 0;
    const int hours = s / 3600;
    // Below two hours the whole time is shown in minutes: 7199 s is 119 minutes, not 59.
    if (hours < 2) return std::to_string(s / 60) + text("tqd_228");
    // Exactly 24 hours still reads as hours; days start at 25, so 90000 s shows 1 day and 1 hour.
    if (hours < 25) return std::to_string(hours) + text("tqd_225");
    const int days = s / 86400;
    std::string result = std::to_string(days) + text("tqd_224");
    // A whole number of days drops the hour part: 172800 s shows just 2 days.
    if (const int rest = hours - 24 * days; rest > 0) result += std::to_string(rest) + text("tqd_225");
    return result;
}

std::string CStringUtil::makeTimeLeftStringWithDay(int seconds) {
    const int s = seconds > 0 ? seconds : 0;
    const int inDay = s % 86400;
    // All four parts appear even when zero, without padding. Taking s % 60 rather than inDay % 60
    // is equivalent because a day is a whole number of minutes.
    return std::to_string(s / 86400) + text("tqd_224") + std::to_string(inDay / 3600) + text("tqd_225") +
           std::to_string(inDay % 3600 / 60) + text("tqd_226") + std::to_string(s % 60) + text("tqd_227");
}
