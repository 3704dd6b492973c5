#pragma once

#include <string>

#include "data/BasicInfo.h"

/// A daily action that earns activity points ("dailyaction", keyed by type).
class SysDailyAction : public BasicInfo {
public:
    RECORD_CREATE_FUNC(SysDailyAction)

    /// Fills the row from one object of the "dailyaction" table; a missing key reads -1, "", 0 or null.
    void loadFromJson(const JsonNode& node) override;

    /// Row id.
    [[nodiscard]] int getId() const { return m_id; }
    /// The action's kind (the table key; the player's daily counters use it).
    [[nodiscard]] int getType() const { return m_type; }
    /// Description.
    [[nodiscard]] const std::string& getDes() const { return m_des; }
    /// Times per day that count.
    [[nodiscard]] int getExecCountLimit() const { return m_execCountLimit; }
    /// Player level needed.
    [[nodiscard]] int getLevelLimit() const { return m_levelLimit; }
    /// Activity points per time.
    [[nodiscard]] int getPoint() const { return m_point; }

private:
    int m_id = 0;
    int m_type = 0;
    std::string m_des;
    int m_execCountLimit = 0;
    int m_levelLimit = 0;
    int m_point = 0;
};
