#pragma once

#include "data/BasicInfo.h"
#include "data/RetainPtr.h"
#include "engine/base/Array.h"

class UserMsgInfo;

/// The unread mail, in three lists by kind: system (1), fight (0) and gift (2).
class UserMsgData : public BasicInfo {
public:
    /// getNotReadMsgCount of this kind counts all three lists.
    static constexpr int ALL_KINDS = 999;

    RECORD_CREATE_FUNC(UserMsgData)
    /// Creates the three empty lists.
    bool init() override;

    /// Replaces the lists with the server's unread messages: the lists are emptied, then each
    /// array element becomes a message; read messages and messages of another kind are
    /// dropped. No array leaves the lists as they were.
    void loadFromServerData(const engine::Object* list);
    /// Empties the three lists.
    void ClearAllData();
    /// The size of the list of kind 0, 1 or 2; the sum of the three for ALL_KINDS; 0 for any
    /// other kind.
    [[nodiscard]] int getNotReadMsgCount(int kind) const;
    /// Removes every message with that id from the list of that kind.
    void readMsg(int messageId, int kind);
    /// Keeps nothing: the new-mail push announces the message and the panels ask the server.
    void setNotReadMsg(UserMsgInfo* message);

    /// The list of kind 0, 1 or 2 (UserMsgInfo), or null for another kind.
    [[nodiscard]] engine::Array* getMsgList(int kind) const;

private:
    RetainPtr<engine::Array> m_system;
    RetainPtr<engine::Array> m_fight;
    RetainPtr<engine::Array> m_gift;
};
