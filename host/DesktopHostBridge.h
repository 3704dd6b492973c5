#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

#include "core/HostBridge.h"

struct SDL_Window;
class ExitPrompt;

/// The desktop host's side of the bridge. The exit confirmation is a dialog the host draws
/// over the game (`ExitPrompt`), in the window and headless alike, so quitting never depends
/// on the desktop's own message boxes; a script answers it by tapping its buttons. Channel
/// logins answer with the user id given on the command line; payments, the web view and the
/// gallery are logged (a script answers the gallery with an upload); web addresses open in the
/// desktop's browser.
///
/// Like a phone host, it answers on a later frame, never inside the module's call: `update()`,
/// called by the host loop before each frame, delivers the answers.
class DesktopHostBridge : public HostBridge {
public:
    /// `window`: where the dialog shows (null when headless: nothing is shown or opened).
    /// `channelUser`: the user id channel logins succeed with ("" makes them fail).
    DesktopHostBridge(SDL_Window* window, std::string channelUser);
    ~DesktopHostBridge() override;
    DesktopHostBridge(const DesktopHostBridge&) = delete;
    DesktopHostBridge& operator=(const DesktopHostBridge&) = delete;

    /// Text ids of the confirmation's two buttons.
    static constexpr const char* STAY_TID = "ExitStay";
    static constexpr const char* LEAVE_TID = "ExitLeave";

    /// Delivers what is due: channel login results; shows the exit confirmation asked for
    /// (over whichever scene runs), taps the button a script chose, and passes on the answer
    /// once a button was tapped. Reaps finished browser launches.
    void update();
    /// The button the script taps on the exit confirmation on screen, or on the next one.
    void answerExit(bool yes);
    /// How the next (or the open) photo gallery's upload ends: with `link`, "" for none. The
    /// answer reaches the game on the next frame, as the host's export.
    void answerUpload(const std::string& link);
    /// True while a gallery opened by the game waits for the script's upload answer.
    [[nodiscard]] bool isGalleryOpen() const { return m_galleryOpen; }
    /// True while an exit confirmation waits for its answer.
    [[nodiscard]] bool isExitConfirmationPending() const { return m_exitPending; }
    /// The confirmation while it is shown, else null.
    [[nodiscard]] ExitPrompt* getExitPrompt() const { return m_prompt; }
    /// Keys while the confirmation is shown: Escape stays, Return leaves. False (the key is
    /// the game's) when none is shown.
    bool handlePromptKey(bool leave);
    /// Takes the confirmation off screen without an answer (the host is shutting down).
    void closePrompt();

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
    /// Queues a channel login's answer: success with the user id, or the failure export.
    void answerLogin(const char* channel, void (*success)(const char*), void (*failure)());
    /// Puts the confirmation over the running scene (again, after a scene change); false when
    /// there is no scene to show it on.
    bool showPrompt();
    void reapBrowsers(bool wait);

    SDL_Window* m_window;
    std::string m_channelUser;
    std::vector<std::function<void()>> m_due;
    bool m_exitPending = false;
    bool m_waitingLogged = false;
    std::string m_exitTitle;
    std::string m_exitMessage;
    std::optional<bool> m_exitAnswer;  // the script's, for the dialog
    std::optional<bool> m_chosen;      // the dialog's, to pass on
    ExitPrompt* m_prompt = nullptr;
    std::vector<pid_t> m_browsers;
    bool m_galleryOpen = false;
    std::optional<std::string> m_uploadAnswer;  // the script's, for the next gallery
};
