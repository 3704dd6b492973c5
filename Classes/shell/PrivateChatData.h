#pragma once

#include "core/HashMap.h"
#include "data/BasicInfo.h"
#include "data/RetainPtr.h"
#include "shell/IChatInfo.h"

/// One contact of the private chat: the player and the last message with them, if any.
class PrivateLatestChatInfo : public BasicInfo {
public:
    RECORD_CREATE_FUNC(PrivateLatestChatInfo)

    /// Makes the empty player.
    bool init() override;
    /// [player, message]: a new player from element 0 (when the array is not empty) and a new
    /// message from element 1 (an empty one when there is none). A non-array changes nothing.
    void fromArray(const engine::Object* data);

    /// Never null once created.
    [[nodiscard]] PlayerInfo* getPlayer() const { return m_player.get(); }
    void setPlayer(PlayerInfo* player);
    /// The last message, or null.
    [[nodiscard]] PrivateChatInfo* getLastMessage() const { return m_lastMessage.get(); }
    void setLastMessage(PrivateChatInfo* message);

private:
    RetainPtr<PlayerInfo> m_player;
    RetainPtr<PrivateChatInfo> m_lastMessage;
};

/// The private chat: the contact list and the conversations, both loaded from the chat server
/// on demand ("CT.GLCL", "CT.GTCL") and then kept current by incoming private messages.
class PrivateChatData : public BasicInfo {
public:
    RECORD_CREATE_FUNC(PrivateChatData)

    bool init() override;

    /// Loaded: posts "latestChatListReady" with the contacts that have a last message (in map
    /// order). Otherwise asks the chat server for them.
    void initLatestChatInfo();
    /// Reply of "CT.GLCL": [[[player, message], ...]]. Replaces the contacts (under their
    /// player ids), marks them loaded and posts "latestChatListReady" with all of them. A
    /// reply without the list is logged and changes nothing.
    void onGetLatestChatList(engine::Object* reply);
    /// A loaded conversation posts "targetChatListReady" [it]; otherwise the chat server is
    /// asked for it.
    void initPrivateChatList(int partnerId);
    /// Reply of "CT.GTCL": [partner id, [messages]]. Stores the conversation and posts
    /// "targetChatListReady" [it]. A reply without both is logged and changes nothing.
    void onGetTargetChatList(engine::Object* reply);
    /// Stores `list` (messages, or their server arrays) as the conversation with `partnerId`
    /// and posts "targetChatListReady" [it].
    void putNewPriChatList(int partnerId, engine::Array* list);
    /// Adds a contact of `player` without a message, when the contacts are loaded and the
    /// player is not among them.
    void putNewLianxiRen(PlayerInfo* player);
    /// Removes a loaded conversation and its contact; false (nothing changed) when the
    /// conversation is not loaded.
    bool deletePrivateChatList(int partnerId);
    /// A private message sent or received: joins its loaded conversation, becomes its
    /// contact's last message (making the contact when the contacts are loaded), and
    /// "hasNewChatInfo" [3, message] is posted.
    void putNewPriChatInfo(PrivateChatInfo* message);

    /// The partner of a message: the receiver, or the sender when the player received it.
    [[nodiscard]] static int partnerOf(const PrivateChatInfo* message);

    [[nodiscard]] bool isLatestLoaded() const { return m_latestLoaded; }
    /// Player id -> `PrivateLatestChatInfo`.
    [[nodiscard]] HashMap* getContacts() const { return m_contacts.get(); }
    /// The contact of `playerId`, or null.
    [[nodiscard]] PrivateLatestChatInfo* getContact(int playerId) const;
    /// The loaded conversation with `partnerId` (oldest first), or null.
    [[nodiscard]] engine::Array* getConversation(int partnerId) const;

private:
    /// Posts "targetChatListReady" [list].
    static void postConversation(engine::Array* list);

    bool m_latestLoaded = false;
    RetainPtr<HashMap> m_contacts;
    RetainPtr<HashMap> m_conversations;
};
