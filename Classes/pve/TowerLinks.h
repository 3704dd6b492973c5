#pragma once

#include "engine/base/Object.h"

class WQLayer;

namespace engine {
class Array;
class Node;
}  // namespace engine

/// What the tower screens need of the scene layer, the panel hub and the lottery's effect,
/// which live in other folders. The composition code installs the functions; until one is
/// installed its call does nothing (logged).
class TowerLinks {
public:
    TowerLinks() = delete;

    struct Hooks {
        /// The fight host for a fight of `type` against `data`, ending in (target, selector)
        /// with [result, extra]; `callingLayer` hides while the fight shows.
        void (*showFight)(WQLayer* callingLayer, int type, engine::Array* data, engine::Object* target,
                          engine::SelCallFuncO selector, engine::Object* extra) = nullptr;
        void (*hideFight)() = nullptr;
        /// The reward wheel of a tower record and its layer row; nothing while one is open.
        void (*showWheel)(engine::Object* record, engine::Object* layerRow, bool first) = nullptr;
        void (*hideWheel)() = nullptr;
        /// The level-up popup, without a callback.
        void (*showLevelUp)(int oldLevel, int newLevel) = nullptr;
        /// The card detail of a card row or fragment with one OK button, returning to `backLayer`.
        void (*showCardDetail)(engine::Object* card, WQLayer* backLayer) = nullptr;
        /// The selection after-image over three copies of a picture: `showInfo` runs while the
        /// last copy grows, `end` when it is done (targets held weakly).
        void (*playAfterImage)(engine::Node* a, engine::Node* b, engine::Node* c, engine::Object* infoTarget,
                               engine::SelCallFuncO showInfo, engine::Object* endTarget,
                               engine::SelCallFuncO end) = nullptr;
        /// The turned-over cell of one team reward (a UserResourceData), or null.
        WQLayer* (*makeRewardCell)(engine::Object* reward) = nullptr;
    };

    /// Installs the functions (a default Hooks{} uninstalls them).
    static void install(const Hooks& hooks);
    [[nodiscard]] static const Hooks& installed();

    static void showFight(WQLayer* callingLayer, int type, engine::Array* data, engine::Object* target,
                          engine::SelCallFuncO selector, engine::Object* extra);
    static void hideFight();
    static void showWheel(engine::Object* record, engine::Object* layerRow, bool first);
    static void hideWheel();
    static void showLevelUp(int oldLevel, int newLevel);
    static void showCardDetail(engine::Object* card, WQLayer* backLayer);
    /// Without the effect installed `end` runs at once, so that the wheel does not stall.
    static void playAfterImage(engine::Node* a, engine::Node* b, engine::Node* c, engine::Object* infoTarget,
                               engine::SelCallFuncO showInfo, engine::Object* endTarget, engine::SelCallFuncO end);
    /// Null (logged) without the maker installed.
    static WQLayer* makeRewardCell(engine::Object* reward);
};
