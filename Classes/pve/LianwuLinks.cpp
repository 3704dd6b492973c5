/*
 * Forwards the training ground's calls to a file-wide table of function pointers. install() copies
 * the whole table, so a second install also overwrites earlier hooks with the nulls it carries. An
 * action without its hook logs that hook's name and returns, while the two lookups quietly answer
 * null.
 */
#include "pve/LianwuLinks.h"

#include "engine/base/Log.h"

namespace {
LianwuLinks::Hooks g_hooks;

void missing(const char* what) { engine::log("LianwuLinks: %s not installed", what); }
}  // namespace

void LianwuLinks::install(const Hooks& hooks) { g_hooks = hooks; }

const LianwuLinks::Hooks& LianwuLinks::installed() { return g_hooks; }

void LianwuLinks::showFight(WQLayer* callingLayer, int type, engine::Array* data, engine::Object* target,
                            engine::SelCallFuncO selector, engine::Object* extra) {
    if (!g_hooks.showFight) return missing("showFight");
    g_hooks.showFight(callingLayer, type, data, target, selector, extra);
}

void LianwuLinks::hideFight() {
    if (!g_hooks.hideFight) return missing("hideFight");
    g_hooks.hideFight();
}

// Null has two meanings here, no hook or no fight on show, so a caller must test the result before
// using it.
JiangHuScene* LianwuLinks::shownFight() { return g_hooks.shownFight ? g_hooks.shownFight() : nullptr; }

WQLayer* LianwuLinks::trialsScreen() { return g_hooks.trialsScreen ? g_hooks.trialsScreen() : nullptr; }

void LianwuLinks::showRewardList(engine::Array* rows, const std::string& title, bool finished) {
    if (!g_hooks.showRewardList) return missing("showRewardList");
    g_hooks.showRewardList(rows, title, finished);
}

void LianwuLinks::hideRewardList() {
    if (!g_hooks.hideRewardList) return missing("hideRewardList");
    g_hooks.hideRewardList();
}

void LianwuLinks::goHome() {
    if (!g_hooks.goHome) return missing("goHome");
    g_hooks.goHome();
}
