#pragma once

#include <climits>

#include "data/BasicInfo.h"

/// The online reward: seconds online (counted up by the player-state tick) and the last
/// reward claimed.
class UserOnlineRewardInfo : public BasicInfo {
public:
    RECORD_CREATE_FUNC(UserOnlineRewardInfo)

    /// Fills the seconds from element 0 and int 1 from element 1; no array leaves the record
    /// as it was.
    void fromArray(const engine::Object* data);
    /// One more second online; stops at the int limit whatever the server started it from.
    void addSecond() {
        if (m_seconds < INT_MAX) ++m_seconds;
    }

    /// Seconds online.
    [[nodiscard]] int getSeconds() const { return m_seconds; }
    /// Id of the last claimed reward.
    [[nodiscard]] int getInt1() const { return m_int1; }

private:
    int m_seconds = 0;
    int m_int1 = 0;
};
