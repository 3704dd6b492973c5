#pragma once

#include "net/BaseRespHandler.h"
#include "net/CommandNames.h"

class IChatInfo;

/// The push handler of the chat connection ("CT"): every chat line, notice, invitation and the
/// GM history go into the chat store (`Global::chatdata`); the chat server's reconnect request
/// reopens the chat connection. A push without a chat store, or lacking what its member reads,
/// is logged and applies nothing.
class ChatRespHandler : public BaseRespHandler, public ChatRespHandlerNames {
public:
    RECORD_CREATE_FUNC(ChatRespHandler)

    void initActionHandlers() override;

    /// [code, channel, record]: a code other than 0 floats its chat error text.
    void worldChatRst(engine::Object* data);
    void guildChatRst(engine::Object* data);
    void privateChatRst(engine::Object* data);
    /// As a chat line, but a code other than 0 is dropped silently.
    void gmChatRst(engine::Object* data);
    void sendInviteRst(engine::Object* data);
    /// [[text, number], ...]: the GM history, sent again at each visit of the service tab.
    void readGmChatRst(engine::Object* data);
    /// [number, text]: a notice for channel 4.
    void sysChatNoticeNotify(engine::Object* data);
    /// Reconnects the chat connection when it has been used (its handlers registered).
    void chatReconnectNotify(engine::Object* data);
    /// Ignored.
    void keepAliveRst(engine::Object* data);

private:
    enum class Kind { Normal, Private, Invite };
    /// The common road of the chat lines; `showError` floats the text of a failure code.
    static void putChatLine(const char* command, engine::Object* data, Kind kind, bool showError);
};
