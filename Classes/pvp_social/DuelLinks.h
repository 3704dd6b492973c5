#pragma once

#include "engine/base/Object.h"

class WQLayer;

namespace engine {
class Array;
}

/// What the duel and snatching screens need of the scene layer and the panel hub, which live
/// in other folders. The composition code installs the functions; until one is installed its
/// call does nothing (logged).
class DuelLinks {
public:
    DuelLinks() = delete;

    struct Hooks {
        /// The fight host for a fight of `type` against `data`, ending in (target, selector)
        /// with [result, extra]; `callingLayer` hides while the fight shows.
        void (*showFight)(WQLayer* callingLayer, int type, engine::Array* data, engine::Object* target,
                          engine::SelCallFuncO selector, engine::Object* extra) = nullptr;
        void (*hideFight)() = nullptr;
        /// The battle report against a player, returning to `backLayer`.
        void (*showReport)(int playerId, WQLayer* backLayer) = nullptr;
        void (*hideReport)() = nullptr;
        /// The card reward screen: kind 1 an owned card (user card id), kind 3 a fragment
        /// (book id, `record` the fragment). The screens pass no `backLayer`: the reward covers
        /// them, and closing it (which shows no panel again) leaves them as they were.
        void (*showCardReward)(int kind, int id, int coins, int exp, engine::Object* leftTarget,
                               engine::SelCallFuncO leftSelector, engine::Object* rightTarget,
                               engine::SelCallFuncO rightSelector, WQLayer* backLayer,
                               engine::Object* record) = nullptr;
        void (*hideCardReward)() = nullptr;
        /// Card enhancement on its first tab, returning to `backLayer`.
        void (*showEnhance)(WQLayer* backLayer) = nullptr;
        /// The level-up popup, without a callback.
        void (*showLevelUp)(int oldLevel, int newLevel) = nullptr;
        /// Tells the secret-manual screen `manuals` how many fragments of `part` were won.
        void (*refreshManuals)(WQLayer* manuals, int part, int won) = nullptr;
    };

    /// Installs the functions (a default Hooks{} uninstalls them).
    static void install(const Hooks& hooks);
    [[nodiscard]] static const Hooks& installed();

    static void showFight(WQLayer* callingLayer, int type, engine::Array* data, engine::Object* target,
                          engine::SelCallFuncO selector, engine::Object* extra);
    static void hideFight();
    static void showReport(int playerId, WQLayer* backLayer);
    static void hideReport();
    static void showCardReward(int kind, int id, int coins, int exp, engine::Object* leftTarget,
                               engine::SelCallFuncO leftSelector, engine::Object* rightTarget,
                               engine::SelCallFuncO rightSelector, WQLayer* backLayer, engine::Object* record);
    static void hideCardReward();
    static void showEnhance(WQLayer* backLayer);
    static void showLevelUp(int oldLevel, int newLevel);
    static void refreshManuals(WQLayer* manuals, int part, int won);
};
