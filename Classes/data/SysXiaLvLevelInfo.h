#pragma once

#include <string>

#include "data/BasicInfo.h"

/// One partner level ("xialvlevel", keyed by level).
class SysXiaLvLevelInfo : public BasicInfo {
public:
    RECORD_CREATE_FUNC(SysXiaLvLevelInfo)

    /// Fills the row from one object of the "xialvlevel" table; a missing key reads -1, "", 0 or null.
    void loadFromJson(const JsonNode& node) override;

    /// Partner level (the table key).
    [[nodiscard]] int getLevel() const { return m_level; }
    /// Name.
    [[nodiscard]] const std::string& getName() const { return m_name; }
    /// Luck needed for the level.
    [[nodiscard]] int getLuckValue() const { return m_luckValue; }
    /// Bonus of the level.
    [[nodiscard]] int getAddition() const { return m_addition; }
    /// Luck gained by a successful dig.
    [[nodiscard]] int getDigSuccessAddLuckValue() const { return m_digSuccessAddLuckValue; }
    /// Luck lost by a failed dig.
    [[nodiscard]] int getDigFailReduceLuckValue() const { return m_digFailReduceLuckValue; }

private:
    int m_level = 0;
    std::string m_name;
    int m_luckValue = 0;
    int m_addition = 0;
    int m_digSuccessAddLuckValue = 0;
    int m_digFailReduceLuckValue = 0;
};
