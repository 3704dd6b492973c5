/*
 * Turns the host's answers into calls on function pointers that the game's windows install. A
 * login answer that finds no matching hook is parked in a single slot, and install() delivers it
 * once that hook is there. Some channels answer a failed login with the exit dialog instead, and
 * the flag kept by HostCalls then decides whether cancelling that dialog brings the login window
 * back.
 */
#include "core/HostExports.h"

#include "core/Global.h"
#include "core/HostBridge.h"
#include "core/PlatformDefine.h"
#include "core/TextManager.h"
#include "engine/base/Log.h"
#include "engine/platform/Director.h"

namespace HostExports {
namespace {

Hooks s_hooks;

// A channel login's answer that came before a login window was there to take it.
enum class Held { Nothing, User, ShowLogin };
// There is one slot, so a later answer replaces an earlier one. s_heldUser has meaning only
// together with Held::User.
Held s_held = Held::Nothing;
std::string s_heldUser;  // an account secret: never logged

// Building a std::string from a null pointer is undefined, hence the test.
std::string hostText(const char* text) { return text ? text : ""; }

void hold(Held what, std::string user) {
    engine::log("HostExports: the channel login answered before the login window; held");
    s_held = what;
    s_heldUser = std::move(user);
}

void userLogined(const char* userId) {
    // The channel's user id is an account secret: never logged.
    if (s_hooks.platformUserLogined) return s_hooks.platformUserLogined(hostText(userId));
    hold(Held::User, hostText(userId));
}

void showLoginWnd() {
    if (s_hooks.showLoginWnd) return s_hooks.showLoginWnd();
    // The empty text also wipes a user id left by an earlier held success.
    hold(Held::ShowLogin, "");
}

bool noHooks(const Hooks& hooks) { return !hooks.platformUserLogined && !hooks.showLoginWnd && !hooks.headUploadDone; }

void handOverHeld() {
    // An answer whose own hook is still missing stays held, for example when only headUploadDone
    // has been installed.
    const Held held = s_held;
    if (held == Held::User && s_hooks.platformUserLogined) {
        // The id is moved out and the slot emptied before the hook runs, so a hook that calls
        // install() again cannot receive the same answer twice.
        const std::string user = std::move(s_heldUser);
        dropHeldLogin();
        s_hooks.platformUserLogined(user);
    } else if (held == Held::ShowLogin && s_hooks.showLoginWnd) {
        dropHeldLogin();
        s_hooks.showLoginWnd();
    }
}

void askExitAfterFailedLogin() {
    const TextManager* texts = TextManager::getInstance();
    HostCalls::showTipDialog(texts->getTextByTid("tqd_61"), texts->getTextByTid("tqd_60"));
    // Must follow showTipDialog(), which clears this flag.
    HostCalls::setExitFromLogin(true);
}

}  // namespace

void install(const Hooks& hooks) {
    // Replaces the whole set, null members included, and comes first because handOverHeld() reads
    // s_hooks.
    s_hooks = hooks;
    if (noHooks(hooks)) return dropHeldLogin();
    handOverHeld();
}

void dropHeldLogin() {
    s_held = Held::Nothing;
    s_heldUser.clear();
}

const Hooks& installed() { return s_hooks; }

void vaspelLoginSuc(const char* userId) { userLogined(userId); }
void tremalinLoginSuc(const char* userId) { userLogined(userId); }
void wandoujiaLoginSuc(const char* userId) { userLogined(userId); }
void djgameLoginSuc(const char* userId) { userLogined(userId); }

void vaspelLoginFail() { showLoginWnd(); }
void tremalinLoginFail() { askExitAfterFailedLogin(); }
void wandoujiaLoginFail() { askExitAfterFailedLogin(); }

void cancelExitApp() {
    // The flag is only read here; a later showTipDialog() clears it.
    if (HostCalls::isExitFromLogin()) showLoginWnd();
}

void headUploadDone(const char* result) {
    if (s_hooks.headUploadDone) s_hooks.headUploadDone(hostText(result));
}

void exitApp() {
    engine::log("Android- KeyBackClicked!");
    const std::string& channel = Global::PLATFORM_ID;
    // The channel's logout is requested before the director is ended; a channel that matches no
    // branch goes straight to the end.
    if (channel == PlatformDefine::OP_VASPEL) {
        HostCalls::logoutVaspel();
    } else if (PlatformDefine::isTremalin(channel)) {
        HostCalls::logoutTremalin();
    } else if (channel == PlatformDefine::OP_WANDOUJIA) {
        HostCalls::logoutWandoujia();
    }
    engine::Director::getInstance()->end();
}

}  // namespace HostExports
