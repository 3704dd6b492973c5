/*
 * Turns each host call into one line of text so that tests can compare what the game asked of its
 * platform. Every override passes its name and its arguments, as strings in parameter order, to
 * record(), which appends the line to the list. The constructor puts the object in place as the
 * current bridge, and the destructor restores the one before it.
 */
#include "support/RecordingHostBridge.h"

namespace testing_support {

using std::to_string;

// The initialiser reads the current bridge before the body replaces it; the other way round, the
// object would save itself.
RecordingHostBridge::RecordingHostBridge() : m_previous(HostBridge::getInstance()) { HostBridge::setInstance(this); }

// Nested recorders must end in reverse order of creation, because each restores the bridge it
// found at its start.
RecordingHostBridge::~RecordingHostBridge() { HostBridge::setInstance(m_previous); }

// Matches the start of the line, so "show" counts both showTipDialog and showURL. Add the bracket,
// as in "showURL(", to count one method exactly. An empty prefix counts every call.
int RecordingHostBridge::count(const std::string& prefix) const {
    int n = 0;
    for (const std::string& call : m_calls)
        if (call.compare(0, prefix.size(), prefix) == 0) ++n;
    return n;
}

void RecordingHostBridge::record(const std::string& name, const std::vector<std::string>& args) {
    std::string line = name + "(";
    // A comma goes before each argument except the first, with no quoting. Title "A" and message
    // "b,c" give "showTipDialog(A,b,c)", which looks like three arguments, and an empty last
    // argument leaves a trailing comma.
    for (std::size_t i = 0; i < args.size(); ++i) line += (i ? "," : "") + args[i];
    m_calls.push_back(line + ")");
}

void RecordingHostBridge::showTipDialog(const std::string& title, const std::string& message) {
    record("showTipDialog", {title, message});
}
void RecordingHostBridge::initiPay() { record("initiPay"); }
// The amount comes first and the order id second, whereas the payment calls that take a server id
// put that id first.
void RecordingHostBridge::payiPay(int amount, const std::string& orderId, const std::string& extra) {
    record("payiPay", {to_string(amount), orderId, extra});
}
void RecordingHostBridge::initVaspel() { record("initVaspel"); }
void RecordingHostBridge::loginVaspel() { record("loginVaspel"); }
void RecordingHostBridge::logoutVaspel() { record("logoutVaspel"); }
void RecordingHostBridge::payVaspel(int serverId, int amount, const std::string& extra, const std::string& name) {
    record("payVaspel", {to_string(serverId), to_string(amount), extra, name});
}
void RecordingHostBridge::loginTremalin() { record("loginTremalin"); }
void RecordingHostBridge::logoutTremalin() { record("logoutTremalin"); }
void RecordingHostBridge::payTremalin(int serverId, int amount, const std::string& extra) {
    record("payTremalin", {to_string(serverId), to_string(amount), extra});
}
void RecordingHostBridge::loginWandoujia() { record("loginWandoujia"); }
void RecordingHostBridge::logoutWandoujia() { record("logoutWandoujia"); }
void RecordingHostBridge::payWandoujia(int serverId, int amount, const std::string& extra) {
    record("payWandoujia", {to_string(serverId), to_string(amount), extra});
}
void RecordingHostBridge::loginDjGame() { record("loginDjGame"); }
void RecordingHostBridge::logoutDjGame() { record("logoutDjGame"); }
void RecordingHostBridge::payDjGame(int amount, const std::string& orderId, const std::string& extra) {
    record("payDjGame", {to_string(amount), orderId, extra});
}
void RecordingHostBridge::userSelectServer(int serverId) { record("userSelectServer", {to_string(serverId)}); }
void RecordingHostBridge::openURL(const std::string& address) { record("openURL", {address}); }
void RecordingHostBridge::initWebView(int x, int y, int width, int height) {
    record("initWebView", {to_string(x), to_string(y), to_string(width), to_string(height)});
}
void RecordingHostBridge::showURL(const std::string& address) { record("showURL", {address}); }
void RecordingHostBridge::removeWebView() { record("removeWebView"); }
void RecordingHostBridge::openGalley() { record("openGalley"); }

}  // namespace testing_support
