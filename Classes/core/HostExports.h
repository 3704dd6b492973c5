#pragma once

#include <string>

/// What the host app calls in the module, always on the main thread. Texts from the host are
/// UTF-8; a null text reads as "".
namespace HostExports {

/// Where the exports lead inside the game: the login layer's login window and the player-hero
/// panel, which install these when they exist. A missing one makes its export do nothing.
struct Hooks {
    /// Hands a channel's user id to the server-login window.
    void (*platformUserLogined)(const std::string& userId) = nullptr;
    /// Shows the login window again.
    void (*showLoginWnd)() = nullptr;
    /// Hands the result of a portrait upload to the player-hero panel.
    void (*headUploadDone)(const std::string& result) = nullptr;
};
/// Installs the hooks (a default Hooks{} removes them and forgets a held answer). A channel
/// login answered while no login window had its hooks in place is held and handed over as
/// soon as one installs them: the host may answer before the window is on stage.
void install(const Hooks& hooks);
/// Forgets a held channel-login answer (its login window is gone).
void dropHeldLogin();
/// The hooks installed now, so that one owner can change its own and keep the others'.
[[nodiscard]] const Hooks& installed();

/// A channel login succeeded with this user id.
void vaspelLoginSuc(const char* userId);
void tremalinLoginSuc(const char* userId);
void wandoujiaLoginSuc(const char* userId);
void djgameLoginSuc(const char* userId);
/// The "vaspel" login failed: the login window shows again.
void vaspelLoginFail();
/// These logins failed: the host is asked for the exit confirmation, marked as opened by a
/// failed login.
void tremalinLoginFail();
void wandoujiaLoginFail();
/// The exit confirmation was cancelled: after a failed login the login window shows again.
void cancelExitApp();
/// The portrait upload finished with this result.
void headUploadDone(const char* result);
/// Quits: logs out of the channel's SDK and ends the director.
void exitApp();

}  // namespace HostExports
