#pragma once

#include "data/BasicInfo.h"

/// Advancement pills of one card rarity ("jinjiedan", keyed by id).
class SysJinJieDanInfo : public BasicInfo {
public:
    RECORD_CREATE_FUNC(SysJinJieDanInfo)

    /// Fills the row from one object of the "jinjiedan" table; a missing key reads -1, "", 0 or null.
    void loadFromJson(const JsonNode& node) override;

    /// Card rarity (the table key).
    [[nodiscard]] int getId() const { return m_id; }
    /// Advancement pills that stand in for one missing copy in a rebirth.
    [[nodiscard]] int getNum() const { return m_num; }

private:
    int m_id = 0;
    int m_num = 0;
};
