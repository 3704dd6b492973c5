#pragma once

#include <string>

#include "data/BasicInfo.h"

/// An arena-points exchange offer ("arenaexchangereward", keyed by id).
class SysArenaExchangeRewardInfo : public BasicInfo {
public:
    RECORD_CREATE_FUNC(SysArenaExchangeRewardInfo)

    /// Fills the row from one object of the "arenaexchangereward" table; a missing key reads -1, "", 0 or null.
    void loadFromJson(const JsonNode& node) override;

    /// Offer id (the table key).
    [[nodiscard]] int getId() const { return m_id; }
    /// Name.
    [[nodiscard]] const std::string& getName() const { return m_name; }
    /// Description.
    [[nodiscard]] const std::string& getDec() const { return m_dec; }
    /// Arena points (resource type 33) it costs.
    [[nodiscard]] int getCost() const { return m_cost; }
    /// Resource type of the reward.
    [[nodiscard]] int getType() const { return m_type; }
    /// Referenced id of the reward.
    [[nodiscard]] int getRewardId() const { return m_rewardId; }
    /// Icon id.
    [[nodiscard]] const std::string& getIconId() const { return m_iconId; }
    /// Special type.
    [[nodiscard]] int getSpecialType() const { return m_specialType; }
    /// Amount.
    [[nodiscard]] int getNum() const { return m_num; }

private:
    int m_id = 0;
    std::string m_name;
    std::string m_dec;
    int m_cost = 0;
    int m_type = 0;
    int m_rewardId = 0;
    std::string m_iconId;
    int m_specialType = 0;
    int m_num = 0;
};
