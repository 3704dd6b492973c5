#pragma once

#include "engine/base/Object.h"

class WQLayer;

namespace engine {
class Array;
}

/// What the arena screens need of the scene layer and the panel hub, which live in other
/// folders. The composition code installs the functions; until one is installed its call does
/// nothing (logged), and a query answers null.
class ArenaLinks {
public:
    ArenaLinks() = delete;

    struct Hooks {
        /// The fight host for a fight of `type` against `data`, ending in (target, selector)
        /// with [result, extra]; `callingLayer` hides while the fight shows.
        void (*showFight)(WQLayer* callingLayer, int type, engine::Array* data, engine::Object* target,
                          engine::SelCallFuncO selector, engine::Object* extra) = nullptr;
        void (*hideFight)() = nullptr;
        /// The battle report of a fight against `playerId`, returning to `backLayer` (may be null).
        void (*showZhanbao)(int playerId, WQLayer* backLayer) = nullptr;
        /// The level-up popup, without a callback.
        void (*showLevelUp)(int oldLevel, int newLevel) = nullptr;
        /// The use-or-buy popup of a resource type, calling (target, selector) when it ends.
        void (*showUseItem)(engine::Object* target, engine::SelCallFuncO selector, int resourceType) = nullptr;
        /// The prestige exchange screen, returning to `backLayer`; and its closing.
        void (*showExchange)(WQLayer* backLayer) = nullptr;
        void (*hideExchange)() = nullptr;
        /// Card enhancement on `tab`, returning to `backLayer`.
        void (*showEnhance)(int tab, WQLayer* backLayer) = nullptr;
        /// Re-enables the main tool bar's buttons.
        void (*enableToolBar)() = nullptr;
    };

    /// Installs the functions (a default Hooks{} uninstalls them).
    static void install(const Hooks& hooks);
    [[nodiscard]] static const Hooks& installed();

    static void showFight(WQLayer* callingLayer, int type, engine::Array* data, engine::Object* target,
                          engine::SelCallFuncO selector, engine::Object* extra);
    static void hideFight();
    static void showZhanbao(int playerId, WQLayer* backLayer);
    static void showLevelUp(int oldLevel, int newLevel);
    static void showUseItem(engine::Object* target, engine::SelCallFuncO selector, int resourceType);
    static void showExchange(WQLayer* backLayer);
    static void hideExchange();
    static void showEnhance(int tab, WQLayer* backLayer);
    static void enableToolBar();
};
