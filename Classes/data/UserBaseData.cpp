/*
 * Reads a player's profile by position, one element per field, so the index order must match the
 * array the server sends.
 */
#include "data/UserBaseData.h"

#include "data/RecordReader.h"

void UserBaseData::loadPacket(const engine::Object* data) {
    const RecordReader reader(data);
    if (!reader.valid()) return;
    reader.read(0, m_playerId);
    reader.read(1, m_name);
    reader.read(2, m_portraitId);
    reader.read(3, m_sex);
    reader.read(4, m_signature);
    reader.read(5, m_text5);
    reader.read(6, m_customPortrait);
}
