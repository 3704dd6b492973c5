/*
 * Unpacks a player summary by position, leaving elements 1 and 2 to the profile and ranking
 * records' own loaders.
 */
#include "data/UserSimpleInfo.h"

#include "data/RecordReader.h"

void UserSimpleInfo::loadFromPacket(const engine::Object* data) {
    // Reset before the validity check, so a failed load shows as id 0.
    m_playerId = 0;
    const RecordReader reader(data);
    if (!reader.valid()) return;
    reader.read(0, m_playerId);
    reader.readRecord(1, m_profile, [](UserBaseData* profile, engine::Array* a) { profile->loadPacket(a); });
    reader.readRecord(2, m_ranking, [](UserRankInfo* ranking, engine::Array* a) { ranking->loadFromPack(a); });
    // Flags 0 to 5 come from elements 3 to 8.
    for (std::size_t i = 0; i < m_flags.size(); ++i) reader.read(3 + i, m_flags[i]);
    reader.read(9, m_int9);
    reader.read(10, m_int10);
    reader.read(11, m_int11);
}

bool UserSimpleInfo::getFlag(int index) const {
    return index >= 0 && index < static_cast<int>(m_flags.size()) && m_flags[static_cast<std::size_t>(index)];
}
