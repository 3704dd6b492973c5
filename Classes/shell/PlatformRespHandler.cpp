#include "shell/PlatformRespHandler.h"

void PlatformRespHandler::initActionHandlers() {
    registerAction(LOGIN_PLATFORM_RESULT, engine::callfuncO(&PlatformRespHandler::loginPlatformRst));
    registerAction(LOGOUT_PLATFORM_RESULT, engine::callfuncO(&PlatformRespHandler::logoutPlatformRst));
}

void PlatformRespHandler::loginPlatformRst(engine::Object* /*data*/) {}

void PlatformRespHandler::logoutPlatformRst(engine::Object* /*data*/) {}
