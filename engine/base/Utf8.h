#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// UTF-8 text measured in characters (code points) rather than bytes. A byte that does not
/// continue a character (anything but 10xxxxxx) starts one, so malformed text still counts
/// each stray byte once and is never split inside a sequence.
namespace utf8 {

/// Number of characters.
[[nodiscard]] std::size_t length(std::string_view text);
/// The first `count` characters (the whole text when it has fewer).
[[nodiscard]] std::string prefix(std::string_view text, std::size_t count);
/// Byte length of the last character (0 for empty text).
[[nodiscard]] std::size_t lastCharBytes(std::string_view text);

}  // namespace utf8

}  // namespace engine
