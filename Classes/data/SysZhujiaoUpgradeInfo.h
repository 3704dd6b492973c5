#pragma once

#include "data/BasicInfo.h"

/// What one player level gives ("zhujiaoshengji", keyed by level).
class SysZhujiaoUpgradeInfo : public BasicInfo {
public:
    RECORD_CREATE_FUNC(SysZhujiaoUpgradeInfo)

    /// Fills the row from one object of the "zhujiaoshengji" table; a missing key reads -1, "", 0 or null.
    void loadFromJson(const JsonNode& node) override;

    /// Player level (the table key).
    [[nodiscard]] int getLevel() const { return m_level; }
    /// Experience to the next level.
    [[nodiscard]] int getNeedExperience() const { return m_needExperience; }
    /// Stamina cap.
    [[nodiscard]] int getTiLiLimit() const { return m_tiLiLimit; }
    /// Inner-energy cap.
    [[nodiscard]] int getNeiLiLimit() const { return m_neiLiLimit; }
    /// Base attack.
    [[nodiscard]] int getBaseAttack() const { return m_baseAttack; }
    /// Base defence.
    [[nodiscard]] int getBaseDefense() const { return m_baseDefense; }
    /// Cards allowed in a formation.
    [[nodiscard]] int getFightHeroNumberLimit() const { return m_fightHeroNumberLimit; }
    /// Friend limit.
    [[nodiscard]] int getFriendLimit() const { return m_friendLimit; }
    /// Ingots given on reaching the level.
    [[nodiscard]] int getRewardYuanBao() const { return m_rewardYuanBao; }
    /// Coins given on reaching the level.
    [[nodiscard]] int getRewardYinLiang() const { return m_rewardYinLiang; }

private:
    int m_level = 0;
    int m_needExperience = 0;
    int m_tiLiLimit = 0;
    int m_neiLiLimit = 0;
    int m_baseAttack = 0;
    int m_baseDefense = 0;
    int m_fightHeroNumberLimit = 0;
    int m_friendLimit = 0;
    int m_rewardYuanBao = 0;
    int m_rewardYinLiang = 0;
};
