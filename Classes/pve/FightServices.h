#pragma once

#include <string>

#include "engine/base/Object.h"

class WQLayer;

namespace engine {
class Array;
}

/// The panels of other features that the fight view opens, reached through the panel hub,
/// which installs these functions while it exists. Until one is installed its call does
/// nothing (logged).
class FightServices {
public:
    FightServices() = delete;

    /// A (target, selector, data) callback handed to a panel.
    struct Action {
        engine::Object* target = nullptr;
        engine::SelCallFuncO selector = nullptr;
        engine::Object* data = nullptr;
    };

    struct Hooks {
        /// The card detail of `card` with one OK button running `ok` (no text, no return layer).
        void (*showCardDetail)(engine::Object* card, const Action& ok) = nullptr;
        /// The full-screen card reward (mode, id, coins, second gain, text), left and right
        /// actions, returning to `backLayer`; its back bar runs the right action.
        WQLayer* (*showBossCardReward)(int mode, int id, int coins, int second, const std::string& text,
                                       const Action& left, const Action& right, WQLayer* backLayer) = nullptr;
        void (*hideBossCardReward)() = nullptr;
        /// The popup of a lost special round: its text, attack again, compare.
        WQLayer* (*showLoseDialog)(const std::string& text, const Action& attack, const Action& compare) = nullptr;
        void (*hideLoseDialog)() = nullptr;
        /// The battle report (player id, PvE flag, enemy line-up) returning to `backLayer`.
        void (*showZhanbao)(int playerId, int pveFlag, engine::Array* enemies, WQLayer* backLayer) = nullptr;
        /// The level-up popup from `oldLevel` to `newLevel`, running `done` when it closes.
        void (*showLevelUp)(int oldLevel, int newLevel, const Action& done) = nullptr;
        /// The sweep results of `lines` (one text per fight), OK running `ok`; and their removal.
        void (*showSweepResults)(engine::Array* lines, const Action& ok) = nullptr;
        void (*removeSweepResults)() = nullptr;
        /// Leaves the fight host for the chapter map.
        void (*leaveFight)() = nullptr;
    };

    /// Installs the functions (a default Hooks{} uninstalls them).
    static void install(const Hooks& hooks);
    [[nodiscard]] static const Hooks& installed();

    static void showCardDetail(engine::Object* card, const Action& ok);
    /// The panel shown, or null.
    static WQLayer* showBossCardReward(int mode, int id, int coins, int second, const std::string& text,
                                       const Action& left, const Action& right, WQLayer* backLayer);
    static void hideBossCardReward();
    /// The popup shown, or null.
    static WQLayer* showLoseDialog(const std::string& text, const Action& attack, const Action& compare);
    static void hideLoseDialog();
    static void showZhanbao(int playerId, int pveFlag, engine::Array* enemies, WQLayer* backLayer);
    /// Without a hub `done` runs at once, so that the fight goes on.
    static void showLevelUp(int oldLevel, int newLevel, const Action& done);
    /// Without a hub `ok` runs at once.
    static void showSweepResults(engine::Array* lines, const Action& ok);
    static void removeSweepResults();
    static void leaveFight();
};
