#pragma once

#include <string>

namespace engine {
class Array;
class Object;
}  // namespace engine

/// What the event pages ask of the panel hub (the reward-list popup lives with the PvE
/// screens, the tool bar with the hub). The hub installs them; until then each does nothing.
class HuodongLinks {
public:
    HuodongLinks() = delete;
    struct Hooks {
        /// Opens the reward-list popup over `rows` (UserResourceData) with the title `title`.
        void (*showRewardList)(engine::Array* rows, const std::string& title) = nullptr;
        /// Closes it.
        void (*hideRewardList)() = nullptr;
        /// Shows the main tool bar (the event hub has no back bar of its own).
        void (*showToolBar)() = nullptr;
        /// Opens the shop on its first tab.
        void (*showShop)() = nullptr;
        /// Opens the card detail on `card` with the action buttons `buttons` (ButtonHandlerObj),
        /// no mode text, no layer to return to and no back button.
        void (*showCardDetail)(engine::Object* card, engine::Array* buttons) = nullptr;
    };
    /// The reward-list popup's close notification.
    static constexpr const char* REWARD_LIST_CLOSE = "LianwuRewardUI.CLOSE";

    static void install(const Hooks& hooks);
    static void showRewardList(engine::Array* rows, const std::string& title);
    static void hideRewardList();
    static void showToolBar();
    static void showShop();
    static void showCardDetail(engine::Object* card, engine::Array* buttons);
};
