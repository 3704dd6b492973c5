/*
 * Relays the game's calls to whichever host object is installed in one file-level pointer, and
 * drops them while that pointer is null. The forwarders pass their arguments through unchanged,
 * except that showing the tip dialog also resets the exit-from-login flag and opening a URL first
 * tests its scheme. The pointer and the flag are plain globals without a lock, so both rely on
 * being used from the main thread.
 */
#include "core/HostBridge.h"

#include <cctype>

#include "engine/base/Log.h"

namespace {
// Borrowed pointer. The bridge's destructor does not reset it, so the owner has to call
// setInstance(nullptr) before it destroys the host.
HostBridge* s_host = nullptr;
bool s_exitFromLogin = false;

/// True when `text` starts with `prefix`, letters compared without case.
bool startsWithNoCase(const std::string& text, const char* prefix) {
    // Only the letters of `text` are folded, so `prefix` must be given in lower case. The cast to
    // unsigned char is needed because std::tolower is undefined for negative values, which bytes
    // above 127 can be.
    std::size_t i = 0;
    for (; prefix[i]; ++i) {
        if (i >= text.size()) return false;
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}
}  // namespace

void HostBridge::setInstance(HostBridge* host) { s_host = host; }

HostBridge* HostBridge::getInstance() { return s_host; }

void HostCalls::showTipDialog(const std::string& title, const std::string& message) {
    // Cleared before the host is asked, so a caller that wants the flag set must set it after this
    // call returns.
    s_exitFromLogin = false;
    if (s_host) s_host->showTipDialog(title, message);
}

void HostCalls::initIPay() {
    // The bridge spells this method initiPay, and payiPay likewise; a host has to override those
    // spellings to be reached.
    if (s_host) s_host->initiPay();
}

void HostCalls::payIPay(int amount, const std::string& orderId, const std::string& extra) {
    if (s_host) s_host->payiPay(amount, orderId, extra);
}

void HostCalls::initVaspel() {
    if (s_host) s_host->initVaspel();
}

void HostCalls::loginVaspel() {
    if (s_host) s_host->loginVaspel();
}

void HostCalls::logoutVaspel() {
    if (s_host) s_host->logoutVaspel();
}

void HostCalls::payVaspel(int serverId, int amount, const std::string& extra, const std::string& name) {
    if (s_host) s_host->payVaspel(serverId, amount, extra, name);
}

void HostCalls::loginTremalin() {
    if (s_host) s_host->loginTremalin();
}

void HostCalls::logoutTremalin() {
    if (s_host) s_host->logoutTremalin();
}

void HostCalls::payTremalin(int serverId, int amount, const std::string& extra) {
    if (s_host) s_host->payTremalin(serverId, amount, extra);
}

void HostCalls::loginWandoujia() {
    if (s_host) s_host->loginWandoujia();
}

void HostCalls::logoutWandoujia() {
    if (s_host) s_host->logoutWandoujia();
}

void HostCalls::payWandoujia(int serverId, int amount, const std::string& extra) {
    if (s_host) s_host->payWandoujia(serverId, amount, extra);
}

void HostCalls::loginDjGame() {
    if (s_host) s_host->loginDjGame();
}

void HostCalls::logoutDjGame() {
    if (s_host) s_host->logoutDjGame();
}

void HostCalls::payDjGame(int amount, const std::string& orderId, const std::string& extra) {
    if (s_host) s_host->payDjGame(amount, orderId, extra);
}

void HostCalls::userSelectServer(int serverId) {
    if (s_host) s_host->userSelectServer(serverId);
}

bool HostCalls::isWebAddress(const std::string& address) {
    return startsWithNoCase(address, "http://") || startsWithNoCase(address, "https://");
}

void HostCalls::openURL(const std::string& address) {
    // The address comes from a server: never let it start anything but the browser.
    if (!isWebAddress(address)) {
        engine::log("openURL: refused an address that is not http or https");
        return;
    }
    engine::log("openURL:%s", address.c_str());
    if (s_host) s_host->openURL(address);
}

void HostCalls::initWebView(int x, int y, int width, int height) {
    if (s_host) s_host->initWebView(x, y, width, height);
}

void HostCalls::showURL(const std::string& address) {
    if (s_host) s_host->showURL(address);
}

void HostCalls::removeWebView() {
    if (s_host) s_host->removeWebView();
}

void HostCalls::openGalley() {
    if (s_host) s_host->openGalley();
}

bool HostCalls::isExitFromLogin() { return s_exitFromLogin; }

void HostCalls::setExitFromLogin(bool exitFromLogin) { s_exitFromLogin = exitFromLogin; }
