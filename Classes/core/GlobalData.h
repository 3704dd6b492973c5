#pragma once

namespace engine {
class Array;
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
};
