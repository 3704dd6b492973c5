#pragma once

#include <string>

/// The resource-type codes that name everything a player can own, pay or receive, with their
/// display name, icon frame and icon sheet. Card codes: 5 hero, 6 weapon, 7 armour, 8 horse,
/// 9 book, 10 book fragment; their names come from the card's row.
class ResourceType {
public:
    /// Display name of a code (from the text table); "" for card codes and unknown codes.
    [[nodiscard]] static std::string getResName(int code);
    /// Sprite-frame name of the code's icon; "" when it has none.
    [[nodiscard]] static std::string getResTextureName(int code);
    /// Sprite sheet holding the icon; "" when it has none.
    [[nodiscard]] static std::string getResTextureFileName(int code);
};
