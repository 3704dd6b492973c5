#pragma once

/// The screens of other features that the shop's items lead to. The start-up code installs
/// them (they live with the scene layer and the panel hub); until then each does nothing.
class ShopLinks {
public:
    ShopLinks() = delete;
    struct Hooks {
        /// Courtship: (open the notice board, open the divorce page).
        void (*goJieYuan)(bool publish, bool divorce) = nullptr;
        /// The secret-manual page on a tab.
        void (*showMiJiUI)(int tab, bool flag) = nullptr;
        /// Closes the card-detail panel when one is open.
        void (*hideCardDetailInfoUI)() = nullptr;
    };
    static void install(const Hooks& hooks);
    static void goJieYuan(bool publish, bool divorce);
    static void showMiJiUI(int tab, bool flag);
    static void hideCardDetailInfoUI();
};
