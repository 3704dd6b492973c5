#pragma once

#include <array>

#include "data/BasicInfo.h"
#include "data/RetainPtr.h"
#include "engine/base/Dictionary.h"

/// The player's daily actions: how often each action was done today and which activity
/// rewards were taken, both keyed by decimal text.
class UserDailyAction : public BasicInfo {
public:
    /// The activity points at which a reward chest opens.
    static constexpr std::array<int, 4> RewardPoint{40, 70, 100, 150};

    RECORD_CREATE_FUNC(UserDailyAction)

    /// Fills [int 0, counts, rewards got, int 3]; the previous dictionaries are released and
    /// an element that is not a JSON object gives none. No array leaves the record as it was.
    void loadFromServerData(const engine::Object* data);

    /// Times the action was done today: the boxed int under its decimal key; 0 without one.
    [[nodiscard]] int getCount(int action) const;
    /// True when the rewards-got dictionary has the key.
    [[nodiscard]] bool isRewardGot(int key) const;
    /// True when the daily-action table has no row of that type, or the count has reached the
    /// row's "execCountLimit".
    [[nodiscard]] bool isActionFinished(int action) const;

    [[nodiscard]] int getInt0() const { return m_int0; }
    /// Action key -> boxed count, or null.
    [[nodiscard]] engine::Dictionary* getCounts() const { return m_counts.get(); }
    /// Key -> any value, or null.
    [[nodiscard]] engine::Dictionary* getRewardsGot() const { return m_rewardsGot.get(); }
    /// The activity points of today.
    [[nodiscard]] int getInt3() const { return m_int3; }

private:
    int m_int0 = 0;
    RetainPtr<engine::Dictionary> m_counts;
    RetainPtr<engine::Dictionary> m_rewardsGot;
    int m_int3 = 0;
};
