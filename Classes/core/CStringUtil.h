#pragma once

#include <string>
#include <vector>

#include "engine/base/Array.h"

/// Text helpers shared by the whole game. Texts are UTF-8 byte strings; unit words of the
/// countdowns come from the text table, so they follow the loaded language.
class CStringUtil {
public:
    /// Decimal text of `n`.
    static std::string int2String(int n);
    /// The integer at the start of `text` as a stream reads it (leading blanks and one sign
    /// allowed); 0 when there is none, the int limit when it does not fit.
    static int string2int(const std::string& text);

    /// The pieces of `text` between occurrences of `separator`, in order, empty pieces kept,
    /// as an autoreleased array of boxed strings. An empty text gives one empty piece; an
    /// empty separator gives the whole text as one piece.
    static engine::Array* split(const std::string& text, const std::string& separator);

    /// 0 when every byte is a digit 0-9 (also for an empty text), -1 otherwise.
    static int is_digit(const std::string& text);
    /// True for a text of length 0.
    static bool isEmptyStr(const std::string& text) { return text.empty(); }
    /// The text as it may be sent to the chat server (currently unchanged).
    static std::string escapeErrorChar(const std::string& text) { return text; }
    /// The part after the last "/", the whole text when there is none.
    static std::string getFileName(const std::string& path);
    /// `n` with its sign always shown: "+0", "+12", "-3".
    static std::string getNumberFullStr(int n);
    /// The numeral word of 0-9 from the text table; one shared word for any other number.
    static std::string getChineseNumber(int n);

    /// UTF-8 of a text of code points; a value that is no Unicode scalar (above 0x10FFFF, or a
    /// UTF-16 surrogate) becomes "?".
    static std::string WStrToUTF8(const std::wstring& text);
    /// Appends the UTF-8 of `text` to `out`.
    static void WStrToUTF8(const std::wstring& text, std::string& out);

    /// Replaces `list` by prefix + (first + i) + ".png" for i = 0 .. count - 1.
    static void createTextureNameVector(std::vector<std::string>& list, const std::string& prefix, int first,
                                        int count);

    /// Sets the words of the word filter from an array of boxed strings, in order (the
    /// "wordfilter" table); other elements and empty words are skipped. Null clears it.
    static void setFilterWords(const engine::Array* words);
    /// True when any filter word occurs in `text` (byte substring, case-sensitive).
    static bool isContainFilterWord(const std::string& text);
    /// `text` with every occurrence of every filter word, taken in table order, replaced by
    /// one "*".
    static std::string getFilteredStr(const std::string& text);

    /// Countdowns of `seconds` (negative counts as 0). "hh:mm:ss"; hours keep every digit
    /// from 100 on.
    static std::string makeTimeLeftString(int seconds);
    /// "mm:ss"; minutes keep every digit from 100 on.
    static std::string makeTimeLeftStringLessThanHour(int seconds);
    /// The coarse form: minutes below 2 hours, hours below 25 hours, else days and the
    /// remaining hours (left out when 0).
    static std::string makeSimpleTimeLeftString(int seconds);
    /// Days, hours, minutes and seconds, every part shown, numbers without leading zeros.
    static std::string makeTimeLeftStringWithDay(int seconds);
};
