/*
 * Copies one JSON object into a tower layer row through a static key-to-member table.
 */
#include "data/SysTowerLayerInfo.h"

#include "data/RowFields.h"

void SysTowerLayerInfo::loadFromJson(const JsonNode& node) {
    // A key paired with the wrong member of the same type would still compile, so check both
    // halves of an entry when editing.
    static const RowFields<SysTowerLayerInfo> fields{
        {"id", &SysTowerLayerInfo::m_id},
        {"name", &SysTowerLayerInfo::m_name},
        {"desc", &SysTowerLayerInfo::m_desc},
        {"layertype", &SysTowerLayerInfo::m_layertype},
        {"rewardexp", &SysTowerLayerInfo::m_rewardexp},
        {"rewardtongqian", &SysTowerLayerInfo::m_rewardtongqian},
        {"rewarddesc", &SysTowerLayerInfo::m_rewarddesc},
        {"npcbossid", &SysTowerLayerInfo::m_npcbossid},
        {"unlocktowerid", &SysTowerLayerInfo::m_unlocktowerid},
        {"unlockdesc", &SysTowerLayerInfo::m_unlockdesc},
    };
    fields.read(node, *this);
}
