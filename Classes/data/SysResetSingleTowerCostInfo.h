#pragma once

#include "data/BasicInfo.h"

/// The cost of one single-tower reset ("resetsingletowercost", keyed by count).
class SysResetSingleTowerCostInfo : public BasicInfo {
public:
    RECORD_CREATE_FUNC(SysResetSingleTowerCostInfo)

    /// Fills the row from one object of the "resetsingletowercost" table; a missing key reads -1, "", 0 or null.
    void loadFromJson(const JsonNode& node) override;

    /// Row id.
    [[nodiscard]] int getId() const { return m_id; }
    /// Ordinal of the reset in the day (the table key).
    [[nodiscard]] int getCount() const { return m_count; }
    /// Cost.
    [[nodiscard]] int getCost() const { return m_cost; }

private:
    int m_id = 0;
    int m_count = 0;
    int m_cost = 0;
};
