#pragma once

#include <array>

#include "data/BasicInfo.h"

/// The player's 19 numeric resource counters, each held for one resource-type code.
class UserResData : public BasicInfo {
public:
    static constexpr int COUNT = 19;

    RECORD_CREATE_FUNC(UserResData)

    /// Fills positions 0 to 18 from elements 0 to 18; no array changes nothing, and a missing
    /// or non-int element keeps its counter.
    void loadFromServerData(const engine::Object* data);

    /// The position that holds a resource-type code; -1 for codes without one (11, 12, 33...).
    [[nodiscard]] static int positionOf(int type);
    /// The counter of a code; 0 for codes without a position.
    [[nodiscard]] int getResValue(int type) const;
    /// Writes the counter of a code; codes without a position are ignored.
    void setResValue(int type, int value);
    /// The counter at a position 0 to 18; 0 outside.
    [[nodiscard]] int valueAt(int position) const;

private:
    std::array<int, COUNT> m_values{};
};
