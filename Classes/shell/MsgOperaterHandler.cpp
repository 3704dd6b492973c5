#include "shell/MsgOperaterHandler.h"

#include "core/GlobalData.h"
#include "core/events/MsgEvent.h"
#include "data/UserData.h"
#include "data/UserGiftData.h"
#include "data/UserMsgData.h"
#include "data/UserMsgInfo.h"
#include "shell/PushData.h"

void MsgOperaterHandler::initActionHandlers() {
    registerAction(NEW_MSG, engine::callfuncO(&MsgOperaterHandler::getNewMsgInfo));
    registerAction(NEW_GIFTINFO_NOTIFY, engine::callfuncO(&MsgOperaterHandler::getNewGiftNotify));
}

void MsgOperaterHandler::getNewMsgInfo(engine::Object* data) {
    const ReplyReader push(data, NEW_MSG);
    if (!push.succeeded()) return;
    engine::Array* record = push.arrayAt(1);
    if (!record) {
        push_data::refuse(NEW_MSG, "its mail");
        return;
    }
    if (!GlobalData::user) {
        push_data::refuse(NEW_MSG, "a player");
        return;
    }
    UserMsgInfo* mail = UserMsgInfo::create();
    mail->loadFromPacket(record);
    GlobalData::user->getUserMsgData()->setNotReadMsg(mail);
    WQEvent::dispatchEvent(MsgEvent::create(MsgEvent::GET_NEW_MSG));
}

void MsgOperaterHandler::getNewGiftNotify(engine::Object* data) {
    const ReplyReader push(data, NEW_GIFTINFO_NOTIFY);
    engine::Array* gifts = push.arrayAt(0);
    if (!gifts) {
        push_data::refuse(NEW_GIFTINFO_NOTIFY, "its gift list");
        return;
    }
    if (!GlobalData::user) {
        push_data::refuse(NEW_GIFTINFO_NOTIFY, "a player");
        return;
    }
    GlobalData::user->getUserGiftData()->loadFromServerPacket(gifts);
    WQEvent::dispatchEvent(MsgEvent::create(MsgEvent::GET_NEW_MSG));
}
