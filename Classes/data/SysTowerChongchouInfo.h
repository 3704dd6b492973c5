#pragma once

#include "data/BasicInfo.h"

/// The price of one tower redraw ("chongchou", keyed by id).
class SysTowerChongchouInfo : public BasicInfo {
public:
    RECORD_CREATE_FUNC(SysTowerChongchouInfo)

    /// Fills the row from one object of the "chongchou" table; a missing key reads -1, "", 0 or null.
    void loadFromJson(const JsonNode& node) override;

    /// Row id (the table key).
    [[nodiscard]] int getId() const { return m_id; }
    /// Redraw ordinal.
    [[nodiscard]] int getRedrawcount() const { return m_redrawcount; }
    /// Resource type of the price.
    [[nodiscard]] int getPricetype() const { return m_pricetype; }
    /// Price.
    [[nodiscard]] int getValue() const { return m_value; }

private:
    int m_id = 0;
    int m_redrawcount = 0;
    int m_pricetype = 0;
    int m_value = 0;
};
