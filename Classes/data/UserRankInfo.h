#pragma once

#include <array>
#include <string>

#include "data/BasicInfo.h"

/// A player's ranking record: ints at elements 0 to 10 and 12 to 16, texts at 11 and 17. Ints
/// 9 and 10 are the two power values behind that player's attack power.
class UserRankInfo : public BasicInfo {
public:
    RECORD_CREATE_FUNC(UserRankInfo)

    /// Fills the record; no array changes nothing, and a missing or wrong-typed element keeps
    /// its field.
    void loadFromPack(const engine::Object* data);
    /// The int at an element (0 to 10, 12 to 16); 0 for any other element.
    [[nodiscard]] int getInt(int element) const;
    /// The text at element 11 or 17; "" for any other element.
    [[nodiscard]] const std::string& getText(int element) const;
    /// The two power values added together.
    [[nodiscard]] long long getPowerSum() const { return static_cast<long long>(getInt(9)) + getInt(10); }

private:
    std::array<int, 17> m_ints{};  // by element; 11 unused
    std::string m_text11;
    std::string m_text17;
};
