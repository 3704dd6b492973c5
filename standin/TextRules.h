#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// Checks the servers apply to texts a client sends before they store or log them.
namespace standin::text_rules {

/// Valid UTF-8 of 1 to `maxBytes` bytes with no control character.
[[nodiscard]] bool isCleanText(std::string_view text, std::size_t maxBytes);

/// 32 lowercase hexadecimal digits, the form the client sends passwords in.
[[nodiscard]] bool isMd5Digest(std::string_view text);

/// Made only of the digits 0 to 9 (and not empty).
[[nodiscard]] bool isAllDigits(std::string_view text);

/// `text` cut to `maxBytes` with every byte outside printable ASCII shown as '?': safe to log.
[[nodiscard]] std::string loggable(std::string_view text, std::size_t maxBytes = 48);

}  // namespace standin::text_rules
