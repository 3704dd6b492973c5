#pragma once

#include "data/BasicInfo.h"

/// One step of a rising price ladder ("tiliprice", "neiliprice", "duiqianprice", each kept in
/// file order).
class SysPriceCalInfo : public BasicInfo {
public:
    RECORD_CREATE_FUNC(SysPriceCalInfo)

    /// Fills the row from one object of the "tiliprice" table; a missing key reads -1, "", 0 or null.
    void loadFromJson(const JsonNode& node) override;

    /// Row id.
    [[nodiscard]] int getId() const { return m_id; }
    /// First purchase ordinal of the step.
    [[nodiscard]] int getStart() const { return m_start; }
    /// Last purchase ordinal of the step (included).
    [[nodiscard]] int getEnd() const { return m_end; }
    /// Price of a purchase whose ordinal lies in the step.
    [[nodiscard]] int getPrice() const { return m_price; }

private:
    int m_id = 0;
    int m_start = 0;
    int m_end = 0;
    int m_price = 0;
};
