#pragma once

#include <string>

#include "data/BasicInfo.h"
#include "data/RetainPtr.h"
#include "engine/base/Array.h"

/// One friend-invitation reward: what inviting a number of friends gives, and how far the
/// player is.
class HaojiyouRewardInfo : public BasicInfo {
public:
    RECORD_CREATE_FUNC(HaojiyouRewardInfo)
    /// Creates the empty reward list.
    bool init() override;

    /// Fills [id, title, icon image name, reward lines, text, int 5, int 6, target, progress].
    /// The reward lines are rebuilt on every fill (element 3 is read only when the array has
    /// at least four elements); claimable is set afterwards. No array or the null marker
    /// leaves the record as it was.
    void fromArray(const engine::Object* data);

    [[nodiscard]] int getRewardId() const { return m_rewardId; }
    /// The title.
    [[nodiscard]] const std::string& getText1() const { return m_text1; }
    /// The icon image name.
    [[nodiscard]] const std::string& getText2() const { return m_text2; }
    /// The reward lines (UserResourceData).
    [[nodiscard]] engine::Array* getRewards() const { return m_rewards.get(); }
    [[nodiscard]] const std::string& getText4() const { return m_text4; }
    [[nodiscard]] int getInt5() const { return m_int5; }
    [[nodiscard]] int getInt6() const { return m_int6; }
    /// The count needed.
    [[nodiscard]] int getTarget() const { return m_target; }
    /// The count reached.
    [[nodiscard]] int getProgress() const { return m_progress; }
    /// Progress >= target, as of the last fill.
    [[nodiscard]] bool isClaimable() const { return m_claimable; }

private:
    int m_rewardId = 0;
    std::string m_text1;
    std::string m_text2;
    RetainPtr<engine::Array> m_rewards;
    std::string m_text4;
    int m_int5 = 0;
    int m_int6 = 0;
    int m_target = 0;
    int m_progress = 0;
    bool m_claimable = false;
};
