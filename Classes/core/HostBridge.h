#pragma once

#include <string>

/// The host app's side of the bridge: one method per call the module makes into the host
/// (channel SDK logins and payments, web pages, the photo gallery, the exit confirmation).
/// A host implements the methods it has; a method it lacks keeps the default, which does
/// nothing. Every call comes on the main thread.
class HostBridge {
public:
    virtual ~HostBridge() = default;

    /// Installs the host (not owned; null removes it). Calls made with none installed do nothing.
    static void setInstance(HostBridge* host);
    [[nodiscard]] static HostBridge* getInstance();

    virtual void showTipDialog(const std::string& /*title*/, const std::string& /*message*/) {}
    virtual void initiPay() {}
    virtual void payiPay(int /*amount*/, const std::string& /*orderId*/, const std::string& /*extra*/) {}
    virtual void initVaspel() {}
    virtual void loginVaspel() {}
    virtual void logoutVaspel() {}
    virtual void payVaspel(int /*serverId*/, int /*amount*/, const std::string& /*extra*/,
                           const std::string& /*name*/) {}
    virtual void loginTremalin() {}
    virtual void logoutTremalin() {}
    virtual void payTremalin(int /*serverId*/, int /*amount*/, const std::string& /*extra*/) {}
    virtual void loginWandoujia() {}
    virtual void logoutWandoujia() {}
    virtual void payWandoujia(int /*serverId*/, int /*amount*/, const std::string& /*extra*/) {}
    virtual void loginDjGame() {}
    virtual void logoutDjGame() {}
    virtual void payDjGame(int /*amount*/, const std::string& /*orderId*/, const std::string& /*extra*/) {}
    virtual void userSelectServer(int /*serverId*/) {}
    virtual void openURL(const std::string& /*address*/) {}
    virtual void initWebView(int /*x*/, int /*y*/, int /*width*/, int /*height*/) {}
    virtual void showURL(const std::string& /*address*/) {}
    virtual void removeWebView() {}
    virtual void openGalley() {}

protected:
    HostBridge() = default;
};

/// The module's calls into the host, as the game's screens make them. Each forwards to the
/// installed `HostBridge`; without one it does nothing.
class HostCalls {
public:
    HostCalls() = delete;

    /// The exit confirmation; clears the exit-from-login flag first.
    static void showTipDialog(const std::string& title, const std::string& message);
    static void initIPay();
    static void payIPay(int amount, const std::string& orderId, const std::string& extra);
    static void initVaspel();
    static void loginVaspel();
    static void logoutVaspel();
    static void payVaspel(int serverId, int amount, const std::string& extra, const std::string& name);
    static void loginTremalin();
    static void logoutTremalin();
    static void payTremalin(int serverId, int amount, const std::string& extra);
    static void loginWandoujia();
    static void logoutWandoujia();
    static void payWandoujia(int serverId, int amount, const std::string& extra);
    static void loginDjGame();
    static void logoutDjGame();
    static void payDjGame(int amount, const std::string& orderId, const std::string& extra);
    static void userSelectServer(int serverId);
    /// Opens a web address in the device's browser; only http and https addresses are handed
    /// to the host, anything else is logged and refused.
    static void openURL(const std::string& address);
    static void initWebView(int x, int y, int width, int height);
    static void showURL(const std::string& address);
    static void removeWebView();
    static void openGalley();

    /// True for an address whose scheme is http or https (in any letter case).
    [[nodiscard]] static bool isWebAddress(const std::string& address);

    /// True while the exit confirmation on screen was opened by a failed channel login.
    [[nodiscard]] static bool isExitFromLogin();
    static void setExitFromLogin(bool exitFromLogin);
};
