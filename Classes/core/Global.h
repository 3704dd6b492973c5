#pragma once

#include <string>

class CNetWorkManager;
class ChatData;
class CursorTextField;
class Render;

/// Process-wide settings and shared pointers: the client version, the server addresses, the
/// publishing channel, the web links from the account server and the login-state flags.
/// Everything is class-level state that lives for the whole run; there is no instance.
class Global {
public:
    Global() = delete;

    static inline std::string g_version;
    /// Publishing-channel id; also the prefix of per-account local settings.
    static inline std::string PLATFORM_ID = "appstore";
    static inline int PLATFORM_SERVER_PORT = 0;
    /// Dotted IPv4 text of the account server.
    static inline std::string PLATFORM_SERVER_HOST;
    static inline std::string SERVER_HOST;
    static inline int SERVER_PORT = 0;
    static inline std::string CHAT_SERVER_HOST;
    static inline int CHAT_SERVER_PORT = 0;
    static inline int CUR_SERVER_ID = 1;
    static inline std::string BBSURL;
    static inline std::string DownloadURL;
    static inline std::string WEIBOURL;
    static inline std::string HuodongPageURL;
    static inline std::string PortraiteUploadURL;
    static inline std::string offlineservice;
    static inline int DEFAULT_CHARGE = 1000;
    static inline bool First_login = true;
    static inline bool platform_logined_flag = false;
    static inline bool relogin_flag = false;

    /// The root scene once it is initialised (not retained: the director owns it).
    static inline Render* render = nullptr;
    /// The chat store, created by the chat ticker bar.
    static inline ChatData* chatdata = nullptr;
    /// The text field that holds the keyboard, or null.
    static inline CursorTextField* curAttachedIME = nullptr;

    /// Reads "config/version.xml" then "config/config.xml".
    static void initconfig();
    /// The text of the root's first child element becomes `g_version`. A missing file, element
    /// or text leaves the version as it is.
    static void loadVersion();
    /// The root's first three child elements, in document order and whatever their names, are
    /// the channel id, the account server's port (leading decimal digits, 0 when there are
    /// none) and its host. Anything missing leaves its member as it is.
    static void loadConfig();
    /// `loadConfig` reads `path` (an asset name or a full path) instead of the shipped
    /// "config/config.xml": how a test run points the game at servers of its own.
    static void setConfigFile(const std::string& path);

    /// `PLATFORM_ID` + "." + account: the prefix of every per-account local setting.
    [[nodiscard]] static std::string createCacheName(const std::string& account);

    /// Destroys the current manager, then creates a new one (Global keeps its reference). No
    /// socket is opened.
    static void initNetwork();
    /// Closes the current manager's connections and forgets it.
    static void destroyNetwork();
    /// The network manager, or null before `initNetwork`.
    [[nodiscard]] static CNetWorkManager* getNetworkManager();
};
