#pragma once

#include "data/BasicInfo.h"
#include "data/RetainPtr.h"
#include "engine/base/Array.h"

/// The once-a-day reward: one state per day (SysDailyRewardOnce::STATE_...).
class UserDailyRewardOnce : public BasicInfo {
public:
    RECORD_CREATE_FUNC(UserDailyRewardOnce)

    /// Fills int 0 from element 0 and the day states from element 1 (the previous list
    /// released; none when element 1 is not an array). No array leaves the record as it was.
    void loadFromServerData(const engine::Object* data);
    /// The position (from 0) of the first day whose state is STATE_CANGET; -1 when none.
    [[nodiscard]] int getTodayRewardId() const;

    [[nodiscard]] int getInt0() const { return m_int0; }
    /// The day states (boxed ints), or null.
    [[nodiscard]] engine::Array* getDayStates() const { return m_dayStates.get(); }

private:
    int m_int0 = 0;
    RetainPtr<engine::Array> m_dayStates;
};
