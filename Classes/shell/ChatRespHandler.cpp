/*
 * Turns pushes from the chat connection into records and hands them to the shared chat store. Each
 * command is bound to a member; the five chat-line members differ only in command, record kind and
 * whether a failure is shown, and all meet in putChatLine. The GM history, notices and the
 * reconnect request take their own paths because their payloads have other shapes. A line or
 * notice is checked for the elements it needs before its record is created, so a malformed one
 * leaves the store untouched.
 */
#include "shell/ChatRespHandler.h"

#include "core/Global.h"
#include "core/RootServices.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "net/CNetWorkManager.h"
#include "net/ReplyReader.h"
#include "shell/ChatChannelType.h"
#include "shell/ChatData.h"
#include "shell/ChatStringUtil.h"
#include "shell/IChatInfo.h"

namespace {

/// The store, or null with a log line naming the dropped push.
ChatData* chatStore(const char* command) {
    // The store is looked up again for each push and not kept in the handler, so callers must test
    // the result for null each time.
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

// World and guild lines are both Normal records: the channel number inside the payload, not the
// command, tells the store where a line belongs.
void ChatRespHandler::worldChatRst(engine::Object* data) { putChatLine(WORLD_CHAT_MSG, data, Kind::Normal, true); }
void ChatRespHandler::guildChatRst(engine::Object* data) { putChatLine(GUILD_CHAT_MSG, data, Kind::Normal, true); }
void ChatRespHandler::privateChatRst(engine::Object* data) { putChatLine(PRIVATE_CHAT_MSG, data, Kind::Private, true); }
void ChatRespHandler::gmChatRst(engine::Object* data) { putChatLine(GM_CHAT_MSG, data, Kind::Normal, false); }
void ChatRespHandler::sendInviteRst(engine::Object* data) { putChatLine(SEND_INVITE_MSG, data, Kind::Invite, false); }

void ChatRespHandler::putChatLine(const char* command, engine::Object* data, Kind kind, bool showError) {
    if (!data) return;
    const ReplyReader reply(data, command);
    // The code's presence is tested before its value, so a payload without an integer code is
    // logged as malformed and not shown to the user as a chat error.
    if (!reply.hasInt(0)) {
        malformed(command);
        return;
    }
    if (!reply.succeeded()) {
        if (showError) RootServices::floatingMsg(ChatStringUtil::getErrorMessage(reply.code()));
        return;
    }
    // Channel and record are demanded only after success, since a failure may carry just its code:
    // [3] floats the text of "tqd_90" and has already returned, while [0] alone is logged as
    // malformed here.
    engine::Array* fields = reply.arrayAt(2);
    if (!reply.hasInt(1) || !fields) {
        malformed(command);
        return;
    }
    ChatData* store = chatStore(command);
    if (!store) return;
    IChatInfo* record = nullptr;
    // The kind picks the record class, and with it the fromArray that reads the fields. The record
    // is filled before it is stored, so the store receives it complete.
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
    store->putNewChatdata(reply.intAt(1), record);
}

void ChatRespHandler::readGmChatRst(engine::Object* data) {
    // There is no result code in this payload: the outer array is the history itself, hence
    // valid() where the chat lines use succeeded().
    const ReplyReader list(data, READ_GMCHAT_MSG);
    if (!list.valid()) {
        malformed(READ_GMCHAT_MSG);
        return;
    }
    ChatData* store = chatStore(READ_GMCHAT_MSG);
    if (!store) return;
    // The store gets this array even when it stays empty. Of three entries whose second lacks its
    // text, two records arrive in their sent order and one log line is written.
    engine::Array* records = engine::Array::create();
    for (std::size_t i = 0; i < list.size(); ++i) {
        // A history entry without its text says nothing; the rest still count.
        const ReplyReader entry = list.recordAt(i);
        if (!entry.hasText(0)) {
            malformed(READ_GMCHAT_MSG);
            continue;
        }
        if (GmChatInfo* record = GmChatInfo::create()) {
            record->fromArray(entry.array());
            records->add(record);
        }
    }
    store->putNewGmChatData(records);
}

void ChatRespHandler::sysChatNoticeNotify(engine::Object* data) {
    if (!data) return;
    // Only the text is required; the number before it is not tested. The push itself is the
    // record, so the whole payload goes to fromArray, and the channel is fixed because none is
    // sent.
    if (!ReplyReader(data, SYSTEM_CHAT_NOTICE).hasText(1)) {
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
    // The payload is not read, as host and port come from Global. A request that comes before chat
    // was used must not open the connection by itself.
    if (!chat->isReconnectEligible()) {
        engine::log("ChatRespHandler: a reconnect request before chat was opened, ignored");
        return;
    }
    chat->connect(Global::CHAT_SERVER_HOST, Global::CHAT_SERVER_PORT);
}

void ChatRespHandler::keepAliveRst(engine::Object* /*data*/) {}
