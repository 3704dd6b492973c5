/*
 * Forwards each call through one shared table of function pointers; install() replaces the whole
 * table, so a hook left null there becomes a no-op.
 */
#include "rewards_shop/ShopLinks.h"

namespace {
ShopLinks::Hooks s_hooks;
}  // namespace

void ShopLinks::install(const Hooks& hooks) { s_hooks = hooks; }

void ShopLinks::goJieYuan(bool publish, bool divorce) {
    if (s_hooks.goJieYuan) s_hooks.goJieYuan(publish, divorce);
}

void ShopLinks::showMiJiUI(int tab, bool flag) {
    if (s_hooks.showMiJiUI) s_hooks.showMiJiUI(tab, flag);
}

void ShopLinks::hideCardDetailInfoUI() {
    if (s_hooks.hideCardDetailInfoUI) s_hooks.hideCardDetailInfoUI();
}
