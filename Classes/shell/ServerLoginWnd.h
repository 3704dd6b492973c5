#pragma once

#include <string>
#include <vector>

#include "engine/widget/ControlButton.h"
#include "ui/WQLayer.h"

class PlatformBindWnd;
class PlatformChangePwdWnd;
class PlatformLoginWnd;
class PlatformRegWnd;
class ReplyReader;
class SysServerInfo;
class WQButton;
class WQImage;
class WQLabel;

namespace engine {
class Array;
class Armature;
}  // namespace engine

/// The login screen: the account step of the login road. It signs the player in on the
/// account server (the own-account forms, a guest account or a publishing channel's SDK),
/// remembers the account in the local settings, shows the chosen game server, and on a touch
/// connects the game-data connection and asks the account server for the player's id there.
/// It ends by posting "getPlatformUserInfo", on which the login layer logs in on the game
/// server.
///
/// Every account request goes over the account connection with a call time-out; one sent
/// while that connection is down connects first and then goes out ("now or after
/// connecting"). Passwords are kept in memory only while the screen lives and are remembered
/// only in protected form; neither they nor a channel's user id are ever logged.
class ServerLoginWnd : public WQLayer {
public:
    /// Names of the account actions run once the account connection is up.
    static inline const std::string DO_LOGIN = "dologinPlatform";
    static inline const std::string DO_TIYAN = "doTiyanRequest";
    static inline const std::string DO_REGISTER = "doRegPlatform";
    static inline const std::string DO_CHANGE_PASSWORD = "doChangePlatformPsd";
    static inline const std::string DO_BIND = "doBindAccount";

    static inline const std::string BTN_SERVER_LIST = "serverlist";
    static inline const std::string BTN_ACCOUNT = "account";

    static constexpr int kRequestTimeout = 20;
    static constexpr float kLogoDelay = 0.2f;
    static constexpr float kBindMessageSeconds = 1.5f;
    /// A touch beginning this soon after the Login tap is that tap's second click.
    static constexpr double kDoubleClickSeconds = 0.5;

    /// The screen, autoreleased; building it starts the login road.
    static ServerLoginWnd* create();
    ~ServerLoginWnd() override;

    /// Builds the view, reads the remembered account and starts the login road.
    void wqviewinit() override;
    void onEnter() override;
    /// Tears the view down: logo, buttons, forms, observers and the logo export.
    void onExit() override;
    /// Notes when a touch began: the second click of a double click on Login is no touch to
    /// enter.
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    /// Touch to enter the chosen server (while entering is on).
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;

    // --- the login road ---
    /// Starts the login of the publishing channel `Global::PLATFORM_ID`: its SDK through the
    /// host, or the own-account road.
    void realShowLoginWnd();
    /// A channel's SDK login succeeded: its account is the channel id, "_" and `uid`, with
    /// that same text as its password.
    void onPlatformUserLogined(const std::string& uid);
    /// The own-account road: the login form after a failed login or the account button,
    /// else the remembered account logged in at once, else an empty form.
    void showOwnLoginWnd();
    /// The login form's Login button was tapped (now, on the director's clock).
    void loginTapped();
    /// Stores the account and logs in ("PLT.LOGIN_PLAT" with the MD5 of the password).
    void loginPlatform(const std::string& name, const std::string& password, bool sdkLogin);
    /// A new guest account ("PLT.TIYAN").
    void tiyanPlatform();
    /// Stores the account and registers it ("PLT.REG_PLAT" with the MD5 of the password).
    void regPlatform(const std::string& name, const std::string& password);
    /// The password form's answer: [false] back to the login road; [true, old, new] changes
    /// the password ("PLT.CHANGEPSD", both as typed).
    void changePlatformPsd(engine::Array* change);

    // --- forms ---
    /// Closes the own forms and opens the guest-bind form, answering to `bindCallback`.
    void showBindWnd();
    /// The bind form's answer: [false, []] or [true, [name, password]].
    void bindCallback(engine::Object* answer);
    /// Shows the open register form again, or a new one in place of the other forms.
    void showOwnRegWnd();
    /// A new password form in place of the other forms.
    void showChangePsdRegWnd();
    void hideOwnLoginWnd();
    void hideOwnRegWnd();
    void hideChangePsdWnd();
    /// Removes the guest-bind form.
    void hideAccountBindUI();
    /// Every own form.
    void hideAllWnd();

    // --- servers ---
    /// Makes `row` the chosen server (null: the newest one) and turns entering on.
    void setLoginServer(SysServerInfo* row);
    /// Observer of "serverSelected" ([server id]).
    void serverSelectedHandler(engine::Object* event);
    /// Remembers `action` and connects the account connection; the action runs once it is up.
    void connectRegServer(const std::string& action);

