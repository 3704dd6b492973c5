/*
 * Forwards the calls of the tower screens through one table of function pointers, so that they
 * need not know the code that does the work. Each call tests its own pointer and logs the name
 * when it is null. Two of them do more than that, since their callers depend on a result:
 * playAfterImage still runs the end callback, and makeRewardCell returns null.
 */
#include "pve/TowerLinks.h"

#include "engine/base/Log.h"

namespace {
TowerLinks::Hooks g_hooks;

void missing(const char* what) { engine::log("TowerLinks: %s not installed", what); }
}  // namespace

// Replaces the whole table: a pointer left null in `hooks` uninstalls that function even if it was
// set before.
void TowerLinks::install(const Hooks& hooks) { g_hooks = hooks; }

const TowerLinks::Hooks& TowerLinks::installed() { return g_hooks; }

void TowerLinks::showFight(WQLayer* callingLayer, int type, engine::Array* data, engine::Object* target,
                           engine::SelCallFuncO selector, engine::Object* extra) {
    if (!g_hooks.showFight) return missing("showFight");
    g_hooks.showFight(callingLayer, type, data, target, selector, extra);
}

void TowerLinks::hideFight() {
    if (!g_hooks.hideFight) return missing("hideFight");
    g_hooks.hideFight();
}

void TowerLinks::showWheel(engine::Object* record, engine::Object* layerRow, bool first) {
    if (!g_hooks.showWheel) return missing("showWheel");
    g_hooks.showWheel(record, layerRow, first);
}

void TowerLinks::hideWheel() {
    if (!g_hooks.hideWheel) return missing("hideWheel");
    g_hooks.hideWheel();
}

void TowerLinks::showLevelUp(int oldLevel, int newLevel) {
    if (!g_hooks.showLevelUp) return missing("showLevelUp");
    g_hooks.showLevelUp(oldLevel, newLevel);
}

void TowerLinks::showCardDetail(engine::Object* card, WQLayer* backLayer) {
    if (!g_hooks.showCardDetail) return missing("showCardDetail");
    g_hooks.showCardDetail(card, backLayer);
}

void TowerLinks::playAfterImage(engine::Node* a, engine::Node* b, engine::Node* c, engine::Object* infoTarget,
                                engine::SelCallFuncO showInfo, engine::Object* endTarget, engine::SelCallFuncO end) {
    if (g_hooks.playAfterImage) {
        g_hooks.playAfterImage(a, b, c, infoTarget, showInfo, endTarget, end);
        return;
    }
    missing("playAfterImage");
    // Only the end callback runs, with a null argument; showInfo is skipped. The guard keeps the
    // target alive should its own callback release it.
    if (endTarget && end) {
        engine::RetainGuard keep(endTarget);
        (endTarget->*end)(nullptr);
    }
}

WQLayer* TowerLinks::makeRewardCell(engine::Object* reward) {
    if (!g_hooks.makeRewardCell) {
        missing("makeRewardCell");
        return nullptr;
    }
    return g_hooks.makeRewardCell(reward);
}
