#include "shell/ChatRespHandler.h"

#include "core/Global.h"
#include "core/RootServices.h"
#include "data/RecordReader.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "net/CNetWorkManager.h"
#include "shell/ChatChannelType.h"
#include "shell/ChatData.h"
#include "shell/ChatStringUtil.h"
#include "shell/IChatInfo.h"

namespace {

/// The store, or null with a log line naming the dropped push.
ChatData* chatStore(const char* command) {
    if (!Global::chatdata) engine::log("ChatRespHandler: %s without a chat store, dropped", command);
    return Global::chatdata;
}

void malformed(const char* command) { engine::log("ChatRespHandler: a malformed %s, dropped", command); }

}  // namespace

void ChatRespHandler::initActionHandlers() {
    registerAction(WORLD_CHAT_MSG, engine::callfuncO(&ChatRespHandler::worldChatRst));
    registerAction(GUILD_CHAT_MSG, engine::callfuncO(&ChatRespHandler::guildChatRst));
    registerAction(PRIVATE_CHAT_MSG, engine::callfuncO(&ChatRespHandler::privateChatRst));
    registerAction(GM_CHAT_MSG, engine::callfuncO(&ChatRespHandler::gmChatRst));
    registerAction(SEND_INVITE_MSG, engine::callfuncO(&ChatRespHandler::sendInviteRst));
    registerAction(READ_GMCHAT_MSG, engine::callfuncO(&ChatRespHandler::readGmChatRst));
    registerAction(SYSTEM_CHAT_NOTICE, engine::callfuncO(&ChatRespHandler::sysChatNoticeNotify));
    registerAction(CHAT_RECONNECT_NOTICE, engine::callfuncO(&ChatRespHandler::chatReconnectNotify));
    registerAction(CHAT_KEEPALIVE_R, engine::callfuncO(&ChatRespHandler::keepAliveRst));
}

void ChatRespHandler::worldChatRst(engine::Object* data) { putChatLine(WORLD_CHAT_MSG, data, Kind::Normal, true); }
void ChatRespHandler::guildChatRst(engine::Object* data) { putChatLine(GUILD_CHAT_MSG, data, Kind::Normal, true); }
void ChatRespHandler::privateChatRst(engine::Object* data) { putChatLine(PRIVATE_CHAT_MSG, data, Kind::Private, true); }
void ChatRespHandler::gmChatRst(engine::Object* data) { putChatLine(GM_CHAT_MSG, data, Kind::Normal, false); }
void ChatRespHandler::sendInviteRst(engine::Object* data) { putChatLine(SEND_INVITE_MSG, data, Kind::Invite, false); }

void ChatRespHandler::putChatLine(const char* command, engine::Object* data, Kind kind, bool showError) {
    if (!data) return;
    const RecordReader reader(data);
    const auto* code = engine::as<engine::Integer>(reader.at(0));
    if (!code) {
        malformed(command);
        return;
    }
    if (code->getValue() != 0) {
        if (showError) RootServices::floatingMsg(ChatStringUtil::getErrorMessage(code->getValue()));
        return;
    }
    const auto* channel = engine::as<engine::Integer>(reader.at(1));
    engine::Array* fields = reader.arrayAt(2);
    if (!channel || !fields) {
        malformed(command);
        return;
    }
    ChatData* store = chatStore(command);
    if (!store) return;
    IChatInfo* record = nullptr;
    switch (kind) {
        case Kind::Private:
            record = PrivateChatInfo::create();
            break;
        case Kind::Invite:
            record = InviteChatInfo::create();
            break;
        case Kind::Normal:
            record = NormalChatInfo::create();
            break;
    }
    if (!record) return;
    record->fromArray(fields);
    store->putNewChatdata(channel->getValue(), record);
}

void ChatRespHandler::readGmChatRst(engine::Object* data) {
    auto* list = engine::as<engine::Array>(data);
    if (!list) {
        malformed(READ_GMCHAT_MSG);
        return;
    }
    ChatData* store = chatStore(READ_GMCHAT_MSG);
    if (!store) return;
    engine::Array* records = engine::Array::create();
    for (engine::Object* element : *list) {
        // A history entry without its text says nothing; the rest still count.
        if (!engine::as<engine::String>(RecordReader(element).at(0))) {
            malformed(READ_GMCHAT_MSG);
            continue;
        }
        if (GmChatInfo* record = GmChatInfo::create()) {
            record->fromArray(element);
            records->add(record);
        }
    }
    store->putNewGmChatData(records);
}

void ChatRespHandler::sysChatNoticeNotify(engine::Object* data) {
    if (!data) return;
    if (!engine::as<engine::String>(RecordReader(data).at(1))) {
        malformed(SYSTEM_CHAT_NOTICE);
        return;
    }
    ChatData* store = chatStore(SYSTEM_CHAT_NOTICE);
    if (!store) return;
    SystemChatInfo* record = SystemChatInfo::create();
    if (!record) return;
    record->fromArray(data);
    store->putNewChatdata(ChatChannelType::NOTICE, record);
}

void ChatRespHandler::chatReconnectNotify(engine::Object* /*data*/) {
    CNetWorkManager* network = Global::getNetworkManager();
    if (!network) return;
    CChatServerManager* chat = network->getChatManager();
    if (!chat->isReconnectEligible()) {
        engine::log("ChatRespHandler: a reconnect request before chat was opened, ignored");
        return;
    }
    chat->connect(Global::CHAT_SERVER_HOST, Global::CHAT_SERVER_PORT);
}

void ChatRespHandler::keepAliveRst(engine::Object* /*data*/) {}
