#pragma once

#include "data/BasicInfo.h"
#include "data/RetainPtr.h"
#include "data/UserOnlineRewardInfo.h"
#include "data/UserSigninInfo.h"

/// The sign-in and online-reward records.
class UserRewardData : public BasicInfo {
public:
    RECORD_CREATE_FUNC(UserRewardData)
    /// Creates both records.
    bool init() override;

    /// Fills both from [sign-in array, online array]; an element missing from a short array
    /// leaves its record, and no array leaves both.
    void loadFromServerPack(const engine::Object* data);
    void loadSigninInfoPack(const engine::Object* data);
    void loadOnlineRewardPack(const engine::Object* data);
    /// One more second online (the player-state tick).
    void onlineTimerRun();

    [[nodiscard]] UserSigninInfo* getSigninInfo() const { return m_signin.get(); }
    [[nodiscard]] UserOnlineRewardInfo* getOnlineRewardInfo() const { return m_online.get(); }

private:
    RetainPtr<UserSigninInfo> m_signin;
    RetainPtr<UserOnlineRewardInfo> m_online;
};
