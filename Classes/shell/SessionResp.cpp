#include "shell/SessionResp.h"

#include "core/Global.h"
#include "core/Render.h"
#include "core/RootServices.h"
#include "data/RecordReader.h"
#include "engine/base/Log.h"
#include "net/CNetWorkManager.h"
#include "shell/PushData.h"
#include "ui/MainDialog.h"
#include "ui/WarningDialog.h"

namespace {
// OK and cancel: the player may stay in the game.
constexpr int kOkAndCancel = 1;
}  // namespace

void SessionResp::initActionHandlers() {
    registerAction(LOGIN_SERVER_RESULT, engine::callfuncO(&SessionResp::loginResult));
    registerAction(LOGOUT_SERVER_RESULT, engine::callfuncO(&SessionResp::logoutResult));
    registerAction(KEEP_ALIVE_RESULT, engine::callfuncO(&SessionResp::keepAliveResult));
    registerAction(CREATE_CHARACTER_RESULT, engine::callfuncO(&SessionResp::createCharaterResult));
}

const char* SessionResp::logoutTextId(int code) {
    switch (code) {
        case 8:
            return "tqd_74";
        case 46:
            return "tqd_75";
        case 47:
            return "tqd_76";
        default:
            return nullptr;
    }
}

void SessionResp::loginResult(engine::Object* data) {
    const ReplyReader push(data, LOGIN_SERVER_RESULT);
    if (push.code() < 0) {
        push_data::refuse(LOGIN_SERVER_RESULT, "a code");
        return;
    }
    const char* tid = logoutTextId(push.code());
    if (!tid) return;
    if (CNetWorkManager* network = Global::getNetworkManager()) network->forceStopCheck();
    MainDialog* hub = MainDialog::current();
    if (!hub) {
        engine::log("SessionResp: no dialog layer for the forced logout %d", push.code());
        return;
    }
    hub->showWarningDialog(this, push_data::text(tid), "", kOkAndCancel,
                           engine::callfuncO(&SessionResp::onCloseWarningWnd));
}

void SessionResp::logoutResult(engine::Object* /*data*/) {}

void SessionResp::keepAliveResult(engine::Object* /*data*/) {}

void SessionResp::createCharaterResult(engine::Object* /*data*/) {}

void SessionResp::onCloseWarningWnd(engine::Object* result) {
    if (RecordReader(result).intAt(0, -1) != 0) return;
    // The relogin removes the dialog hub and with it the box whose button is calling; the box
    // holds itself through its answer and posts no close during a relogin.
    RootServices::reLogin();
}
