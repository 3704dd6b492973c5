/*
 * Unpacks one mail packet by position; a later fill reuses the existing sender object, so a
 * pointer from getSender stays good across fills.
 */
#include "data/UserMsgInfo.h"

#include "data/RecordReader.h"
#include "data/UserSimpleInfo.h"

void UserMsgInfo::loadFromPacket(const engine::Object* data) {
    RecordReader reader(data);
    if (!reader.valid()) return;
    reader.read(0, m_msgId);
    if (!m_sender) m_sender.reset(UserSimpleInfo::create());
    if (m_sender) m_sender->loadFromPacket(reader.size() >= 2 ? reader.at(1) : nullptr);
    reader.read(2, m_int2);
    reader.read(3, m_text);
    reader.readInts(4, {&m_int4, &m_read, &m_int6, &m_kind, &m_int8, &m_int9, &m_int10});
}
