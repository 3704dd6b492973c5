#pragma once

#include <string>

/// Frame names of the digit images that big numbers (fight damage, rounds) are drawn with.
class ArtNumUtils {
public:
    static constexpr const char* RED_NUM = "rednum";
    static constexpr const char* YELLOW_NUM = "yellownum";
    static constexpr const char* GRAY_NUM = "graynum";
    static constexpr const char* CHS_NUM = "chs";

    /// The frame of one character: a digit d gives prefix_d.png, "/" prefix_slash.png, "~"
    /// prefixs_minus.png; any other character an empty name.
    [[nodiscard]] static std::string getArtNumImgUrl(const std::string& prefix, char character);
    /// The round word (text "tqd_243") gives prefix_huihe.png; otherwise the frame of the last
    /// character of the text that is a digit, "/" or "~" (empty when there is none).
    [[nodiscard]] static std::string getArtNumImgUrl(const std::string& prefix, const std::string& text);
};
