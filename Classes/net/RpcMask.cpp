/*
 * Forwards mask requests to the installed function pointers; a hook left null makes its call do
 * nothing.
 */
#include "net/RpcMask.h"

namespace {
RpcMask::Hooks s_hooks;
}

void RpcMask::install(const Hooks& hooks) { s_hooks = hooks; }

void RpcMask::addScreenMask(bool withRing, bool forServerCall) {
    if (s_hooks.add) s_hooks.add(withRing, forServerCall);
}

void RpcMask::removeScreenMask(bool onlyServerCallMask) {
    if (s_hooks.remove) s_hooks.remove(onlyServerCallMask);
}
