#pragma once

#include <string>

#include "data/BasicInfo.h"
#include "data/PlayerInfo.h"
#include "data/RetainPtr.h"

/// One chat record as the chat server sends it, filled positionally from its array. Every kind
/// gives the line of the chat bar's ticker and the text of a chat bubble.
class IChatInfo : public BasicInfo {
public:
    /// Fills the record from its server array; nothing in the base. A non-array changes nothing.
    virtual void fromArray(const engine::Object* /*data*/) {}
    /// The ticker line ("" in the base).
    [[nodiscard]] virtual std::string makeSimpleStr() const { return ""; }
    /// The text shown in a bubble ("" in the base).
    [[nodiscard]] virtual std::string getchatcontent() const { return ""; }
};

/// A line of a public channel: [player, text, time]. The text passes the word filter.
class NormalChatInfo : public IChatInfo {
public:
    RECORD_CREATE_FUNC(NormalChatInfo)

    /// Makes the empty sender.
    bool init() override;
    /// A new sender from element 0 (when the array is not empty), the filtered text of
    /// element 1, the time of element 2 (only when there is one).
    void fromArray(const engine::Object* data) override;
    /// Sender name + ": " + text.
    [[nodiscard]] std::string makeSimpleStr() const override;
    [[nodiscard]] std::string getchatcontent() const override { return m_text; }

    /// Never null once created.
    [[nodiscard]] PlayerInfo* getSender() const { return m_sender.get(); }
    [[nodiscard]] const std::string& getText() const { return m_text; }
    /// Seconds since the epoch; 0 when the server sent none.
    [[nodiscard]] int getTime() const { return m_time; }

protected:
    /// A new sender filled from `data` replaces the held one.
    void fillSender(const engine::Object* data);
    void setText(std::string text) { m_text = std::move(text); }

private:
    RetainPtr<PlayerInfo> m_sender;
    std::string m_text;
    int m_time = 0;
};

/// A private line: [sender, text, time, receiver].
class PrivateChatInfo : public NormalChatInfo {
public:
    RECORD_CREATE_FUNC(PrivateChatInfo)

    /// Makes the empty sender and receiver.
    bool init() override;
    /// As a public line, then a new receiver from element 3 when there is one.
    void fromArray(const engine::Object* data) override;

    /// Never null once created; empty when the server sent none.
    [[nodiscard]] PlayerInfo* getReceiver() const { return m_receiver.get(); }

private:
    RetainPtr<PlayerInfo> m_receiver;
};

/// An invitation in the world channel: [inviter, invite type, extra]. Its text is made from the
/// type and the extra: 0 an apprentice request (extra the inviter's id), 1 a text around the
/// extra, 2 a team-tower invitation (extra "layer-team").
class InviteChatInfo : public NormalChatInfo {
public:
    RECORD_CREATE_FUNC(InviteChatInfo)

    void fromArray(const engine::Object* data) override;

    /// The invitation text of the held type and extra; "" for an unknown type or a team-tower
    /// layer without a row.
    [[nodiscard]] std::string getInviteMsg() const;

    /// -1 when the server sent none.
    [[nodiscard]] int getInviteType() const { return m_inviteType; }
    /// Element 2 as sent (a boxed id or text), or null.
    [[nodiscard]] engine::Object* getExtra() const { return m_extra.get(); }

private:
    int m_inviteType = -1;
    RetainPtr<engine::Object> m_extra;
};

/// A game master's message of the GM history: [text, number]. Not filtered.
class GmChatInfo : public IChatInfo {
public:
    RECORD_CREATE_FUNC(GmChatInfo)

    void fromArray(const engine::Object* data) override;
    /// Text "tqd_98" + the message.
    [[nodiscard]] std::string makeSimpleStr() const override;
    [[nodiscard]] std::string getchatcontent() const override { return m_text; }

    [[nodiscard]] const std::string& getText() const { return m_text; }
    [[nodiscard]] int getNumber() const { return m_number; }
    /// True when both hold the same text and number (the history comes again at each visit).
    [[nodiscard]] bool isSameAs(const GmChatInfo& other) const {
        return m_text == other.m_text && m_number == other.m_number;
    }

private:
    std::string m_text;
    int m_number = 0;
};

/// A system notice: [number, text]. Not filtered.
class SystemChatInfo : public IChatInfo {
public:
    RECORD_CREATE_FUNC(SystemChatInfo)

    void fromArray(const engine::Object* data) override;
    /// Text "tqd_105" + the notice.
    [[nodiscard]] std::string makeSimpleStr() const override;
    [[nodiscard]] std::string getchatcontent() const override { return m_text; }

    [[nodiscard]] int getNumber() const { return m_number; }
    [[nodiscard]] const std::string& getText() const { return m_text; }

private:
    int m_number = 0;
    std::string m_text;
};
