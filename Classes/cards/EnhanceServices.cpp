/*
 * Forwards two requests to function pointers kept in one shared set, which install replaces as a
 * whole; a null pointer makes its call do nothing.
 */
#include "cards/EnhanceServices.h"

namespace {
EnhanceServices::Hooks g_hooks;
}  // namespace

void EnhanceServices::install(const Hooks& hooks) { g_hooks = hooks; }

const EnhanceServices::Hooks& EnhanceServices::installed() { return g_hooks; }

void EnhanceServices::hidePickers() {
    if (g_hooks.hidePickers) g_hooks.hidePickers();
}

void EnhanceServices::enableToolBar(bool enable) {
    if (g_hooks.enableToolBar) g_hooks.enableToolBar(enable);
}
