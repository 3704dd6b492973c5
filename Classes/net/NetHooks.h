#pragma once

#include <string>

#include "core/Render.h"

/// What the network layer asks of the layers built above it (the root scene, the chat texts),
/// as functions their owners install. Until one is installed its call
/// does nothing and a query gives the stated default.
class NetHooks {
public:
    NetHooks() = delete;

    /// The root scene's one-second tick, which drives time-outs and the reconnect wait.
    static constexpr const char* GLOBAL_TIMER_EVENT = Render::GLOBAL_TIMER_EVENT;

    struct Hooks {
        /// Sets the enabled state of the adventure screens' controls (enabled = !lock).
        void (*lockJianghuScene)(bool lock) = nullptr;
        /// Shows a short floating message.
        void (*floatingMsg)(const std::string& text) = nullptr;
        /// The text of a chat error code.
        std::string (*chatErrorText)(int code) = nullptr;
    };
    /// Installs the functions (a default Hooks{} uninstalls them).
    static void install(const Hooks& hooks);
    [[nodiscard]] static const Hooks& installed();

    static void lockJianghuScene(bool lock);
    static void floatingMsg(const std::string& text);
    /// "" while nobody answers.
    [[nodiscard]] static std::string chatErrorText(int code);
};
