#pragma once

#include <string>

#include "core/RootServices.h"
#include "engine/scene/Scene.h"

class ExitLayer;
class MainDialog;
class MaskLayer;
class WarningWnd;
class WQLayer;

namespace engine {
class Sprite;
}

/// The root scene: the only scene after the logo, reached everywhere as `Global::render`.
///
/// It holds the layer stack (z order, bottom first, with touch priorities): the scene-switching
/// layer (z 0, priority 0), the panel hub (1, -10), the login layer (2, -20), the mini-game host
/// (3, -30), the tutorial (4, -40), the chat screen (5, -50), the dialog hub (6, -60), the
/// screen mask (7, -70), the back-key layer (8) and the warning window (10, -128). It runs the
/// two clocks of the game: the 1/30 s drain of the cross-thread queue and the one-second
/// tick "Render::GlobalTimerEvent". It offers the screen mask, floating messages, the update
/// prompt of a version mismatch, and the way back to the login screen.
///
/// Layers are children of the scene; the members below are plain references, forgotten when
/// the layer is removed. The login layer, the game layers and the chat screen take their
/// slots as their classes join the game; until then those slots stay empty.
class Render : public engine::Scene {
public:
    /// Posted once a second, with no object, while the scene is on stage.
    static constexpr const char* GLOBAL_TIMER_EVENT = RootServices::GLOBAL_TIMER_EVENT;
    static constexpr float QUEUE_INTERVAL = 0.0333333f;
    static constexpr float TIMER_INTERVAL = 1.0f;
    /// How long after a relogin the start layers are built again.
    static constexpr float RELOGIN_DELAY = 0.2f;
    static constexpr const char* BACKGROUND_IMAGE = "ui/scene_background.png";
    /// Text of the update prompt.
    static constexpr const char* UPDATE_TID = "tqd_84";

    // Stack slots: z orders and touch priorities.
    static constexpr int SCENE_Z = 0, SCENE_PRIORITY = 0;
    static constexpr int UI_Z = 1, UI_PRIORITY = -10;
    static constexpr int LOGIN_Z = 2, LOGIN_PRIORITY = -20;
    static constexpr int LITEAPP_Z = 3, LITEAPP_PRIORITY = -30;
    static constexpr int GUIDE_Z = 4, GUIDE_PRIORITY = -40;
    static constexpr int CHAT_Z = 5, CHAT_PRIORITY = -50;
    static constexpr int DIALOG_Z = 6, DIALOG_PRIORITY = -60;
    static constexpr int MASK_Z = 7;
    static constexpr int EXIT_Z_GAME = 8;
    static constexpr int WARNING_Z = 10;

    /// The root scene with its start layers, autoreleased; null when initialisation fails. It
    /// becomes `Global::render` and installs its services for the layers below it
    /// (`RootServices`).
    static Render* create();
    ~Render() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    /// Builds the start layers: background, login layer, dialog hub, mask, back-key layer.
    void initControls(float dt);
    /// Builds the game layers after a game-server login and lifts the dialog hub, the mask and
    /// the back-key layer above them.
    void initGameUI();
    /// Back to the home town: closes every dialog, scene and panel, shows the side bar and the
    /// town and selects tool-bar button 1.
    void initShouye();
    /// Opens the chat screen (created on first use) returning to `backLayer`.
    void showChatUI(int channel, bool flag, const std::string& text, WQLayer* backLayer);
    /// "showHuodongList": the event page at the event's first number; releases the event.
    void showHuodongListHandler(engine::Object* event);
    /// The chat's team-tower invitation ends here.
    void gotoZuduiChuangguanUI(int /*a*/, int /*b*/) {}
    /// A floating message for 1.5 s through the dialog hub; nothing while there is none.
    void floatingMsg(const std::string& text);

    /// Raises the screen mask. The first raise decides whose mask it is: `forServerCall`
    /// marks it as a server call's.
    void addScreenMask(bool withRing, bool forServerCall);
    /// Lowers the mask; with `onlyServerCallMask` only a server call's mask is lowered, so a
    /// mask raised by a screen survives replies and time-outs.
    void removeScreenMask(bool onlyServerCallMask);

    /// Removes the chat screen and forgets it; releases `object` when one is given.
    void hideChatUI(engine::Object* object);

    /// Shows the warning window (created on first use) with `text`; its buttons call
    /// (target, selector) with a boxed bool, true for OK.
    void showWarningWnd(const std::string& text, engine::Object* target, engine::SelCallFuncO selector);
    /// Removes the warning window and forgets it.
    void closeWarningWnd();
    /// "versionError": the update prompt. Releases `object` when one is given.
    void onVerionError(engine::Object* object);
    /// The update prompt's answer: OK with a web download address opens it in the host's
    /// browser; anything else quits.
    void onUpdateConfirm(engine::Object* result);

    /// Sets the enabled state of the adventure screens' controls (enabled = !lock), of those
    /// that exist.
    void lockJianghuScene(bool lock);

    /// Back to the login screen: drops the player's state, logs out of the game-data and chat
    /// connections and of the channel's SDK, removes every layer and builds the start layers
    /// again after `RELOGIN_DELAY`. Releases `object` when one is given.
    void reLogin(engine::Object* object);
    /// Removes every layer, forgetting each.
    void disposeControls();

    /// The one-second tick.
    void onTimer(float dt);

    [[nodiscard]] engine::Sprite* getBackgroundSprite() const { return m_backgroundSprite; }
    [[nodiscard]] WQLayer* getMainLogin() const { return m_mainLogin; }
    [[nodiscard]] WQLayer* getMainScene() const { return m_mainScene; }
    [[nodiscard]] WQLayer* getMainUI() const { return m_mainUI; }
    [[nodiscard]] WQLayer* getMainChat() const { return m_mainChat; }
    [[nodiscard]] MainDialog* getMainDialog() const { return m_mainDialog; }
    [[nodiscard]] WQLayer* getMainGuide() const { return m_mainGuide; }
    [[nodiscard]] WQLayer* getMainLiteApp() const { return m_mainLiteApp; }
    [[nodiscard]] MaskLayer* getMaskLayer() const { return m_maskLayer; }
    [[nodiscard]] ExitLayer* getExitLayer() const { return m_exitLayer; }
    [[nodiscard]] WarningWnd* getWarningWnd() const { return m_warningWnd; }
    /// True when the mask on screen was raised for a server call.
    [[nodiscard]] bool isRpcMask() const { return m_rpcMask; }

private:
    Render() = default;
    void installSeams();
    void removeSeams();
    void logoutChannel();
    template <class T>
    void dropLayer(T*& slot, bool childrenFirst);

    WarningWnd* m_warningWnd = nullptr;
    engine::Sprite* m_backgroundSprite = nullptr;
    WQLayer* m_mainLogin = nullptr;  // the login layer
    WQLayer* m_mainScene = nullptr;  // the scene-switching layer
    WQLayer* m_mainUI = nullptr;     // the panel hub
    WQLayer* m_mainChat = nullptr;   // the chat screen (a MainChat), on first use
    MainDialog* m_mainDialog = nullptr;
    WQLayer* m_mainGuide = nullptr;  // the tutorial layer
    MaskLayer* m_maskLayer = nullptr;
    WQLayer* m_mainLiteApp = nullptr;  // the mini-game host
    ExitLayer* m_exitLayer = nullptr;
    bool m_rpcMask = false;
};
