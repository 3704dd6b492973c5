/*
 * Loads a chapter's id, name and background from JSON through a key table shared by all rows.
 */
#include "data/SysChapterInfo.h"

#include "data/RowFields.h"

void SysChapterInfo::loadFromJson(const JsonNode& node) {
    static const RowFields<SysChapterInfo> fields{
        {"id", &SysChapterInfo::m_id},
        {"name", &SysChapterInfo::m_name},
        {"bgImg", &SysChapterInfo::m_bgImg},
    };
    fields.read(node, *this);
}
