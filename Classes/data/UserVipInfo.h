#pragma once

#include "data/BasicInfo.h"
#include "data/RetainPtr.h"
#include "engine/base/Array.h"

class SysVipInfo;

/// The player's VIP state: [int 0, total paid, VIP level, claimed levels, int 4], and the
/// privileges of the level read from the VIP table.
class UserVipInfo : public BasicInfo {
public:
    RECORD_CREATE_FUNC(UserVipInfo)
    /// Creates the empty claimed list.
    bool init() override;

    /// Fills from the VIP array; no array changes nothing, and a missing or wrong-typed element
    /// keeps its field. The claimed list is replaced by element 3 (empty when it is not a list).
    void loadFromServerData(const engine::Object* data);

    /// [total paid, goal] (new, autoreleased): the goal is the next level's total, or the total
    /// paid at the top level.
    [[nodiscard]] engine::Array* get_VipProgress() const;
    /// What the next level still needs; 0 at the top level.
    [[nodiscard]] int getNextLvNeed() const;
    /// 0 while the VIP level is below `level`, 2 when its reward was taken, else 1.
    [[nodiscard]] int canGetRewards(int level) const;
    /// Daily purchase limit of coins (1), stamina pills (11) or inner-energy pills (12) at the
    /// current level; 0 for other types or without a row.
    [[nodiscard]] int getBuyItemLimit(int resourceType) const;
    /// Extra single-tower resets of the current level (0 without a row).
    [[nodiscard]] int canResetChuangguan() const;
    /// Extra team-tower entries of the current level (0 without a row).
    [[nodiscard]] int getZiduiChuangguanAdditionCount() const;
    /// Ingot-return limit of the current level (0 without a row).
    [[nodiscard]] int getYuanbaofanhuanLimit() const;
    /// The lowest level below 100, other than the current one, with more extra formation slots
    /// than the current one; -1 when none or the current level has no row.
    [[nodiscard]] int getNextVipUnlockForm() const;

    [[nodiscard]] int getInt0() const { return m_int0; }
    [[nodiscard]] int getTotalPaid() const { return m_totalPaid; }
    [[nodiscard]] int getVipLevel() const { return m_vipLevel; }
    /// Boxed levels whose reward was taken.
    [[nodiscard]] engine::Array* getClaimedLevels() const { return m_claimed.get(); }
    [[nodiscard]] int getInt4() const { return m_int4; }

private:
    [[nodiscard]] const SysVipInfo* currentRow() const;

    int m_int0 = 0;
    int m_totalPaid = 0;
    int m_vipLevel = 0;
    RetainPtr<engine::Array> m_claimed;
    int m_int4 = 0;
};
