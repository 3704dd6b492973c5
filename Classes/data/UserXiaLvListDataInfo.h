#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "data/BasicInfo.h"

/// A partner pair of the partner list: 18 elements, the ints 0 to 6, 8 to 10 and 12 to 15
/// (0 and 1 the two players' ids) and the texts 7, 11, 16 and 17 (the two names and the two
/// custom portraits).
class UserXiaLvListDataInfo : public BasicInfo {
public:
    /// Number of elements of a pair.
    static constexpr std::size_t ELEMENT_COUNT = 18;

    RECORD_CREATE_FUNC(UserXiaLvListDataInfo)

    /// Fills the 18 elements; no array leaves the record as it was, and an element of the
    /// wrong kind keeps its field.
    void loadFromPack(const engine::Object* data);
    /// One of the two players' ids at random: the second when int(9 r) > 4 for r uniform in
    /// [0, 1) from the 48-bit generator (4 chances in 9), else the first.
    [[nodiscard]] int getRandomUID4QiangXinShi() const;

    /// The int of element i (0 for a text element or an index past the pair).
    [[nodiscard]] int getInt(std::size_t i) const;
    /// Sets the int of element i; a text element or an index past the pair is left alone.
    void setInt(std::size_t i, int value);
    /// The text of element i ("" for an int element or an index past the pair).
    [[nodiscard]] const std::string& getText(std::size_t i) const;

    [[nodiscard]] int getFirstPlayerId() const { return getInt(0); }
    [[nodiscard]] int getSecondPlayerId() const { return getInt(1); }

private:
    std::array<int, ELEMENT_COUNT> m_ints{};
    std::array<std::string, ELEMENT_COUNT> m_texts;
};
