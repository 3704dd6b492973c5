/*
 * Loads the plain card kinds from one common key list and supplies rarity as their sort value.
 */
#include "data/SysCardInfo.h"

#include "engine/base/Value.h"

void SysCardInfo::loadFromJson(const JsonNode& node) {
    static const RowFields<SysCardInfo> fields(cardFields<SysCardInfo>({}));
    fields.read(node, *this);
}

// Since the key is ignored, extra sort keys cannot break a tie between cards of equal rarity.
engine::Object* SysCardInfo::getValue(const std::string& /*key*/) const { return engine::Integer::create(m_rarelevel); }

void SysWeaponInfo::loadFromJson(const JsonNode& node) {
    static const RowFields<SysWeaponInfo> fields(cardFields<SysWeaponInfo>({}));
    fields.read(node, *this);
    // Comes last so that the row's own "cardtype" cannot replace the 6.
    setCardtype(6);
}

void SysArmorInfo::loadFromJson(const JsonNode& node) {
    static const RowFields<SysArmorInfo> fields(cardFields<SysArmorInfo>({}));
    fields.read(node, *this);
    setCardtype(7);
}

void SysHorseInfo::loadFromJson(const JsonNode& node) {
    static const RowFields<SysHorseInfo> fields(cardFields<SysHorseInfo>({}));
    fields.read(node, *this);
    setCardtype(8);
}
