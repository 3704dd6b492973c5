#pragma once

// The game's text table as the art generator reads it: captions are text ids, drawn in the
// table's language so that a translated table gives translated placeholder art.

#include <map>
#include <string>

namespace artgen {

class TextTable {
public:
    /// Reads the `text` elements of a language file by their `tid`; false (printed) when the
    /// file cannot be read or is not well-formed.
    bool load(const std::string& path);
    /// Adds or replaces one text (tests build small tables by hand).
    void set(const std::string& id, const std::string& text) { m_texts[id] = text; }
    /// The text of `id`; null when the table has none.
    [[nodiscard]] const std::string* find(const std::string& id) const;

private:
    std::map<std::string, std::string> m_texts;
};

}  // namespace artgen
