#pragma once

#include <string>

#include "data/BasicInfo.h"

/// One wedding-ring level ("hunjielevel", keyed by ring level).
class SysHunJieLevelInfo : public BasicInfo {
public:
    RECORD_CREATE_FUNC(SysHunJieLevelInfo)

    /// Fills the row from one object of the "hunjielevel" table; a missing key reads -1, "", 0 or null.
    void loadFromJson(const JsonNode& node) override;

    /// Ring level (the table key).
    [[nodiscard]] int getHunjielevel() const { return m_hunjielevel; }
    /// Name.
    [[nodiscard]] const std::string& getName() const { return m_name; }
    /// Quality.
    [[nodiscard]] int getPinzhi() const { return m_pinzhi; }
    /// Stage.
    [[nodiscard]] int getJieshu() const { return m_jieshu; }
    /// Description.
    [[nodiscard]] const std::string& getDec() const { return m_dec; }
    /// Time.
    [[nodiscard]] int getTime() const { return m_time; }
    /// Tokens the level costs.
    [[nodiscard]] int getCostXinshi() const { return m_costXinshi; }
    /// Coins the level costs.
    [[nodiscard]] int getCostYinliang() const { return m_costYinliang; }
    /// Attack bonus.
    [[nodiscard]] int getGongji() const { return m_gongji; }
    /// Defence bonus.
    [[nodiscard]] int getFangyu() const { return m_fangyu; }
    /// Level.
    [[nodiscard]] int getLevel() const { return m_level; }

private:
    int m_hunjielevel = 0;
    std::string m_name;
    int m_pinzhi = 0;
    int m_jieshu = 0;
    std::string m_dec;
    int m_time = 0;
    int m_costXinshi = 0;
    int m_costYinliang = 0;
    int m_gongji = 0;
    int m_fangyu = 0;
    int m_level = 0;
};
