#pragma once

#include "net/BaseRespHandler.h"
#include "net/CommandNames.h"

/// The "SS" push handler of the game-data connection: the server ends the session (logged in
/// elsewhere and the like) with "SS.LOG_S_R" [code]; the player confirms and is taken back to
/// the login screen, or cancels and stays in the game.
class SessionResp : public BaseRespHandler, public SessionRespNames {
public:
    RECORD_CREATE_FUNC(SessionResp)

    void initActionHandlers() override;

    /// "SS.LOG_S_R": for codes 8, 46 and 47 stops the reconnect check and opens the
    /// warning dialog with the code's text; any other code does nothing.
    void loginResult(engine::Object* data);
    void logoutResult(engine::Object* data);
    void keepAliveResult(engine::Object* data);
    void createCharaterResult(engine::Object* data);
    /// The dialog's answer [0 confirmed / 1 cancelled]: confirmed goes back to the login screen.
    void onCloseWarningWnd(engine::Object* result);

    /// The text id of a forced-logout code, or null for a code that ends nothing.
    [[nodiscard]] static const char* logoutTextId(int code);
};
