/*
 * Copies one event from a server array by position, with runs of neighbouring integers read
 * together: elements 7 to 12 go to six fields in order.
 */
#include "data/SysHuodongInfo.h"

#include "data/RecordReader.h"

void SysHuodongInfo::loadFromServerData(const engine::Object* data) {
    RecordReader reader(data);
    if (!reader.valid()) return;
    reader.readInts(0, {&m_id, &m_value1});
    reader.read(2, m_icon);
    reader.read(3, m_title);
    reader.read(4, m_content);
    reader.read(5, m_type);
    reader.read(6, m_items);
    reader.readInts(7, {&m_showCountdown, &m_value8, &m_endTime, &m_value10, &m_value11, &m_value12});
}
