#pragma once

#include <rapidjson/document.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace standin {

/// The parameter array of one request, read by position. Every read checks the element's kind:
/// a missing element or one of another kind reads as nothing, never as a guess.
class Params {
public:
    /// Parses `json`; anything but an array gives an empty parameter list.
    explicit Params(std::string_view json);

    [[nodiscard]] std::size_t size() const;
    /// The text at `index` when it is a JSON string.
    [[nodiscard]] std::optional<std::string> text(std::size_t index) const;
    /// The number at `index` when it is an integer within int's range.
    [[nodiscard]] std::optional<int> integer(std::size_t index) const;
    /// The value at `index` when it is a JSON boolean.
    [[nodiscard]] std::optional<bool> flag(std::size_t index) const;
    /// The integers of the JSON array at `index` when every element is an int and there are at
    /// most `limit` of them.
    [[nodiscard]] std::optional<std::vector<int>> integers(std::size_t index, std::size_t limit) const;

private:
    [[nodiscard]] const rapidjson::Value* at(std::size_t index) const;

    rapidjson::Document m_doc;
};

}  // namespace standin
