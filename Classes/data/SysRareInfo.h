#pragma once

#include "data/BasicInfo.h"

/// What a card rarity costs and yields ("rarelv", keyed by rarity).
class SysRareInfo : public BasicInfo {
public:
    RECORD_CREATE_FUNC(SysRareInfo)

    /// Fills the row from one object of the "rarelv" table; a missing key reads -1, "", 0 or null.
    void loadFromJson(const JsonNode& node) override;

    /// Rarity in stars (the table key).
    [[nodiscard]] int getRarelevel() const { return m_rarelevel; }
    /// Coins per material card of this rarity in an upgrade.
    [[nodiscard]] int getCostYin() const { return m_costYin; }
    /// Least experience a material card of this rarity gives.
    [[nodiscard]] int getMinExp() const { return m_minExp; }
    /// Most experience a material card of this rarity gives.
    [[nodiscard]] int getMaxExp() const { return m_maxExp; }
    /// Coins a card of this rarity sells for.
    [[nodiscard]] int getPrice() const { return m_price; }

private:
    int m_rarelevel = 0;
    int m_costYin = 0;
    int m_minExp = 0;
    int m_maxExp = 0;
    int m_price = 0;
};
