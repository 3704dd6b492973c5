/*
 * Fills a notice from keyed JSON or from a positional server array, both reaching the same six
 * fields.
 */
#include "data/SysNoticeInfo.h"

#include "data/RecordReader.h"
#include "data/RowFields.h"

void SysNoticeInfo::loadFromJson(const JsonNode& node) {
    static const RowFields<SysNoticeInfo> fields{
        {"id", &SysNoticeInfo::m_id},         {"content", &SysNoticeInfo::m_content},
        {"repeat", &SysNoticeInfo::m_repeat}, {"repeattime", &SysNoticeInfo::m_repeattime},
        {"active", &SysNoticeInfo::m_active}, {"type", &SysNoticeInfo::m_type},
    };
    fields.read(node, *this);
}

void SysNoticeInfo::loadFromServerPacket(const engine::Object* data) {
    RecordReader reader(data);
    if (!reader.valid()) return;
    reader.read(0, m_id);
    reader.read(1, m_content);
    // Stores consecutive elements in the order listed: 2 goes to m_repeat, 3 to m_repeattime, 4 to
    // m_active and 5 to m_type.
    reader.readInts(2, {&m_repeat, &m_repeattime, &m_active, &m_type});
}
