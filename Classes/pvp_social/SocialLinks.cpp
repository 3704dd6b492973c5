/*
 * Forwards the calls of the friends-side screens to one set of function pointers shared by the
 * whole program. install swaps the whole set, so a pointer left null in its argument also drops a
 * function installed before.
 */
#include "pvp_social/SocialLinks.h"

#include "engine/base/Log.h"

namespace {
SocialLinks::Hooks g_hooks;

void missing(const char* what) { engine::log("SocialLinks: %s not installed", what); }
}  // namespace

void SocialLinks::install(const Hooks& hooks) { g_hooks = hooks; }

const SocialLinks::Hooks& SocialLinks::installed() { return g_hooks; }

void SocialLinks::showShejiaoUI(int tab) {
    if (!g_hooks.showShejiaoUI) return missing("showShejiaoUI");
    g_hooks.showShejiaoUI(tab);
}

void SocialLinks::cleanAllUI() {
    if (!g_hooks.cleanAllUI) return missing("cleanAllUI");
    g_hooks.cleanAllUI();
}

// A hook not installed is not logged here: the caller gets null, as when no screen is open.
WQLayer* SocialLinks::socialPanel() { return g_hooks.socialPanel ? g_hooks.socialPanel() : nullptr; }

void SocialLinks::showRewardList(engine::Array* rows, const std::string& title) {
    if (!g_hooks.showRewardList) return missing("showRewardList");
    g_hooks.showRewardList(rows, title);
}

void SocialLinks::hideRewardList() {
    if (!g_hooks.hideRewardList) return missing("hideRewardList");
    g_hooks.hideRewardList();
}
