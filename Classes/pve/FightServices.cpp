/*
 * Passes the fight's requests for popups and panels on to one shared table of hooks, filled by
 * install. Without its hook a show call or leaveFight only logs, and a hide or remove call does
 * nothing. The level-up and sweep calls also run their action then, so what follows the popup
 * still happens.
 */
#include "pve/FightServices.h"

#include "engine/base/Log.h"

namespace {
FightServices::Hooks g_hooks;

void missing(const char* what) { engine::log("FightServices: no panel hub for %s", what); }
}  // namespace

// Replaces the whole table, so a hook left empty in the new one clears the earlier one.
void FightServices::install(const Hooks& hooks) { g_hooks = hooks; }

const FightServices::Hooks& FightServices::installed() { return g_hooks; }

void FightServices::showCardDetail(engine::Object* card, const Action& ok) {
    if (!g_hooks.showCardDetail) return missing("the card detail");
    g_hooks.showCardDetail(card, ok);
}

WQLayer* FightServices::showBossCardReward(int mode, int id, int coins, int second, const std::string& text,
                                           const Action& left, const Action& right, WQLayer* backLayer) {
    // Callers get null when no hook is set and have to check before using the layer.
    if (!g_hooks.showBossCardReward) {
        missing("the card reward");
        return nullptr;
    }
    return g_hooks.showBossCardReward(mode, id, coins, second, text, left, right, backLayer);
}

void FightServices::hideBossCardReward() {
    if (g_hooks.hideBossCardReward) g_hooks.hideBossCardReward();
}

WQLayer* FightServices::showLoseDialog(const std::string& text, const Action& attack, const Action& compare) {
    if (!g_hooks.showLoseDialog) {
        missing("the lost-fight popup");
        return nullptr;
    }
    return g_hooks.showLoseDialog(text, attack, compare);
}

void FightServices::hideLoseDialog() {
    if (g_hooks.hideLoseDialog) g_hooks.hideLoseDialog();
}

void FightServices::showZhanbao(int playerId, int pveFlag, engine::Array* enemies, WQLayer* backLayer) {
    if (!g_hooks.showZhanbao) return missing("the battle report");
    g_hooks.showZhanbao(playerId, pveFlag, enemies, backLayer);
}

namespace {
// An action without a target or selector is skipped. The target is held because its own method may
// drop the last other reference to it.
void run(const FightServices::Action& action) {
    if (!action.target || !action.selector) return;
    engine::RetainGuard keep(action.target);
    (action.target->*action.selector)(action.data);
}
}  // namespace

void FightServices::showLevelUp(int oldLevel, int newLevel, const Action& done) {
    if (!g_hooks.showLevelUp) {
        missing("the level-up popup");
        // There is no popup to confirm, so the continuation runs at once, before this call
        // returns.
        run(done);
        return;
    }
    g_hooks.showLevelUp(oldLevel, newLevel, done);
}

void FightServices::showSweepResults(engine::Array* lines, const Action& ok) {
    if (!g_hooks.showSweepResults) {
        missing("the sweep results");
        // As with the level-up, the OK action runs within this call.
        run(ok);
        return;
    }
    g_hooks.showSweepResults(lines, ok);
}

void FightServices::removeSweepResults() {
    if (g_hooks.removeSweepResults) g_hooks.removeSweepResults();
}

void FightServices::leaveFight() {
    if (!g_hooks.leaveFight) return missing("the way back");
    g_hooks.leaveFight();
}
