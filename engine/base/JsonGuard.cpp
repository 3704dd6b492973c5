#include "engine/base/JsonGuard.h"

#include <cstring>

namespace engine::json {

namespace {

constexpr std::size_t kRunawayDigits = 10;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

/// Significant digits from `at` (leading zeros skipped) up to the end of the digit run.
std::size_t significantDigits(const char* text, std::size_t length, std::size_t at) {
    while (at < length && text[at] == '0') ++at;
    std::size_t digits = 0;
    while (at < length && isDigit(text[at])) ++at, ++digits;
    return digits;
}

/// "<digit>e-" or "<digit>E-" before a long digit run: maybe such a number, maybe text in a string.
bool looksRunaway(const char* text, std::size_t length, std::size_t minus) {
    return minus >= 2 && (text[minus - 1] == 'e' || text[minus - 1] == 'E') && isDigit(text[minus - 2]) &&
           significantDigits(text, length, minus + 1) >= kRunawayDigits;
}

/// The exact answer: walks the tokens, skipping strings and their escapes.
bool scanTokens(const char* text, std::size_t length) {
    std::size_t i = 0;
    while (i < length) {
        const char c = text[i];
        if (c == '"') {
            for (++i; i < length && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
            ++i;
            continue;
        }
        if (c != '-' && !isDigit(c)) {
            ++i;
            continue;
        }
        // A number: sign, digits, fraction, exponent.
        if (c == '-') ++i;
        while (i < length && isDigit(text[i])) ++i;
        if (i < length && text[i] == '.')
            for (++i; i < length && isDigit(text[i]); ++i) {
            }
        if (i < length && (text[i] == 'e' || text[i] == 'E')) {
            ++i;
            const bool negative = i < length && text[i] == '-';
            if (i < length && (text[i] == '-' || text[i] == '+')) ++i;
            if (negative && significantDigits(text, length, i) >= kRunawayDigits) return true;
            while (i < length && isDigit(text[i])) ++i;
        }
    }
    return false;
}

}  // namespace

bool hasRunawayExponent(const char* text, std::size_t length) {
    if (!text) return false;
    const char* at = text;
    const char* end = text + length;
    while (at < end) {
        const void* found = std::memchr(at, '-', static_cast<std::size_t>(end - at));
        if (!found) return false;
        const auto minus = static_cast<std::size_t>(static_cast<const char*>(found) - text);
        if (looksRunaway(text, length, minus)) return scanTokens(text, length);
        at = text + minus + 1;
    }
    return false;
}

}  // namespace engine::json
