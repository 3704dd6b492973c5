#pragma once

#include "data/BasicInfo.h"

/// Card experience of one card level ("cardexp", keyed by level).
class SysCardExp : public BasicInfo {
public:
    RECORD_CREATE_FUNC(SysCardExp)

    /// Fills the row from one object of the "cardexp" table; a missing key reads -1, "", 0 or null.
    void loadFromJson(const JsonNode& node) override;

    /// Card level (the table key).
    [[nodiscard]] int getLevel() const { return m_level; }
    /// Experience from this level to the next.
    [[nodiscard]] int getNextneedexp() const { return m_nextneedexp; }
    /// Total experience at which this level starts.
    [[nodiscard]] int getBaseexp() const { return m_baseexp; }

private:
    int m_level = 0;
    int m_nextneedexp = 0;
    int m_baseexp = 0;
};
