#pragma once

#include "core/WQEvent.h"

/// Chat notifications.
class ChatEvent : public WQEvent {
public:
    /// A record joined the all-channels list (the ticker has a line): [an empty array].
    static constexpr const char* NEWCHATTEXT_NEEDSHOW = "newchattextNeedShow";
    /// A channel got a record: [channel], for private messages [3, the message].
    static constexpr const char* HASNEW_CHATINFO = "hasNewChatInfo";
    /// The contact list is loaded: [array of contacts].
    static constexpr const char* LATESTCHATLIST_READY = "latestChatListReady";
    /// One conversation is loaded: [array of messages].
    static constexpr const char* TARGETCHATLIST_READY = "targetChatListReady";
    /// [partner id]
    static constexpr const char* DELETE_ALLPRICHATLIST = "delPrichatlist";
    /// []
    static constexpr const char* RETURN_FROMPRIRECORDS = "returnFromRecords";
    /// [player]
    static constexpr const char* SEE_PRIVATERECORDS = "seePrivateRecords";
    /// [] (the root scene removes the chat screen)
    static constexpr const char* CHAT_CLOSE = "chatClose";
    /// [channel]
    static constexpr const char* CHAT_CHANNEL_CHANGED = "chatChannelChanged";

    /// A new autoreleased event of this class; null when initialisation fails.
    static ChatEvent* create(const std::string& name, engine::Array* data = nullptr) {
        return createEvent<ChatEvent>(name, data);
    }
};
