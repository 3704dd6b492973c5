/*
 * Fills a card from a positional server array, copies one card onto another, and supplies sort
 * values and a short description. The subtype and the row link do not come from the array but are
 * set by UserCardGenerator, so a new card that is only loaded has subtype 0 and no row.
 */
#include "data/UserCardInfo.h"

#include "core/TextManager.h"
#include "data/RecordReader.h"
#include "data/SysCardInfo.h"
#include "engine/base/Value.h"

void UserCardInfo::loadFromPacket(const engine::Object* data) {
    const RecordReader reader(data);
    if (!reader.valid()) return;
    // The order here is the array's order: both attack bounds come before both defence bounds,
    // unlike the parameters of setStats.
    reader.readInts(
        0, {&m_int0, &m_userCardId, &m_level, &m_exp, &m_inAttackFormation, &m_inDefenceFormation, &m_cardType,
            &m_cardId, &m_attackLower, &m_attackUpper, &m_defenceLower, &m_defenceUpper, &m_stage, &m_rareLevel});
}

void UserCardInfo::copy(const UserCardInfo* other) {
    if (!other || other == this) return;
    m_int0 = other->m_int0;
    m_userCardId = other->m_userCardId;
    m_level = other->m_level;
    m_exp = other->m_exp;
    m_inAttackFormation = other->m_inAttackFormation;
    m_inDefenceFormation = other->m_inDefenceFormation;
    m_cardType = other->m_cardType;
    m_cardId = other->m_cardId;
    m_attackLower = other->m_attackLower;
    m_attackUpper = other->m_attackUpper;
    m_defenceLower = other->m_defenceLower;
    m_defenceUpper = other->m_defenceUpper;
    m_stage = other->m_stage;
    m_rareLevel = other->m_rareLevel;
    m_subtype = other->m_subtype;
    // Both cards then refer to the same row object; a null link in `other` clears this one.
    m_cardInfo.reset(other->m_cardInfo.get());
}

engine::Object* UserCardInfo::getValue(const std::string& key) const {
    // An unknown key leaves 0, so a sort by it sees equal values on every card.
    int value = 0;
    if (key == "subtype")
        value = m_subtype;
    else if (key == "curlevel")
        value = m_level;
    else if (key == "cardid")
        value = m_cardId;
    else if (key == "rarelevel")
        value = m_rareLevel;
    return engine::Integer::create(value);
}

std::string UserCardInfo::getCardSimpeInfoStr() const {
    const TextManager* texts = TextManager::getInstance();
    // Without a row, as on a display card, the name is empty and the text begins with the bracket.
    const std::string name = m_cardInfo ? m_cardInfo->getName() : std::string();
    return name + "(" + std::to_string(m_stage) + texts->getTextByTid("tqd_205") + std::to_string(m_level) +
           texts->getTextByTid("tqd_206");
}
