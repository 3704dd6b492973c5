/*
 * Forwards the duel screens' calls to functions held in one shared table, so the screens need not
 * know the code behind them. Each wrapper tests its own hook, logs its name if it is null and
 * otherwise passes the arguments on unchanged. The table therefore has to be installed before a
 * call can have an effect.
 */
#include "pvp_social/DuelLinks.h"

#include "engine/base/Log.h"

namespace {
// Shared by all the wrappers; starts with every hook null.
DuelLinks::Hooks g_hooks;

void missing(const char* what) { engine::log("DuelLinks: %s not installed", what); }
}  // namespace

// Replaces the whole table, so a hook left null in the new one is uninstalled even if it was set
// before.
void DuelLinks::install(const Hooks& hooks) { g_hooks = hooks; }

// Refers to the live table, so a later install shows through a reference already held.
const DuelLinks::Hooks& DuelLinks::installed() { return g_hooks; }

void DuelLinks::showFight(WQLayer* callingLayer, int type, engine::Array* data, engine::Object* target,
                          engine::SelCallFuncO selector, engine::Object* extra) {
    // Returning the void call logs and leaves in one statement.
    if (!g_hooks.showFight) return missing("showFight");
    g_hooks.showFight(callingLayer, type, data, target, selector, extra);
}

void DuelLinks::hideFight() {
    if (!g_hooks.hideFight) return missing("hideFight");
    g_hooks.hideFight();
}

void DuelLinks::showReport(int playerId, WQLayer* backLayer) {
    if (!g_hooks.showReport) return missing("showReport");
    g_hooks.showReport(playerId, backLayer);
}

void DuelLinks::hideReport() {
    if (!g_hooks.hideReport) return missing("hideReport");
    g_hooks.hideReport();
}

void DuelLinks::showCardReward(int kind, int id, int coins, int exp, engine::Object* leftTarget,
                               engine::SelCallFuncO leftSelector, engine::Object* rightTarget,
                               engine::SelCallFuncO rightSelector, WQLayer* backLayer, engine::Object* record) {
    if (!g_hooks.showCardReward) return missing("showCardReward");
    g_hooks.showCardReward(kind, id, coins, exp, leftTarget, leftSelector, rightTarget, rightSelector, backLayer,
                           record);
}

void DuelLinks::hideCardReward() {
    if (!g_hooks.hideCardReward) return missing("hideCardReward");
    g_hooks.hideCardReward();
}

void DuelLinks::showEnhance(WQLayer* backLayer) {
    if (!g_hooks.showEnhance) return missing("showEnhance");
    g_hooks.showEnhance(backLayer);
}

void DuelLinks::showLevelUp(int oldLevel, int newLevel) {
    if (!g_hooks.showLevelUp) return missing("showLevelUp");
    g_hooks.showLevelUp(oldLevel, newLevel);
}

void DuelLinks::refreshManuals(WQLayer* manuals, int part, int won) {
    if (!g_hooks.refreshManuals) return missing("refreshManuals");
    g_hooks.refreshManuals(manuals, part, won);
}
