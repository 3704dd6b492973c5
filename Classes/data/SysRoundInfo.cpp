/*
 * Loads one fight of a scene from JSON, covering its cost, rewards, boss and pictures.
 */
#include "data/SysRoundInfo.h"

#include "data/RowFields.h"

void SysRoundInfo::loadFromJson(const JsonNode& node) {
    static const RowFields<SysRoundInfo> fields{
        {"id", &SysRoundInfo::m_id},
        {"type", &SysRoundInfo::m_type},
        {"name", &SysRoundInfo::m_name},
        {"speech", &SysRoundInfo::m_speech},
        {"energy", &SysRoundInfo::m_energy},
        {"killneed", &SysRoundInfo::m_killneed},
        {"expreward", &SysRoundInfo::m_expreward},
        {"coinreward", &SysRoundInfo::m_coinreward},
        {"bossid", &SysRoundInfo::m_bossid},
        {"bgPic", &SysRoundInfo::m_bgPic},
        {"heroPic", &SysRoundInfo::m_heroPic},
    };
    // Absent keys overwrite the initial values: m_energy is 0 before this call and -1 after a row
    // without "energy".
    fields.read(node, *this);
}
