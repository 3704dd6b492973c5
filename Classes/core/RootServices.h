#pragma once

#include <string>

class MainDialog;
class MainGuide;

/// The root scene's services as every layer below it reaches them: the screen mask, floating
/// messages, the adventure screens' lock, the dialog hub, the game layers and the way back to
/// the login screen. The root scene installs its functions while it exists (the chat texts
/// install theirs); until a function is installed its call does nothing and a query gives
/// the stated default. Nothing below the root scene reaches it any other way.
class RootServices {
public:
    RootServices() = delete;

    /// The root scene's one-second tick, which drives time-outs and the reconnect wait.
    static constexpr const char* GLOBAL_TIMER_EVENT = "Render::GlobalTimerEvent";

    struct Hooks {
        void (*addScreenMask)(bool withRing, bool forServerCall) = nullptr;
        void (*removeScreenMask)(bool onlyServerCallMask) = nullptr;
        void (*floatingMsg)(const std::string& text) = nullptr;
        void (*lockJianghuScene)(bool lock) = nullptr;
        void (*initGameUI)() = nullptr;
        void (*reLogin)() = nullptr;
        MainDialog* (*dialogHub)() = nullptr;
        MainGuide* (*tutorial)() = nullptr;
        std::string (*chatErrorText)(int code) = nullptr;
    };
    /// Installs the functions (a default Hooks{} uninstalls them all).
    static void install(const Hooks& hooks);
    [[nodiscard]] static const Hooks& installed();

    /// Raises the screen mask (`withRing`: with the loading ring; `forServerCall`: marked as a
    /// server call's). The default is a screen's mask with its ring.
    static void addScreenMask(bool withRing = true, bool forServerCall = false);
    /// Lowers the mask; with `onlyServerCallMask` only when a server call raised it.
    static void removeScreenMask(bool onlyServerCallMask = false);
    /// A floating message of `text` for 1.5 s; nothing for an empty text.
    static void floatingMsg(const std::string& text);
    /// Sets the enabled state of the adventure screens' controls (enabled = !lock).
    static void lockJianghuScene(bool lock);
    /// Builds the game layers after a game-server login.
    static void initGameUI();
    /// Back to the login screen.
    static void reLogin();
    /// The dialog hub, or null while there is none.
    [[nodiscard]] static MainDialog* dialogHub();
    /// The tutorial layer, or null while there is none.
    [[nodiscard]] static MainGuide* tutorial();
    /// The text of a chat error code; "" while nobody answers.
    [[nodiscard]] static std::string chatErrorText(int code);
};
