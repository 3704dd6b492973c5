/*
 * Keeps one shared set of function pointers and forwards each call to its installed function,
 * checking for null first so that callers need not.
 */
#include "net/NetHooks.h"

namespace {
NetHooks::Hooks s_hooks;
}

void NetHooks::install(const Hooks& hooks) { s_hooks = hooks; }

const NetHooks::Hooks& NetHooks::installed() { return s_hooks; }

void NetHooks::lockJianghuScene(bool lock) {
    if (s_hooks.lockJianghuScene) s_hooks.lockJianghuScene(lock);
}

void NetHooks::floatingMsg(const std::string& text) {
    if (s_hooks.floatingMsg) s_hooks.floatingMsg(text);
}

std::string NetHooks::chatErrorText(int code) { return s_hooks.chatErrorText ? s_hooks.chatErrorText(code) : ""; }
