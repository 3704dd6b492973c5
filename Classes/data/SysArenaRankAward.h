#pragma once

#include <string>

#include "data/BasicInfo.h"
#include "data/RetainPtr.h"
#include "engine/base/Array.h"

/// The reward of a range of arena ranks ("arena_reward", keyed by id).
class SysArenaRankAward : public BasicInfo {
public:
    RECORD_CREATE_FUNC(SysArenaRankAward)

    /// Fills the row from one object of the "arena_reward" table; a missing key reads -1, "", 0 or null.
    void loadFromJson(const JsonNode& node) override;

    /// Row id (the table key).
    [[nodiscard]] int getId() const { return m_id; }
    /// Best rank the reward covers.
    [[nodiscard]] int getRankStart() const { return m_rankStart; }
    /// Worst rank the reward covers (included).
    [[nodiscard]] int getRankEnd() const { return m_rankEnd; }
    /// Description.
    [[nodiscard]] const std::string& getDec() const { return m_dec; }
    /// Reward entries, or null.
    [[nodiscard]] engine::Array* getRewardList() const { return m_rewardList.get(); }
    /// 1 when a card is among the rewards.
    [[nodiscard]] int getHasCardReward() const { return m_hasCardReward; }

private:
    int m_id = 0;
    int m_rankStart = 0;
    int m_rankEnd = 0;
    std::string m_dec;
    RetainPtr<engine::Array> m_rewardList;
    int m_hasCardReward = 0;
};
