#pragma once

#include <string>

/// The settings the game remembers on the device between runs, in the engine's key/value
/// store. "cache" is an account's cache name (`Global::createCacheName`), which keeps the same
/// account name on two publishing channels apart. Every write is stored at once. Absent
/// settings read as "" or 0.
class Cookie {
public:
    Cookie() = delete;

    /// Cache name of the account that logged in last.
    [[nodiscard]] static std::string getLastLoginName();
    static void setLastLoginName(const std::string& cache);

    static void setCachedUserName(const std::string& cache, const std::string& name);
    [[nodiscard]] static std::string getCachedUserName(const std::string& cache);

    /// Remembers the password in protected form only; an empty password forgets it.
    static void setCachedUserPassword(const std::string& cache, const std::string& password);
    /// The remembered password; "" when none is stored or it cannot be recovered on this device.
    [[nodiscard]] static std::string getCachedUserPassword(const std::string& cache);

    /// Remember-password switch.
    static void setPasswordCached(const std::string& cache, bool on);
    /// Auto-login switch.
    static void setAutoLogin(const std::string& cache, bool on);

    /// Guest-account flag (1 for a guest account).
    static void setTiyanState(const std::string& cache, int value);
    [[nodiscard]] static int getTiyanState(const std::string& cache);

    /// Music switch as last chosen in the settings.
    static void setMusicState(const std::string& cache, int value);
    [[nodiscard]] static int getMusicState(const std::string& cache);
    /// Sound-effect switch as last chosen in the settings.
    static void setYinxiaoState(const std::string& cache, int value);
    [[nodiscard]] static int getYinxiaoState(const std::string& cache);
};
