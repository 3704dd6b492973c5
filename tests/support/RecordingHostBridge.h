/*
 * Declares a test double for the host that keeps its calls as text lines and swaps itself in for
 * its own lifetime. A test creates it, runs the code under test, then reads calls() or count(),
 * with clear() between phases if needed.
 */
#pragma once

#include <string>
#include <vector>

#include "core/HostBridge.h"

namespace testing_support {

/// A host that records every call as one line, "name(arg,arg)", and does nothing else.
/// Installs itself while alive.
class RecordingHostBridge : public HostBridge {
public:
    RecordingHostBridge();
    ~RecordingHostBridge() override;
    // Not copyable, since a copy's destructor would also set the current bridge, at a moment
    // unrelated to the original's lifetime.
    RecordingHostBridge(const RecordingHostBridge&) = delete;
    RecordingHostBridge& operator=(const RecordingHostBridge&) = delete;

    // A reference to the live list: later calls add to it and clear() empties it, so copy it to
    // keep a snapshot.
    [[nodiscard]] const std::vector<std::string>& calls() const { return m_calls; }
    /// Number of recorded calls whose line starts with `prefix`.
    [[nodiscard]] int count(const std::string& prefix) const;
    // Forgets the lines only; the object stays installed and goes on recording.
    void clear() { m_calls.clear(); }

    void showTipDialog(const std::string& title, const std::string& message) override;
    void initiPay() override;
    void payiPay(int amount, const std::string& orderId, const std::string& extra) override;
    void initVaspel() override;
    void loginVaspel() override;
    void logoutVaspel() override;
    void payVaspel(int serverId, int amount, const std::string& extra, const std::string& name) override;
    void loginTremalin() override;
    void logoutTremalin() override;
    void payTremalin(int serverId, int amount, const std::string& extra) override;
    void loginWandoujia() override;
    void logoutWandoujia() override;
    void payWandoujia(int serverId, int amount, const std::string& extra) override;
    void loginDjGame() override;
    void logoutDjGame() override;
    void payDjGame(int amount, const std::string& orderId, const std::string& extra) override;
    void userSelectServer(int serverId) override;
    void openURL(const std::string& address) override;
    void initWebView(int x, int y, int width, int height) override;
    void showURL(const std::string& address) override;
    void removeWebView() override;
    void openGalley() override;

private:
    // Without arguments the line is the name and an empty pair of brackets, such as
    // "openGalley()".
    void record(const std::string& name, const std::vector<std::string>& args = {});

    std::vector<std::string> m_calls;
    // The bridge to put back at the end. It is not deleted here, so it has to outlive this object.
    HostBridge* m_previous = nullptr;
};

}  // namespace testing_support
