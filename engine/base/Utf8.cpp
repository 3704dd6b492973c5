/*
 * Measures and cuts UTF-8 by telling start bytes from continuation bytes, without decoding or
 * validating sequences.
 */
#include "engine/base/Utf8.h"

namespace engine::utf8 {

namespace {
bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

std::size_t length(std::string_view text) {
    std::size_t count = 0;
    for (char c : text)
        if (!isContinuation(c)) ++count;
    return count;
}

std::string prefix(std::string_view text, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isContinuation(text[i])) continue;
        // This start byte belongs to the first character left out: for "aéb" and 2 it is byte 3,
        // so both bytes of é are kept.
        if (seen == count) return std::string(text.substr(0, i));
        ++seen;
    }
    return std::string(text);
}

std::size_t lastCharBytes(std::string_view text) {
    if (text.empty()) return 0;
    std::size_t start = text.size() - 1;
    while (start > 0 && isContinuation(text[start])) --start;
    return text.size() - start;
}

}  // namespace engine::utf8
