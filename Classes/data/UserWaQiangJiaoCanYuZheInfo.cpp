/*
 * Unpacks a competitor by position, with the ints in two runs, elements 0 to 2 and 4 to 7, around
 * the name at 3.
 */
#include "data/UserWaQiangJiaoCanYuZheInfo.h"

#include "data/CourtshipEntryInfo.h"
#include "data/RecordReader.h"

void UserWaQiangJiaoCanYuZheInfo::loadFromPack(const engine::Object* data) {
    RecordReader reader(data);
    if (!reader.valid()) return;
    reader.readInts(0, {&m_playerId, &m_int1, &m_int2});
    reader.read(3, m_name);
    reader.readInts(4, {&m_gender, &m_int5, &m_int6, &m_int7});
}

std::string UserWaQiangJiaoCanYuZheInfo::getGender() const { return CourtshipEntryInfo::genderText(m_gender); }
