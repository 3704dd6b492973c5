#pragma once

#include <string>

/// Faction codes of the heroes.
class GroupDefine {
public:
    static constexpr int SANREN = 0;  // free heroes
    static constexpr int WEI = 1;
    static constexpr int SHU = 2;
    static constexpr int WU = 3;

    /// The faction badge's picture name: "wei", "shu", "wu", and "qun" for any other value.
    [[nodiscard]] static std::string getGroupText(int group);
};
