#pragma once

#include "data/BasicInfo.h"
#include "data/RetainPtr.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"

/// The player's state in a charge event: the tiers claimed, each single top-up and the total
/// charged during the event.
class UserHuodongChargeInfo : public BasicInfo {
public:
    RECORD_CREATE_FUNC(UserHuodongChargeInfo)

    /// Fills [int 0, int 1, claimed, single charges, total]; the previous containers are
    /// released (none when an element is of another kind). No array leaves the record.
    void loadFromServerData(const engine::Object* data);

    /// The claim state of each tier of `rows` (SysHuodongChargeInfo, which are sorted by
    /// amount, largest first, in place): a new autoreleased dictionary row id -> {"id", "got",
    /// "remain"}. Single top-ups, largest first, are spent on the single tiers in that order,
    /// each unlocking at most one tier and no tier more often than it may still be claimed;
    /// a total tier may be claimed its remaining times once the total reaches its amount.
    [[nodiscard]] engine::Dictionary* get_RewardState(engine::Array* rows) const;

    /// Times a tier was claimed (0 without a claim).
    [[nodiscard]] int getClaimedCount(int rowId) const;

    [[nodiscard]] int getInt0() const { return m_int0; }
    [[nodiscard]] int getInt1() const { return m_int1; }
    /// Row id (decimal text) -> boxed times claimed, or null.
    [[nodiscard]] engine::Dictionary* getClaimed() const { return m_claimed.get(); }
    /// The amount of each single top-up (boxed ints), or null.
    [[nodiscard]] engine::Array* getSingleCharges() const { return m_singleCharges.get(); }
    /// Total charged during the event.
    [[nodiscard]] int getTotal() const { return m_total; }

private:
    int m_int0 = 0;
    int m_int1 = 0;
    RetainPtr<engine::Dictionary> m_claimed;
    RetainPtr<engine::Array> m_singleCharges;
    int m_total = 0;
};
