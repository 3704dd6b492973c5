#pragma once

#include <string>

#include "data/BasicInfo.h"
#include "data/RetainPtr.h"
#include "engine/base/Array.h"

/// The privileges of one VIP level ("vipinfo", keyed by level).
class SysVipInfo : public BasicInfo {
public:
    RECORD_CREATE_FUNC(SysVipInfo)

    /// Fills the row from one object of the "vipinfo" table; a missing key reads -1, "", 0 or null.
    void loadFromJson(const JsonNode& node) override;

    /// VIP level (the table key).
    [[nodiscard]] int getLevel() const { return m_level; }
    /// Total ingots bought to reach the level.
    [[nodiscard]] int getPayGoldTotal() const { return m_payGoldTotal; }
    /// Text of the level's privileges.
    [[nodiscard]] const std::string& getDescription() const { return m_description; }
    /// Text of the level's reward (the key is spelled so).
    [[nodiscard]] const std::string& getRewardDecription() const { return m_rewardDecription; }
    /// Stamina pills that may be bought per day.
    [[nodiscard]] int getBuyTiLiItem() const { return m_buyTiLiItem; }
    /// Inner-energy pills that may be bought per day.
    [[nodiscard]] int getBuyNeiLiItem() const { return m_buyNeiLiItem; }
    /// Coin exchanges per day.
    [[nodiscard]] int getBuyYinLiangItem() const { return m_buyYinLiangItem; }
    /// Extra formation slots.
    [[nodiscard]] int getAddFormationHeroNumber() const { return m_addFormationHeroNumber; }
    /// Extra stamina cap.
    [[nodiscard]] int getAddTiLiLimit() const { return m_addTiLiLimit; }
    /// Extra inner-energy cap.
    [[nodiscard]] int getAddNeiLiLimit() const { return m_addNeiLiLimit; }
    /// The level's reward entries, or null.
    [[nodiscard]] engine::Array* getRewardList() const { return m_rewardList.get(); }
    /// Extra single-tower resets.
    [[nodiscard]] int getAddResetSingleEmigrateCount() const { return m_addResetSingleEmigrateCount; }
    /// Extra team-tower entries.
    [[nodiscard]] int getAddTeamEmigrateCount() const { return m_addTeamEmigrateCount; }
    /// 1 when special chat is allowed.
    [[nodiscard]] int getChatSpecialEnable() const { return m_chatSpecialEnable; }
    /// Extra partner actions.
    [[nodiscard]] int getAddCoupleActionCount() const { return m_addCoupleActionCount; }
    /// Minutes taken off a secret-manual synthesis.
    [[nodiscard]] int getCombineBookDecreaseMinutes() const { return m_combineBookDecreaseMinutes; }
    /// Extra attack count.
    [[nodiscard]] int getAddAttackCount() const { return m_addAttackCount; }
    /// Extra arena challenges.
    [[nodiscard]] int getAddArenaExecLimit() const { return m_addArenaExecLimit; }
    /// Minutes taken off the arena cool-down.
    [[nodiscard]] int getDecArenaCDMinutes() const { return m_decArenaCDMinutes; }
    /// 1 when the society feature is open.
    [[nodiscard]] int getOpenSocietyEnable() const { return m_openSocietyEnable; }
    /// Ingot-return limit.
    [[nodiscard]] int getYuanbaofanhuan() const { return m_yuanbaofanhuan; }

private:
    int m_level = 0;
    int m_payGoldTotal = 0;
    std::string m_description;
    std::string m_rewardDecription;
    int m_buyTiLiItem = 0;
    int m_buyNeiLiItem = 0;
    int m_buyYinLiangItem = 0;
    int m_addFormationHeroNumber = 0;
    int m_addTiLiLimit = 0;
    int m_addNeiLiLimit = 0;
    RetainPtr<engine::Array> m_rewardList;
    int m_addResetSingleEmigrateCount = 0;
    int m_addTeamEmigrateCount = 0;
    int m_chatSpecialEnable = 0;
    int m_addCoupleActionCount = 0;
    int m_combineBookDecreaseMinutes = 0;
    int m_addAttackCount = 0;
    int m_addArenaExecLimit = 0;
    int m_decArenaCDMinutes = 0;
    int m_openSocietyEnable = 0;
    int m_yuanbaofanhuan = 0;
};
