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
    RecordReader push(data);
    if (push.intAt(0, -1) != 0) return;
    if (!push.arrayAt(1)) {
        push_data::refuse(NEW_MSG, "its mail");
        return;
    }
    if (!GlobalData::user) {
        push_data::refuse(NEW_MSG, "a player");
        return;
    }
    UserMsgInfo* mail = UserMsgInfo::create();
    mail->loadFromPacket(push.arrayAt(1));
    GlobalData::user->getUserMsgData()->setNotReadMsg(mail);
    WQEvent::dispatchEvent(MsgEvent::create(MsgEvent::GET_NEW_MSG));
}

void MsgOperaterHandler::getNewGiftNotify(engine::Object* data) {
    RecordReader push(data);
    if (!push.arrayAt(0)) {
        push_data::refuse(NEW_GIFTINFO_NOTIFY, "its gift list");
        return;
    }
    if (!GlobalData::user) {
        push_data::refuse(NEW_GIFTINFO_NOTIFY, "a player");
        return;
    }
    GlobalData::user->getUserGiftData()->loadFromServerPacket(push.arrayAt(0));
    WQEvent::dispatchEvent(MsgEvent::create(MsgEvent::GET_NEW_MSG));
}
