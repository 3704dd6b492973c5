/*
 * Answers the game's host calls on the desktop by recording or queuing the outcome and delivering
 * it from update(). Login and upload results are closures in m_due. The exit confirmation passes
 * through stages: showTipDialog() sets m_exitPending, update() puts up the prompt, a tap or a
 * scripted m_exitAnswer leads to m_chosen, and update() passes that on to HostExports and clears
 * the state. Payments, logouts and the web view are only logged, while processes started by
 * openURL() stay in m_browsers until they are reaped.
 */
#include "host/DesktopHostBridge.h"

#include <spawn.h>
#include <sys/wait.h>

#include <utility>

#include "ExitPrompt.h"
#include "core/HostExports.h"
#include "core/TextManager.h"
#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/platform/SceneDriver.h"
#include "engine/scene/Scene.h"
#include "engine/widget/ControlButton.h"

extern char** environ;

DesktopHostBridge::DesktopHostBridge(SDL_Window* window, std::string channelUser)
    : m_window(window), m_channelUser(std::move(channelUser)) {}

DesktopHostBridge::~DesktopHostBridge() {
    closePrompt();
    // Blocks until the launchers still listed have exited, so none is left as a zombie.
    reapBrowsers(true);
}

void DesktopHostBridge::update() {
    // Answers queued by these calls wait for the next frame.
    std::vector<std::function<void()>> due;
    // Without the swap, an answer that queues another could reallocate the vector being walked.
    due.swap(m_due);
    for (auto& answer : due) answer();

    if (m_exitPending && !m_chosen) {
        const bool shown = showPrompt();
        if (m_exitAnswer) {
            const bool yes = *m_exitAnswer;
            m_exitAnswer.reset();
            // Through the dialog's own button, as a player's tap; without a scene, directly.
            if (shown)
                engine::SceneDriver::tapNode(m_prompt->getButton(yes));
            else
                m_chosen = yes;
        } else if (!m_window && !m_waitingLogged) {
            engine::log("host: the exit confirmation waits for a tap on its buttons (or \"answer exit yes|no\")");
            m_waitingLogged = true;
        }
    }
    // Tested after the block above, so a choice made during the tap, or directly when there is no
    // scene, is passed on in this same update().
    if (m_chosen) {
        const bool yes = *m_chosen;
        m_chosen.reset();
        closePrompt();
        // Cleared before the export runs, so a showTipDialog() call made from inside it opens a
        // new request instead of being turned away as already pending.
        m_exitPending = false;
        m_waitingLogged = false;
        engine::log("host: exit confirmation answered %s", yes ? "yes" : "no");
        if (yes)
            HostExports::exitApp();
        else
            HostExports::cancelExitApp();
    }
    reapBrowsers(false);
}

void DesktopHostBridge::answerExit(bool yes) { m_exitAnswer = yes; }

bool DesktopHostBridge::showPrompt() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return false;
    if (!m_prompt) {
        const TextManager* texts = TextManager::getInstance();
        // The callback only stores the choice. Closing the dialog there could release it while its
        // own button is still being handled.
        ExitPrompt* prompt =
            ExitPrompt::create(m_exitTitle, m_exitMessage, texts->getTextByTid(STAY_TID),
                               texts->getTextByTid(LEAVE_TID), [this](bool leave) { m_chosen = leave; });
        if (!prompt) return false;
        // This reference keeps the dialog alive when the scene that held it goes away, so it can
        // be moved to the next one.
        engine::assignRetained(m_prompt, prompt);
    }
    // A scene replaced meanwhile took the dialog with it: it goes over the new one.
    if (m_prompt->getParent() != scene) {
        m_prompt->removeFromParent();
        scene->addChild(m_prompt, ExitPrompt::kZOrder);
    }
    return true;
}

// m_exitPending is left as it is: update() clears it with the answer, so closing alone does not
// settle the request.
void DesktopHostBridge::closePrompt() {
    if (!m_prompt) return;
    m_prompt->removeFromParent();
    engine::safeRelease(m_prompt);
}

bool DesktopHostBridge::handlePromptKey(bool leave) {
    if (!m_prompt || !m_prompt->isRunning()) return false;
    m_prompt->answer(leave);
    return true;
}

// Only records the request; a later update() shows the dialog. While one is pending, a second is
// dropped and the first title and message stay.
void DesktopHostBridge::showTipDialog(const std::string& title, const std::string& message) {
    if (m_exitPending) {
        engine::log("host: the exit confirmation is already shown");
        return;
    }
    engine::log("host: exit confirmation \"%s\"", title.c_str());
    m_exitTitle = title;
    m_exitMessage = message;
    m_exitPending = true;
}

void DesktopHostBridge::answerLogin(const char* channel, void (*success)(const char*), void (*failure)()) {
    // The user id is an account secret: it is passed on, never written to the log.
    const bool known = !m_channelUser.empty();
    engine::log("host: %s login %s", channel,
                known ? "succeeds (user from --channel-user)" : "fails (no --channel-user)");
    if (known) {
        // The lambda reads m_channelUser when it runs, not when it is queued. Capturing this is
        // sound because the bridge owns the queue, and so outlives it.
        m_due.emplace_back([this, success] { success(m_channelUser.c_str()); });
    } else if (failure) {
        m_due.emplace_back(failure);
    }
}

