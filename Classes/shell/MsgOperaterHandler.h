#pragma once

#include "net/BaseRespHandler.h"
#include "net/CommandNames.h"

/// The "MSG_SERVER_OP" push handler of the game-data connection: new mail and new gifts, told
/// to the mail screens with "GET_NEW_MSG".
class MsgOperaterHandler : public BaseRespHandler, public MsgOperaterHandlerNames {
public:
    RECORD_CREATE_FUNC(MsgOperaterHandler)

    void initActionHandlers() override;

    /// "MSG_SERVER_OP.NEW_MSG" [code, mail]: code 0 hands the mail to the mail list and
    /// posts "GET_NEW_MSG"; any other code does nothing.
    void getNewMsgInfo(engine::Object* data);
    /// "MSG_SERVER_OP.NEW_GIFTINFO_N" [gift list]: reloads the gifts and posts "GET_NEW_MSG".
    void getNewGiftNotify(engine::Object* data);
};
