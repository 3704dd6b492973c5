#pragma once

#include <array>

/// Constants of the character-creation screen: the nine portraits offered per gender and how
/// the carousel draws a portrait by its distance from the selected one (0 to 4).
class LoginDefines {
public:
    LoginDefines() = delete;

    static constexpr int pnglen = 9;
    static constexpr std::array<int, pnglen> malepngs{1043, 1012, 1191, 1155, 1028, 1023, 1066, 1267, 1234};
    static constexpr std::array<int, pnglen> femalepngs{1113, 1070, 1154, 1236, 1003, 1260, 1283, 1190, 1166};
    static constexpr std::array<float, 5> pngscales{1.0f, 0.8f, 0.6f, 0.1f, 0.1f};
    static constexpr std::array<float, 5> pngalphas{1.0f, 0.7f, 0.4f, 0.1f, 0.1f};
};
