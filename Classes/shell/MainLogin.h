#pragma once

#include <array>
#include <string>

#include "ui/WQLayer.h"

class BodySelectUI;
class ManHuaUI;
class ResLoader;
class ServerLoginWnd;

/// The login layer of the root scene (z 2, touch priority -20). It hosts the login screen,
/// logs in on the game server once the account step has given a player id, sends a player
/// without a character through the intro comic and character creation, loads the game's
/// sprite-sheet groups one after another and hands over to `Render::initGameUI`.
///
/// After the first game login it stays for the rest of the run: a request time-out or a lost
/// game-data connection drops the connections and starts the reconnect wait, and the next
/// connection logs in again silently, refreshes the player state and reopens chat.
///
/// Every way out of a pending game login (a refusal, a time-out, a lost connection) lowers
/// the loading mask and floats a text, so the player is never left behind the mask.
class MainLogin : public WQLayer {
public:
    /// What a refused game login floats: the code's error text, the generic one for a code
    /// without a text of its own.
    [[nodiscard]] static std::string refusalText(int code);
    /// Roads: an existing character logs in directly, a new one is created first.
    static constexpr const char* ROAD_DIRECT = "zhijiedenglu";
    static constexpr const char* ROAD_CREATE = "yaoxuanren";
    /// The sheet groups the game needs, loaded in this order.
    static constexpr std::array<const char*, 7> TEXTURE_GROUPS{"main",  "heroicon", "othericon", "shouye",
                                                               "guide", "card",     "popui"};
    /// Game-server login result codes this layer tells apart.
    static constexpr int LOGIN_OK = 0;
    static constexpr int LOGIN_NO_CHARACTER = 6;

    /// Where the game login stands.
    enum class Stage {
        Waiting,    // no game login sent yet (the account step is on screen)
        LoggingIn,  // the first game login is on its way
        LoggedIn,   // the game server has taken the player (with or without a character)
    };

    /// The layer with its login screen, autoreleased.
    static MainLogin* create();
    ~MainLogin() override;

    /// Builds the login screen.
    void wqviewinit() override;
    /// Adds the login screen at as3 (0, 0) and waits for its "getPlatformUserInfo".
    void initLoginView();

    /// "getPlatformUserInfo": sends "SS.LOGIN_SERVER".
    void onGetPlatformUserInfo(engine::Object* object);
    /// Reply of the first "SS.LOGIN_SERVER".
    void onLoginServer(engine::Object* reply);
    /// The comic has ended or was skipped: the creation screen follows.
    void clickManhua(engine::Object* object);
    /// Adds the creation screen and waits for "dataCreated".
    void initBodySelUI();
    /// "dataCreated": the character exists; the game loads.
    void dataCreated(engine::Object* object);
    /// Raises the mask and loads the sheet groups one after another.
    void startLoad();
    /// One group is loaded: the next one, or the game once all are.
    void onGroupLoaded(engine::Object* path);

    /// "TimedRpcDataContainer.TIMEOUT" (releases the boxed command it is handed): a game-data
    /// command reconnects; a chat or account one only lowers the mask and floats its text.
    void onCmdTimeout(engine::Object* command);
    /// "dataserverConnectFail".
    void onDataServerConnectFailed(engine::Object* object);
    /// "dataserverConnected" after the first game login: logs in again.
    void onDataServerConnected(engine::Object* object);
    /// Reply of a re-login after a reconnect.
    void onReloginServer(engine::Object* reply);

    [[nodiscard]] Stage getStage() const { return m_stage; }
    [[nodiscard]] const std::string& getRoad() const { return m_road; }
    /// Index of the next group to load.
    [[nodiscard]] int getNextGroup() const { return m_nextGroup; }
    /// True once the game layers have been asked for.
    [[nodiscard]] bool isGameStarted() const { return m_gameStarted; }
    [[nodiscard]] ServerLoginWnd* getLoginScreen() const { return m_loginScreen; }
    [[nodiscard]] BodySelectUI* getBodySelectUI() const { return m_bodySelect; }
    [[nodiscard]] ManHuaUI* getManHuaUI() const { return m_comic; }

private:
    MainLogin() = default;
    /// Sends "SS.LOGIN_SERVER" with `selector` as its callback; false when it cannot go.
    bool sendLoginServer(engine::SelCallFuncO selector);
    /// The first game login did not get through: back to `Waiting`, the mask down, `message`
    /// floats, and the account step starts again on the next frame; with `dropConnection` the
    /// game-data connection is closed too.
    void failFirstLogin(const std::string& message, bool dropConnection);
    /// Watches the notices that end a pending or running game session.
    void observeSession();
    void removeLoginScreen();
    /// A fresh login screen in place of the old one: the account step starts again (the
    /// account connection was closed once the player id came).
    void restartAccountStep(float dt);
    void removeBodySelUI();
    void finishLoad();
    /// Drops the game-data and chat connections and starts the reconnect wait.
    static void startReconnect();

    Stage m_stage = Stage::Waiting;
    int m_nextGroup = 0;
    std::string m_road;
    ResLoader* m_loader = nullptr;
    ServerLoginWnd* m_loginScreen = nullptr;
    BodySelectUI* m_bodySelect = nullptr;
    ManHuaUI* m_comic = nullptr;
    bool m_loading = false;
    bool m_gameStarted = false;
};
