/*
 * Unpacks one entry of the server list from a positional array.
 */
#include "data/SysServerInfo.h"

#include "data/RecordReader.h"

void SysServerInfo::parseData(engine::Array* data) {
    RecordReader reader(data);
    if (!reader.valid()) return;
    reader.read(0, m_id);
    reader.read(1, m_name);
    reader.read(2, m_host);
    reader.read(3, m_port);
    // Index 4 is skipped, as is 6 below; closing the gaps would shift the later fields.
    reader.read(5, m_chatPort);
    reader.read(7, m_offlineServiceText);
    reader.read(8, m_state);
    reader.read(9, m_message);
}

// Entry depends on canEnter(), not on this text.
std::string SysServerInfo::getServerState() const { return "良好"; }
