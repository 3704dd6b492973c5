#pragma once

#include <string>

#include "data/BasicInfo.h"

/// One partner interaction ("qinmihudong", keyed by its name text).
class SysQinMiHuDongInfo : public BasicInfo {
public:
    RECORD_CREATE_FUNC(SysQinMiHuDongInfo)

    /// Fills the row from one object of the "qinmihudong" table; a missing key reads -1, "", 0 or null.
    void loadFromJson(const JsonNode& node) override;

    /// Interaction id.
    [[nodiscard]] int getId() const { return m_id; }
    /// Interaction type.
    [[nodiscard]] int getType() const { return m_type; }
    /// Name (the table key).
    [[nodiscard]] const std::string& getName() const { return m_name; }
    /// Resource type of the cost.
    [[nodiscard]] int getMoneyType() const { return m_moneyType; }
    /// Cost.
    [[nodiscard]] int getCost() const { return m_cost; }
    /// Luck gained.
    [[nodiscard]] int getAddLuckValue() const { return m_addLuckValue; }
    /// Experience ratio.
    [[nodiscard]] int getExpRatio() const { return m_getExpRatio; }
    /// Coin ratio.
    [[nodiscard]] int getYinRatio() const { return m_getYinRatio; }
    /// Token ratio.
    [[nodiscard]] int getXinshiRatio() const { return m_getXinshiRatio; }
    /// Description (read as an integer).
    [[nodiscard]] int getDescription() const { return m_description; }
    /// VIP level required.
    [[nodiscard]] int getVipLevel() const { return m_vipLevel; }
    /// Fixed experience gain.
    [[nodiscard]] int getExpGuding() const { return m_expGuding; }
    /// Fixed coin gain.
    [[nodiscard]] int getYinGuding() const { return m_yinGuding; }
    /// Fixed token gain.
    [[nodiscard]] int getShiGuding() const { return m_shiGuding; }

private:
    int m_id = 0;
    int m_type = 0;
    std::string m_name;
    int m_moneyType = 0;
    int m_cost = 0;
    int m_addLuckValue = 0;
    int m_getExpRatio = 0;
    int m_getYinRatio = 0;
    int m_getXinshiRatio = 0;
    int m_description = 0;
    int m_vipLevel = 0;
    int m_expGuding = 0;
    int m_yinGuding = 0;
    int m_shiGuding = 0;
};
