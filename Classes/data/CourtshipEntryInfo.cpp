/*
 * Fills the shared courtship layout from an array by position and turns gender codes into display
 * text.
 */
#include "data/CourtshipEntryInfo.h"

#include "core/TextManager.h"
#include "data/RecordReader.h"

void CourtshipEntryInfo::loadFromPack(const engine::Object* data) {
    RecordReader reader(data);
    if (!reader.valid()) return;
    reader.readInts(0, {&m_playerId, &m_int1, &m_int2, &m_int3});
    reader.read(4, m_name);
    reader.readInts(5, {&m_gender, &m_int6, &m_int7});
    reader.read(8, m_text8);
}

std::string CourtshipEntryInfo::genderText(int gender) {
    // Code 0, which an unfilled record holds, also takes the second text.
    return TextManager::getInstance()->getTextByTid(gender == 1 ? "tqd_203" : "tqd_204");
}
