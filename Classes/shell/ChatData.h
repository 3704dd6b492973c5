#pragma once

#include <string>

#include "data/BasicInfo.h"
#include "data/RetainPtr.h"
#include "engine/base/Array.h"
#include "shell/IChatInfo.h"
#include "shell/PrivateChatData.h"

/// The chat store (`Global::chatdata`): the records of every channel, at most 50 per list, the
/// all-channels list that feeds the chat bar's ticker with its cursor, and the private store.
/// It posts the chat events the chat screens follow.
class ChatData : public BasicInfo {
public:
    RECORD_CREATE_FUNC(ChatData)

    /// Makes the private store and the empty lists.
    bool init() override;

    /// 0 the world list, 1 the all list, 2 guild, 4 notice, 5 system; null for 3 (private,
    /// kept by the private store) and any other channel.
    [[nodiscard]] engine::Array* getChatList(int channel) const;
    /// Files a record: channels 0 and 1 in the world list, 2 guild, 4 notice, 5 system, no
    /// list for others; then into the all list (the ticker) and "hasNewChatInfo" [channel].
    /// Channel 3 goes to the private store only. A null record, or a channel-3 record that is
    /// no private message, is logged and dropped.
    void putNewChatdata(int channel, IChatInfo* record);
    /// The GM history: each record not already held (same text and number) joins the system
    /// list (not the ticker); then "hasNewChatInfo" [5], which shows the list.
    void putNewGmChatData(engine::Array* records);
    /// Hands a private message to the private store.
    void putNewPriChatInfo(PrivateChatInfo* message);
    /// The ticker: the line of the record at the cursor, advancing it; "" when the cursor has
    /// reached the end of the all list.
    std::string getNextChatStr();
    /// Appends `record` to `list`, first dropping the oldest when the list holds 50; for the
    /// ticker's list the cursor follows the drop and "newchattextNeedShow" is posted.
    void addChatDataToList(IChatInfo* record, engine::Array* list, bool ticker);

    [[nodiscard]] PrivateChatData* getPrivateChatData() const { return m_private.get(); }
    [[nodiscard]] int getTickerCursor() const { return m_cursor; }

private:
    RetainPtr<PrivateChatData> m_private;
    RetainPtr<engine::Array> m_all;
    RetainPtr<engine::Array> m_world;
    RetainPtr<engine::Array> m_guild;
    RetainPtr<engine::Array> m_notice;
    RetainPtr<engine::Array> m_system;
    int m_cursor = 0;
};
