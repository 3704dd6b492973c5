#include "data/SysLianwuchangInfo.h"

#include "data/RecordReader.h"
#include "data/RowFields.h"

void SysLianwuchangInfo::loadFromJson(const JsonNode& node) {
    static const RowFields<SysLianwuchangInfo> fields{
        {"id", &SysLianwuchangInfo::m_id},
        {"name", &SysLianwuchangInfo::m_name},
        {"desc", &SysLianwuchangInfo::m_desc},
        {"imageid", &SysLianwuchangInfo::m_imageid},
        {"opentime", &SysLianwuchangInfo::m_opentime},
        {"tili", &SysLianwuchangInfo::m_tili},
        {"daycount", &SysLianwuchangInfo::m_daycount},
        {"bossid", &SysLianwuchangInfo::m_bossid},
        {"viplv", &SysLianwuchangInfo::m_viplv},
        {"isopenning", &SysLianwuchangInfo::m_isopenning},
        {"userlv", &SysLianwuchangInfo::m_userlv},
        {"state", &SysLianwuchangInfo::m_state},
    };
    fields.read(node, *this);
}

void SysLianwuchangInfo::loadFromServerData(const engine::Object* data) {
    RecordReader reader(data);
    if (!reader.valid()) return;
    reader.read(0, m_id);
    reader.read(1, m_name);
    reader.read(2, m_desc);
    reader.read(3, m_imageid);
    reader.read(4, m_opentime);
    reader.read(5, m_tili);
    reader.read(6, m_daycount);
    reader.read(7, m_bossid);
    reader.readInts(8, {&m_viplv, &m_isopenning, &m_userlv, &m_state});
}
