/*
 * Checks texts byte by byte without changing them, and makes a printable form for the log. The
 * functions keep no state and do not depend on the locale.
 */
#include "standin/TextRules.h"

#include <algorithm>

namespace standin::text_rules {

bool isCleanText(std::string_view text, std::size_t maxBytes) {
    if (text.empty() || text.size() > maxBytes) return false;
    std::size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            if (lead < 0x20 || lead == 0x7f) return false;
            ++i;
            continue;
        }
        // The lead byte tells how many bytes follow and gives the top bits of the code: C3 A9
        // starts with 3, and (3 << 6) | 0x29 is 0xe9.
        std::size_t extra = 0;
        char32_t code = 0;
        if ((lead & 0xe0) == 0xc0) {
            extra = 1;
            code = lead & 0x1f;
        } else if ((lead & 0xf0) == 0xe0) {
            extra = 2;
            code = lead & 0x0f;
        } else if ((lead & 0xf8) == 0xf0) {
            extra = 3;
            code = lead & 0x07;
        } else {
            return false;
        }
        // The last byte needed is at i + extra: a three-byte lead at index 4 of a 6-byte text
        // needs index 6 and is refused.
        if (i + extra >= text.size()) return false;  // cut short
        for (std::size_t k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xc0) != 0x80) return false;
            code = (code << 6) | (next & 0x3f);
        }
        // The smallest code allowed for each number of extra bytes. C0 AF decodes to 0x2f, below
        // 0x80, and is refused as an overlong form; surrogates and codes past the end of Unicode
        // fail the same test.
        static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        if (code < kSmallest[extra] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return false;
        if (code >= 0x80 && code < 0xa0) return false;  // C1 controls
        i += extra + 1;
    }
    return true;
}

bool isMd5Digest(std::string_view text) {
    return text.size() == 32 && std::all_of(text.begin(), text.end(),
                                            [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool isAllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string loggable(std::string_view text, std::size_t maxBytes) {
    std::string out;
    out.reserve(std::min(text.size(), maxBytes) + 3);
    for (std::size_t i = 0; i < text.size() && i < maxBytes; ++i) {
        char c = text[i];
        // Works by bytes, not letters, so a two-byte letter shows as two question marks.
        out.push_back(c >= 0x20 && c < 0x7f ? c : '?');
    }
    if (text.size() > maxBytes) out += "...";
    return out;
}

}  // namespace standin::text_rules
