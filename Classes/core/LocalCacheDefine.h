#pragma once

/// Keys of the local settings. Per-account keys follow an account's cache name and a point
/// (`Global::createCacheName(account)` + "." + key); LAST_LOGIN_USER stands alone.
class LocalCacheDefine {
public:
    LocalCacheDefine() = delete;

    /// Cache name of the account that logged in last (text).
    static constexpr const char* LAST_LOGIN_USER = "lastLoginUser";
    /// Remembered account name (text).
    static constexpr const char* CACHED_UNAME = "cachedUname";
    /// Remembered password, in protected form only (text).
    static constexpr const char* CACHED_PASSWD = "cachedPasswd";
    /// Remember-password switch (int, 1 on).
    static constexpr const char* IS_CACHE_PASSWD = "isCachePasswd";
    /// Auto-login switch (int, 1 on).
    static constexpr const char* IS_AUTO_LOGIN = "isAutoLogin";
    /// 1 for a guest account (int).
    static constexpr const char* IS_TIYAN_ACCOUNT = "isTiyanAccount";
    /// Music switch as last chosen (int).
    static constexpr const char* PLAY_MUSIC = "playMusic";
    /// Sound-effect switch as last chosen (int).
    static constexpr const char* PLAY_YINXIAO = "playYinXiao";
};
