/*
 * Loads a guide step from JSON and answers whether a given id is among its trigger ids. Loading
 * turns the trigger text into an array once, so triggers only has to scan that array.
 */
#include "data/SysGuideInfo.h"

#include "data/RowFields.h"
#include "engine/base/Value.h"

void SysGuideInfo::loadFromJson(const JsonNode& node) {
    static const RowFields<SysGuideInfo> fields{
        {"id", &SysGuideInfo::m_id},
        {"func", &SysGuideInfo::m_func},
        {"trigger", &SysGuideInfo::m_trigger},
        {"talker_m", &SysGuideInfo::m_talker_m},
        {"talker_f", &SysGuideInfo::m_talker_f},
        {"imgid_m", &SysGuideInfo::m_imgid_m},
        {"imgid_f", &SysGuideInfo::m_imgid_f},
        {"text_m", &SysGuideInfo::m_text_m},
        {"text_f", &SysGuideInfo::m_text_f},
        {"type", &SysGuideInfo::m_type},
        {"nextid", &SysGuideInfo::m_nextid},
        {"trigids", &SysGuideInfo::m_trigids},
        {"keyid", &SysGuideInfo::m_keyid},
        {"resid", &SysGuideInfo::m_resid},
        {"x", &SysGuideInfo::m_x},
        {"y", &SysGuideInfo::m_y},
        {"rx", &SysGuideInfo::m_rx},
        {"ry", &SysGuideInfo::m_ry},
        {"rw", &SysGuideInfo::m_rw},
        {"rh", &SysGuideInfo::m_rh},
    };
    fields.read(node, *this);
    // Needs m_trigids filled, so it follows the read.
    engine::Array* ids = newArrayFromText(m_trigids);
    // The holder takes over the new array's reference, so nothing is released here; a null result
    // becomes an empty array that matches no id.
    m_trigidsArray.adopt(ids ? ids : new engine::Array());
}

bool SysGuideInfo::triggers(int id) const {
    if (!m_trigidsArray) return false;
    for (const engine::Object* element : *m_trigidsArray) {
        // Elements that are not boxed ints are skipped; with ids 3 and 7, asking for 7 passes over
        // 3 and succeeds on the second.
        auto* value = engine::as<engine::Integer>(element);
        if (value && value->getValue() == id) return true;
    }
    return false;
}
