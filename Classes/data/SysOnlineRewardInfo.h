#pragma once

#include <string>

#include "data/BasicInfo.h"

/// One online-time reward ("onlinereward", keyed by id).
class SysOnlineRewardInfo : public BasicInfo {
public:
    RECORD_CREATE_FUNC(SysOnlineRewardInfo)

    /// Fills the row from one object of the "onlinereward" table; a missing key reads -1, "", 0 or null.
    void loadFromJson(const JsonNode& node) override;

    /// Row id: 1, 2, ... in order (the table key).
    [[nodiscard]] int getId() const { return m_id; }
    /// Online time needed.
    [[nodiscard]] int getInterval() const { return m_interval; }
    /// Reward name.
    [[nodiscard]] const std::string& getRewardName() const { return m_rewardName; }
    /// Reward resource type.
    [[nodiscard]] int getRewardType() const { return m_rewardType; }
    /// Reward referenced id.
    [[nodiscard]] int getRewardRefId() const { return m_rewardRefId; }
    /// Amount.
    [[nodiscard]] int getNum() const { return m_num; }

private:
    int m_id = 0;
    int m_interval = 0;
    std::string m_rewardName;
    int m_rewardType = 0;
    int m_rewardRefId = 0;
    int m_num = 0;
};
