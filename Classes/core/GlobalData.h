#pragma once

namespace engine {
class Array;
class Object;
}  // namespace engine

class UserData;
class UserLoginData;

/// Process-wide holders of the player's state root and of the account server's login reply.
class GlobalData {
public:
    GlobalData() = delete;

    /// The player state root, retained; null before login and after a relogin (whoever
    /// replaces or drops it releases the old one).
    static inline UserData* user = nullptr;
    /// The account server's login reply, retained; change it only through the functions below.
    static inline UserLoginData* userLoginData = nullptr;

    /// Replaces the login reply by a new record filled from `reply` (the reply after its code).
    static void setUserLoginData(engine::Array* reply);
    /// Replaces the login reply by `record`, which is retained; null just clears.
    static void setUserLoginData(UserLoginData* record);
    /// Releases and forgets the login reply.
    static void clearUserLoginData();

    /// How the data layer plugs in its login record, so that this class never needs its
    /// definition. `create` returns a new autoreleased record filled from a reply
    /// (UserLoginData::create, then parseData); `asObject` gives a record as an engine object.
    struct LoginDataHooks {
        UserLoginData* (*create)(engine::Array* reply) = nullptr;
        engine::Object* (*asObject)(UserLoginData* record) = nullptr;
    };
    /// Installed once by the data layer before any account login.
    static void setLoginDataHooks(const LoginDataHooks& hooks);
};
