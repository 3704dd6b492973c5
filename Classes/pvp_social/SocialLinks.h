#pragma once

#include <string>

class WQLayer;

namespace engine {
class Array;
}

/// What the friends, buddy and flower screens need of the panel hub, which lives in another
/// folder. The composition code installs the functions; until one is installed its call does
/// nothing (logged).
class SocialLinks {
public:
    SocialLinks() = delete;

    struct Hooks {
        /// Closes the open panels and opens the friends screen on `tab`.
        void (*showShejiaoUI)(int tab) = nullptr;
        void (*cleanAllUI)() = nullptr;
        /// The open friends screen, or null.
        WQLayer* (*socialPanel)() = nullptr;
        /// The reward-list popup with `rows` under `title`.
        void (*showRewardList)(engine::Array* rows, const std::string& title) = nullptr;
        void (*hideRewardList)() = nullptr;
    };

    static void install(const Hooks& hooks);
    [[nodiscard]] static const Hooks& installed();

    static void showShejiaoUI(int tab);
    static void cleanAllUI();
    [[nodiscard]] static WQLayer* socialPanel();
    static void showRewardList(engine::Array* rows, const std::string& title);
    static void hideRewardList();
};
