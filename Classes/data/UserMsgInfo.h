#pragma once

#include <string>
#include "data/BasicInfo.h"
#include "data/RetainPtr.h"
#include "data/UserSimpleInfo.h"

/// One mail message: id, sender, text, read flag and the list (kind) it belongs to.
class UserMsgInfo : public BasicInfo {
public:
    /// The three kinds of message, each with its own list.
    static constexpr int KIND_FIGHT = 0;
    static constexpr int KIND_SYSTEM = 1;
    static constexpr int KIND_GIFT = 2;

    RECORD_CREATE_FUNC(UserMsgInfo)

    /// Fills elements 0 to 10; the sender is created on the first fill and filled from
    /// element 1 (as missing when the array has fewer than two elements). No array leaves the
    /// message as it was; an element of the wrong kind keeps its field.
    void loadFromPacket(const engine::Object* data);

    [[nodiscard]] int getMsgId() const { return m_msgId; }
    /// The sender, or null before the first fill.
    [[nodiscard]] UserSimpleInfo* getSender() const { return m_sender.get(); }
    /// The counterpart's user id.
    [[nodiscard]] int getInt2() const { return m_int2; }
    [[nodiscard]] const std::string& getText() const { return m_text; }
    [[nodiscard]] int getInt4() const { return m_int4; }
    /// Not 0 once the message was read.
    [[nodiscard]] int getRead() const { return m_read; }
    [[nodiscard]] bool isRead() const { return m_read != 0; }
    void setRead(int read) { m_read = read; }
    /// The subtype.
    [[nodiscard]] int getInt6() const { return m_int6; }
    /// 0 fight, 1 system, 2 gift.
    [[nodiscard]] int getKind() const { return m_kind; }
    /// The category.
    [[nodiscard]] int getInt8() const { return m_int8; }
    [[nodiscard]] int getInt9() const { return m_int9; }
    /// Seconds since the message was sent.
    [[nodiscard]] int getInt10() const { return m_int10; }

private:
    int m_msgId = 0;
    RetainPtr<UserSimpleInfo> m_sender;
    int m_int2 = 0;
    std::string m_text;
    int m_int4 = 0;
    int m_read = 0;
    int m_int6 = 0;
    int m_kind = 0;
    int m_int8 = 0;
    int m_int9 = 0;
    int m_int10 = 0;
};
