#pragma once

#include "core/WQEvent.h"

/// Login-screen notifications.
class LoginEvent : public WQEvent {
public:
    /// The portrait carousel arranged its portraits: [portrait id].
    static constexpr const char* PORTRAIT_SELECTED = "portraitSelected";
    /// A server-list entry was tapped: [server id].
    static constexpr const char* SERVER_SELECTED = "serverSelected";
    /// The account step is done and the player id is known (no object).
    static constexpr const char* GET_PLATFORM_USERINFO = "getPlatformUserInfo";
    /// Named for the account login; nothing posts it.
    static constexpr const char* PLATFORM_LOGINED = "platformLogined";

    /// A new autoreleased event of this class; null when initialisation fails.
    static LoginEvent* create(const std::string& name, engine::Array* data = nullptr) {
        return createEvent<LoginEvent>(name, data);
    }
};
