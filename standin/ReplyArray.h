#pragma once

#include <rapidjson/document.h>

#include <string>
#include <string_view>

namespace standin {

/// A JSON array built element by element for a reply's data.
class ReplyArray {
public:
    ReplyArray();

    ReplyArray& add(int value);
    ReplyArray& add(std::string_view text);
    /// Appends a JSON boolean (a separate name: a text literal would convert to bool).
    ReplyArray& addFlag(bool value);
    /// Appends a copy of `inner` as one element.
    ReplyArray& add(const ReplyArray& inner);
    /// Appends the JSON text `json` as one element (null when it is not JSON).
    ReplyArray& addJson(std::string_view json);

    /// The array as compact JSON text.
    [[nodiscard]] std::string text() const;

private:
    rapidjson::Document m_doc;
};

}  // namespace standin
