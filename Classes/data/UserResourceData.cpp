/*
 * Carries one reward or cost line and turns it into text, with the type deciding whether the name
 * comes from the resource names or from the card table.
 */
#include "data/UserResourceData.h"

#include "core/TextManager.h"
#include "data/RecordReader.h"
#include "data/ResourceType.h"
#include "data/SysCardInfo.h"
#include "managers/SysDataConfig.h"

UserResourceData* UserResourceData::createWith(int type, int amount, int id, int extra) {
    UserResourceData* line = create();
    if (!line) return nullptr;
    line->m_type = type;
    line->m_amount = amount;
    line->m_id = id;
    line->m_extra = extra;
    return line;
}

void UserResourceData::loadFromPack(const engine::Object* data) {
    const RecordReader reader(data);
    if (!reader.valid()) return;
    reader.readInts(0, {&m_type, &m_amount, &m_id, &m_extra});
}

std::string UserResourceData::getShowText() const {
    const auto cardName = [this] {
        const SysCardInfo* row = SysDataConfig::getSysCardInfo(m_id);
        // An unknown card id gives an empty name, so an amount of 3 shows as "x3".
        return row ? row->getName() : std::string();
    };
    const std::string amount = std::to_string(m_amount);
    // Type 10 and types 5 to 9 fall outside these ranges because their names come from the card.
    if (m_type == 1 || m_type == 2 || (m_type >= 11 && m_type <= 29)) {
        return ResourceType::getResName(m_type) + "x" + amount;
    }
    if ((m_type >= 5 && m_type <= 9) || m_type == 30) return cardName() + "x" + amount;
    if (m_type == 10) {
        return cardName() + "x" + TextManager::getInstance()->getTextByTid("tqd_207") + std::to_string(m_extra) +
               amount;
    }
    // A type that matches no branch shows nothing, whatever its amount.
    return std::string();
}