    // --- what the screen shows (for its owner and tests) ---
    [[nodiscard]] PlatformLoginWnd* getLoginForm() const { return m_loginForm; }
    [[nodiscard]] PlatformRegWnd* getRegForm() const { return m_regForm; }
    [[nodiscard]] PlatformChangePwdWnd* getChangePwdForm() const { return m_changePwdForm; }
    /// The guest-bind form, which lives on the dialog hub.
    [[nodiscard]] static PlatformBindWnd* getBindForm();
    [[nodiscard]] WQLabel* getServerLabel() const { return m_serverLabel; }
    [[nodiscard]] WQImage* getEnterImage() const { return m_enterImage; }
    [[nodiscard]] WQButton* getServerListButton() const { return m_serverListButton; }
    [[nodiscard]] WQButton* getAccountButton() const { return m_accountButton; }
    [[nodiscard]] WQLayer* getServerList() const { return m_serverList; }
    [[nodiscard]] int getServerId() const { return m_serverId; }
    [[nodiscard]] const std::string& getAccountName() const { return m_accountName; }
    [[nodiscard]] bool isEnterOn() const { return isTouchEnabled(); }
    /// The account request under way ("" for none).
    [[nodiscard]] const std::string& getRequestOut() const { return m_requestOut; }

    /// The screen on stage, or null.
    [[nodiscard]] static ServerLoginWnd* current();

private:
    ServerLoginWnd() = default;

    enum class AccountReply { Login, Register, Guest };

    void showLogo(float dt);
    void onButton(engine::Object* sender, engine::ControlEvents event);
    WQButton* makeButton(const std::string& frame, float x, float y, const std::string& name);
    void showServerList();
    void onServerListClose(engine::Object* event);
    void onAccountButton();
    void hideSignedInControls();

    // "now or after connecting"
    void sendOrConnect(const std::string& action);
    void runAction(const std::string& action);
    void observePlatServer();
    void onPlatServerConnected(engine::Object* object);
    void onPlatServerConnectFail(engine::Object* object);
    void sendAccountCmd(const std::string& command, engine::Array* params, engine::SelCallFuncO selector);
    /// Marks an account request (or connecting for `what`) as out, "" as over; the login
    /// form's buttons wait meanwhile.
    void setRequestOut(const std::string& what);
    /// An account request or connection ended without a usable reply: mask down, `message`
    /// floats, the connection is dropped and the screen offers the way forward for `what`.
    void accountStepFailed(const std::string& what, const std::string& message);
    /// After a refused or failed login the form keeps the typed name and loses the password.
    void keepTypedName();

    // replies
    void onLoginReply(engine::Object* data);
    void onRegReply(engine::Object* data);
    void onTiyanReply(engine::Object* data);
    void handleAccountReply(const ReplyReader& reply, AccountReply kind);
    void platformLogined();
    void onChangePsdReply(engine::Object* data);
    void onBindReply(engine::Object* data);
    /// Remembers the signed-in account's name and password (protected) under `cache`.
    void rememberAccount(const std::string& cache, bool withSounds);

    // entering the chosen server
    void startEnter();
    void onDataServerConnected(engine::Object* object);
    void onDataServerConnectFail(engine::Object* object);
    void stopObservingDataServer();
    void sendPlayerIdRequest();
    void onPlayerIdReply(engine::Object* data);
    void onRequestTimeout(engine::Object* command);

    std::string m_accountName;
    std::string m_password;  // as typed; memory only
    bool m_sdkLogin = false;
    WQImage* m_staticLogo = nullptr;
    engine::Armature* m_logo = nullptr;
    int m_serverId = 0;
    engine::WeakRef<SysServerInfo> m_chosenServer;
    WQLayer* m_serverList = nullptr;
    WQButton* m_serverListButton = nullptr;
    WQButton* m_accountButton = nullptr;
    WQLabel* m_serverLabel = nullptr;
    WQLabel* m_versionLabel = nullptr;
    WQImage* m_enterImage = nullptr;
    PlatformLoginWnd* m_loginForm = nullptr;
    PlatformRegWnd* m_regForm = nullptr;
    PlatformChangePwdWnd* m_changePwdForm = nullptr;
    std::string m_pendingAction;
    engine::Array* m_changePsdData = nullptr;  // retained: [confirmed, old, new]
    engine::Array* m_bindData = nullptr;       // retained: the "PLT.BIND" parameters
    bool m_entering = false;                   // from the touch until the player id is known
    bool m_connecting = false;                 // the account connection is being opened
    std::string m_requestOut;                  // the account request under way, "" for none
    double m_loginTappedAt = -1;               // director time of the last Login tap
    bool m_touchIsSecondClick = false;         // the touch under way began as one
};
