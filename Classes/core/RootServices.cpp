/*
 * Passes each call on to a function pointer in one process-wide table, so callers need no link to
 * the object behind it. Every call tests its pointer first, which makes calls harmless before
 * installation and after the table is cleared.
 */
#include "core/RootServices.h"

namespace {
RootServices::Hooks s_hooks;
}

// Overwrites the whole table without merging: to keep functions others have set, start from a copy
// of installed() and change only your own fields.
void RootServices::install(const Hooks& hooks) { s_hooks = hooks; }

const RootServices::Hooks& RootServices::installed() { return s_hooks; }

void RootServices::addScreenMask(bool withRing, bool forServerCall) {
    if (s_hooks.addScreenMask) s_hooks.addScreenMask(withRing, forServerCall);
}

void RootServices::removeScreenMask(bool onlyServerCallMask) {
    if (s_hooks.removeScreenMask) s_hooks.removeScreenMask(onlyServerCallMask);
}

void RootServices::floatingMsg(const std::string& text) {
    if (!text.empty() && s_hooks.floatingMsg) s_hooks.floatingMsg(text);
}

void RootServices::lockJianghuScene(bool lock) {
    if (s_hooks.lockJianghuScene) s_hooks.lockJianghuScene(lock);
}

void RootServices::initGameUI() {
    if (s_hooks.initGameUI) s_hooks.initGameUI();
}

void RootServices::reLogin() {
    if (s_hooks.reLogin) s_hooks.reLogin();
}

MainDialog* RootServices::dialogHub() { return s_hooks.dialogHub ? s_hooks.dialogHub() : nullptr; }

MainGuide* RootServices::tutorial() { return s_hooks.tutorial ? s_hooks.tutorial() : nullptr; }

std::string RootServices::chatErrorText(int code) { return s_hooks.chatErrorText ? s_hooks.chatErrorText(code) : ""; }
