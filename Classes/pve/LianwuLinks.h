#pragma once

#include <string>

#include "engine/base/Object.h"

class JiangHuScene;
class WQLayer;

namespace engine {
class Array;
}

/// What the training ground needs of the scene layer and the panel hub, which live in other
/// folders. The composition code installs the functions; until one is installed its call does
/// nothing (logged) or answers null.
class LianwuLinks {
public:
    LianwuLinks() = delete;

    struct Hooks {
        /// The fight host for a fight of `type`, ending in (target, selector) with [result,
        /// extra]; `callingLayer` hides while the fight shows.
        void (*showFight)(WQLayer* callingLayer, int type, engine::Array* data, engine::Object* target,
                          engine::SelCallFuncO selector, engine::Object* extra) = nullptr;
        void (*hideFight)() = nullptr;
        /// The fight host while it is shown, or null.
        JiangHuScene* (*shownFight)() = nullptr;
        /// The trials screen holding the page, or null.
        WQLayer* (*trialsScreen)() = nullptr;
        /// The reward-list popup of a chain: `finished` when the chain is over.
        void (*showRewardList)(engine::Array* rows, const std::string& title, bool finished) = nullptr;
        void (*hideRewardList)() = nullptr;
        /// Back to the home town.
        void (*goHome)() = nullptr;
    };

    static void install(const Hooks& hooks);
    [[nodiscard]] static const Hooks& installed();

    static void showFight(WQLayer* callingLayer, int type, engine::Array* data, engine::Object* target,
                          engine::SelCallFuncO selector, engine::Object* extra);
    static void hideFight();
    [[nodiscard]] static JiangHuScene* shownFight();
    [[nodiscard]] static WQLayer* trialsScreen();
    static void showRewardList(engine::Array* rows, const std::string& title, bool finished);
    static void hideRewardList();
    static void goHome();
};
