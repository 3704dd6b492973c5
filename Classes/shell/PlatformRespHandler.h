#pragma once

#include "net/BaseRespHandler.h"
#include "net/CommandNames.h"

/// The "PLT" push handler of the account connection. Its two actions take the account
/// server's login and logout results and do nothing with them: the login windows read those
/// answers through their request callbacks.
class PlatformRespHandler : public BaseRespHandler, public PlatformRespHandlerNames {
public:
    RECORD_CREATE_FUNC(PlatformRespHandler)

    void initActionHandlers() override;

    void loginPlatformRst(engine::Object* data);
    void logoutPlatformRst(engine::Object* data);
};
