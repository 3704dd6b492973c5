/*
 * Loads a scene and the link to its successor from JSON.
 */
#include "data/SysSceneInfo.h"

#include "data/RowFields.h"

void SysSceneInfo::loadFromJson(const JsonNode& node) {
    // The successor is given by three ids, chapter, location and scene, so they belong together.
    static const RowFields<SysSceneInfo> fields{
        {"id", &SysSceneInfo::m_id},
        {"name", &SysSceneInfo::m_name},
        {"nextChapterId", &SysSceneInfo::m_nextChapterId},
        {"nextLocalId", &SysSceneInfo::m_nextLocalId},
        {"nextSceneId", &SysSceneInfo::m_nextSceneId},
    };
    fields.read(node, *this);
}
