/*
 * Fills player records from a server array by fixed position, so the indexes must follow the order
 * of that array.
 */
#include "data/PlayerInfo.h"

#include "data/RecordReader.h"

void PlayerInfo::loadBasePacket(const engine::Object* data) {
    const RecordReader reader(data);
    if (!reader.valid()) return;
    reader.read(0, m_playerId);
    reader.read(1, m_name);
    reader.read(2, m_styleFlag);
    reader.read(3, m_int3);
    reader.read(4, m_portraitId);
    reader.read(5, m_customPortrait);
    reader.read(6, m_vipLevel);
}

void ArenaOpponentInfo::loadBasePacket(const engine::Object* data) {
    const RecordReader reader(data);
    if (!reader.valid()) return;
    PlayerInfo::loadBasePacket(data);
    // Unlike the fields above, these two drop an earlier value and become 0 when their element is
    // unusable.
    m_int7 = reader.intAt(7, 0);
    m_rank = reader.intAt(8, 0);
}
