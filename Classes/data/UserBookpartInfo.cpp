/*
 * Holds one fragment's book id, part number and count, filled by position from a server array or
 * copied from another record.
 */
#include "data/UserBookpartInfo.h"

#include "data/RecordReader.h"

void UserBookpartInfo::loadFromPacket(const engine::Object* data) {
    const RecordReader reader(data);
    if (!reader.valid()) return;
    reader.readInts(0, {&m_bookId, &m_part, &m_count});
}

void UserBookpartInfo::copy(const UserBookpartInfo* other) {
    if (!other) return;
    m_bookId = other->m_bookId;
    m_part = other->m_part;
    m_count = other->m_count;
}
