#pragma once

#include <array>

#include "data/BasicInfo.h"
#include "data/RetainPtr.h"
#include "data/UserBaseData.h"
#include "data/UserRankInfo.h"

/// Another player as seen in mail and social lists: id, profile, ranking, six flags and three
/// ints.
class UserSimpleInfo : public BasicInfo {
public:
    RECORD_CREATE_FUNC(UserSimpleInfo)

    /// Sets the player id to 0, then fills from [id, profile, ranking, six flags, int 9,
    /// int 10, int 11]; the profile and ranking are created on first use. No array or the null
    /// marker leaves everything but the id; int 11 is read only when present.
    void loadFromPacket(const engine::Object* data);

    [[nodiscard]] int getPlayerId() const { return m_playerId; }
    /// The profile, or null.
    [[nodiscard]] UserBaseData* getProfile() const { return m_profile.get(); }
    /// The ranking, or null.
    [[nodiscard]] UserRankInfo* getRanking() const { return m_ranking.get(); }
    /// Flag 0 to 5; false for any other index.
    [[nodiscard]] bool getFlag(int index) const;
    [[nodiscard]] int getInt9() const { return m_int9; }
    [[nodiscard]] int getInt10() const { return m_int10; }
    [[nodiscard]] int getInt11() const { return m_int11; }

private:
    int m_playerId = 0;
    RetainPtr<UserBaseData> m_profile;
    RetainPtr<UserRankInfo> m_ranking;
    std::array<bool, 6> m_flags{};
    int m_int9 = 0;
    int m_int10 = 0;
    int m_int11 = 0;
};