void DesktopHostBridge::initiPay() { engine::log("host: payment set-up"); }

void DesktopHostBridge::payiPay(int amount, const std::string& orderId, const std::string& /*extra*/) {
    engine::log("host: payment of %d, order %s (simulated, nothing charged)", amount, orderId.c_str());
}

void DesktopHostBridge::initVaspel() { engine::log("host: vaspel SDK set-up"); }
void DesktopHostBridge::loginVaspel() {
    answerLogin("vaspel", &HostExports::vaspelLoginSuc, &HostExports::vaspelLoginFail);
}
void DesktopHostBridge::logoutVaspel() { engine::log("host: vaspel logout"); }
void DesktopHostBridge::payVaspel(int serverId, int amount, const std::string& /*extra*/, const std::string& /*name*/) {
    engine::log("host: vaspel payment of %d on server %d (simulated)", amount, serverId);
}

void DesktopHostBridge::loginTremalin() {
    answerLogin("tremalin", &HostExports::tremalinLoginSuc, &HostExports::tremalinLoginFail);
}
void DesktopHostBridge::logoutTremalin() { engine::log("host: tremalin logout"); }
void DesktopHostBridge::payTremalin(int serverId, int amount, const std::string& /*extra*/) {
    engine::log("host: tremalin payment of %d on server %d (simulated)", amount, serverId);
}

void DesktopHostBridge::loginWandoujia() {
    answerLogin("wandoujia", &HostExports::wandoujiaLoginSuc, &HostExports::wandoujiaLoginFail);
}
void DesktopHostBridge::logoutWandoujia() { engine::log("host: wandoujia logout"); }
void DesktopHostBridge::payWandoujia(int serverId, int amount, const std::string& /*extra*/) {
    engine::log("host: wandoujia payment of %d on server %d (simulated)", amount, serverId);
}

// The "91" SDK has no failure export: without a user its login simply never returns.
void DesktopHostBridge::loginDjGame() { answerLogin("91", &HostExports::djgameLoginSuc, nullptr); }
void DesktopHostBridge::logoutDjGame() { engine::log("host: 91 logout"); }
void DesktopHostBridge::payDjGame(int amount, const std::string& orderId, const std::string& /*extra*/) {
    engine::log("host: 91 payment of %d, order %s (simulated)", amount, orderId.c_str());
}

void DesktopHostBridge::userSelectServer(int serverId) { engine::log("host: server %d selected", serverId); }

void DesktopHostBridge::openURL(const std::string& address) {
    if (!HostCalls::isWebAddress(address)) {
        engine::log("host: refusing to open a non-web address");
        return;
    }
    if (!m_window) {
        engine::log("host: headless, not opening %s", address.c_str());
        return;
    }
    // No shell: the address is one argument of the desktop's opener, whatever it contains.
    std::string program = "xdg-open";
    // argv takes non-const char pointers, so the strings are copied into mutable locals, which
    // only have to last until posix_spawnp() returns.
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        engine::log("host: cannot start xdg-open");
        return;
    }
    // The pid is kept because a finished child stays a zombie until its parent waits for it.
    m_browsers.push_back(pid);
}

void DesktopHostBridge::reapBrowsers(bool wait) {
    for (auto it = m_browsers.begin(); it != m_browsers.end();) {
        int status = 0;
        // With WNOHANG, waitpid() returns 0 for a child still running, which keeps its entry; a
        // pid (it ended) or -1 (an error) drops it. With wait set, the call blocks until the child
        // ends.
        if (waitpid(*it, &status, wait ? 0 : WNOHANG) != 0)
            it = m_browsers.erase(it);
        else
            ++it;
    }
}

void DesktopHostBridge::initWebView(int x, int y, int width, int height) {
    engine::log("host: web view at (%d, %d) %d x %d", x, y, width, height);
}
void DesktopHostBridge::showURL(const std::string& address) {
    engine::log("host: web view shows %s", HostCalls::isWebAddress(address) ? address.c_str() : "(not a web address)");
}
void DesktopHostBridge::removeWebView() { engine::log("host: web view removed"); }
void DesktopHostBridge::openGalley() {
    if (!m_uploadAnswer) {
        // Nothing can be picked here: a script's "answer upload" ends it.
        engine::log("host: photo gallery opened (simulated; waits for \"answer upload\")");
        m_galleryOpen = true;
        return;
    }
    const std::string link = *m_uploadAnswer;
    m_uploadAnswer.reset();
    engine::log("host: photo gallery uploads a picture");
    m_due.emplace_back([link] { HostExports::headUploadDone(link.c_str()); });
}

// Works in either order with openGalley(): before it, the link is stored and a later call replaces
// an earlier one; with a gallery open, the upload is queued at once and the gallery counts as
// closed.
void DesktopHostBridge::answerUpload(const std::string& link) {
    if (!m_galleryOpen) {
        m_uploadAnswer = link;
        return;
    }
    m_galleryOpen = false;
    engine::log("host: photo gallery uploads a picture");
    m_due.emplace_back([link] { HostExports::headUploadDone(link.c_str()); });
}
