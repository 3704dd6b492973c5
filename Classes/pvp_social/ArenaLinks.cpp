/*
 * Passes the arena screens' calls on to functions held in one file-wide set of hooks. Setup code
 * has to call install before the screens rely on them; each call then checks its own pointer and
 * forwards its arguments unchanged. Nothing is queued, so a call made before its hook is installed
 * is dropped.
 */
#include "pvp_social/ArenaLinks.h"

#include "engine/base/Log.h"

namespace {
ArenaLinks::Hooks g_hooks;

void missing(const char* what) { engine::log("ArenaLinks: nothing installed for %s", what); }
}  // namespace

// Replaces the whole set: a Hooks with only showFight filled in clears the other eight. To change
// one, copy installed(), edit the copy and install that.
void ArenaLinks::install(const Hooks& hooks) { g_hooks = hooks; }

const ArenaLinks::Hooks& ArenaLinks::installed() { return g_hooks; }

void ArenaLinks::showFight(WQLayer* callingLayer, int type, engine::Array* data, engine::Object* target,
                           engine::SelCallFuncO selector, engine::Object* extra) {
    if (!g_hooks.showFight) return missing("the fight");
    g_hooks.showFight(callingLayer, type, data, target, selector, extra);
}

void ArenaLinks::hideFight() {
    if (!g_hooks.hideFight) return missing("closing the fight");
    g_hooks.hideFight();
}

void ArenaLinks::showZhanbao(int playerId, WQLayer* backLayer) {
    if (!g_hooks.showZhanbao) return missing("the battle report");
    g_hooks.showZhanbao(playerId, backLayer);
}

void ArenaLinks::showLevelUp(int oldLevel, int newLevel) {
    if (!g_hooks.showLevelUp) return missing("the level-up popup");
    g_hooks.showLevelUp(oldLevel, newLevel);
}

void ArenaLinks::showUseItem(engine::Object* target, engine::SelCallFuncO selector, int resourceType) {
    if (!g_hooks.showUseItem) return missing("the item-use popup");
    g_hooks.showUseItem(target, selector, resourceType);
}

void ArenaLinks::showExchange(WQLayer* backLayer) {
    if (!g_hooks.showExchange) return missing("the exchange screen");
    g_hooks.showExchange(backLayer);
}

// Without a hook this returns with no log line, as enableToolBar does.
void ArenaLinks::hideExchange() {
    if (g_hooks.hideExchange) g_hooks.hideExchange();
}

void ArenaLinks::showEnhance(int tab, WQLayer* backLayer) {
    if (!g_hooks.showEnhance) return missing("card enhancement");
    g_hooks.showEnhance(tab, backLayer);
}

void ArenaLinks::enableToolBar() {
    if (g_hooks.enableToolBar) g_hooks.enableToolBar();
}
