#pragma once

#include "data/BasicInfo.h"

/// The player's arena state: [rank, int 1, cooldown, challenges left, arena points, clears,
/// rank reward].
class UserArenaRankInfo : public BasicInfo {
public:
    static constexpr int CLEAR_CD_COST = 2;
    static constexpr int MAX_FREE_CHALLENGE = 10;
    static constexpr int MAX_CHALLENGE_POS = 5;

    RECORD_CREATE_FUNC(UserArenaRankInfo)

    /// Fills the seven values from elements 0 to 6; no array changes nothing, and a missing or
    /// non-int element keeps its value.
    void loadFromServerData(const engine::Object* data);
    /// One second of the cooldown: it goes down by 1 while above 0.
    void autoRecovery();
    /// Challenges left.
    [[nodiscard]] int getRemainCount() const { return m_challengesLeft; }
    /// Seconds until the next challenge is allowed.
    [[nodiscard]] int getRemainCDTime() const { return m_cooldown; }
    /// Cost of clearing the cooldown now: (clears + 1) x CLEAR_CD_COST (capped at the int range).
    [[nodiscard]] int getClearCDCost() const;

    [[nodiscard]] int getRank() const { return m_rank; }
    [[nodiscard]] int getInt1() const { return m_int1; }
    /// The value of resource type 33.
    [[nodiscard]] int getArenaPoints() const { return m_arenaPoints; }
    /// How often the cooldown was cleared today.
    [[nodiscard]] int getClears() const { return m_clears; }
    /// 1 when the reward of the current rank can be collected.
    [[nodiscard]] int getRankReward() const { return m_rankReward; }
    void setArenaPoints(int points) { m_arenaPoints = points; }

private:
    int m_rank = 0;
    int m_int1 = 0;
    int m_cooldown = 0;
    int m_challengesLeft = 0;
    int m_arenaPoints = 0;
    int m_clears = 0;
    int m_rankReward = 0;
};
