#pragma once

#include <string>

/// Tag names of the rich-text markup.
class HtmlTagType {
public:
    inline static const std::string Tag_Herf = "herf";
    inline static const std::string Tag_UnderLine = "underline";
    inline static const std::string Tag_bold = "bold";
};
