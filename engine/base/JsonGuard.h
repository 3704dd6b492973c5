#pragma once

#include <cstddef>
#include <string_view>

namespace engine::json {

/// True when the text holds a number whose negative exponent has ten or more significant
/// digits ("1.5e-2147483640"). RapidJSON 1.1 adds such an exponent to the fraction's and the
/// int sum overflows, after which it indexes its power table far out of bounds; every parse of
/// outside text asks this first and refuses the text. Digits inside strings do not count.
/// Costs one memchr pass over texts without such a number.
[[nodiscard]] bool hasRunawayExponent(const char* text, std::size_t length);
[[nodiscard]] inline bool hasRunawayExponent(std::string_view text) {
    return hasRunawayExponent(text.data(), text.size());
}

}  // namespace engine::json
