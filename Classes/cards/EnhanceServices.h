#pragma once

/// What the enhancement screen asks of the panel hub above it, which installs these
/// functions while it exists; until then each call does nothing.
class EnhanceServices {
public:
    EnhanceServices() = delete;

    struct Hooks {
        /// Closes the hub's material bag and card detail.
        void (*hidePickers)() = nullptr;
        /// Enables or disables every button of the main tool bar.
        void (*enableToolBar)(bool enable) = nullptr;
    };
    /// Installs the functions (a default Hooks{} uninstalls them).
    static void install(const Hooks& hooks);
    [[nodiscard]] static const Hooks& installed();

    static void hidePickers();
    static void enableToolBar(bool enable);
};
