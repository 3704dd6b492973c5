/*
 * Decodes one positional slot array into a formation slot. The detailed load runs the plain load
 * first and then adds the equipment cards, so a later plain load replaces the ids, skills and hero
 * card but keeps the equipment cards of the last detailed load.
 */
#include "data/UserFormationUnit.h"

#include "data/RecordReader.h"
#include "data/UserCardGenerator.h"
#include "engine/base/Value.h"

bool UserFormationUnit::init() {
    m_skills.reset(engine::Array::create());
    return static_cast<bool>(m_skills);
}

// Returning null for a non-array element makes the caller's reset drop the card held before.
UserCardInfo* UserFormationUnit::cardAt(const engine::Object* element) {
    return engine::as<engine::Array>(element) ? UserCardGenerator::generateUserCard(element) : nullptr;
}

void UserFormationUnit::loadFromPacket(const engine::Object* data) {
    const RecordReader reader(data);
    if (!reader.valid()) return;
    reader.readInts(0, {&m_int0, &m_position, &m_formation, &m_hero, &m_weapon, &m_armour, &m_horse, &m_manual,
                        &m_heroCardId, &m_attackLower, &m_attackUpper, &m_defenceLower, &m_defenceUpper});
    engine::Array* skills = reader.arrayAt(13);
    // The fallback is an empty list, not null, because getUnlockSkillNum dereferences m_skills
    // without a check.
    m_skills.reset(skills ? engine::Array::createCopy(skills) : engine::Array::create());
    m_heroCard.reset(cardAt(reader.at(14)));
}

void UserFormationUnit::loadFromDetailPacket(const engine::Object* data) {
    const RecordReader reader(data);
    if (!reader.valid()) return;
    loadFromPacket(data);
    m_weaponCard.reset(cardAt(reader.at(15)));
    m_armourCard.reset(cardAt(reader.at(16)));
    m_horseCard.reset(cardAt(reader.at(17)));
    m_manualCard.reset(cardAt(reader.at(18)));
}

engine::Array* UserFormationUnit::getFormatiionUnitFightValue() const {
    return engine::Array::createWith({engine::Integer::create(m_attackLower), engine::Integer::create(m_attackUpper),
                                      engine::Integer::create(m_defenceLower),
                                      engine::Integer::create(m_defenceUpper)});
}

int UserFormationUnit::getUnlockSkillNum() const {
    int unlocked = 0;
    for (const engine::Object* skill : *m_skills) {
        const auto* flag = engine::as<engine::Integer>(skill);
        // Only the exact value 1 counts: entries 1, 0, 2, 1 give 2, and a non-int entry is
        // skipped.
        if (flag && flag->getValue() == 1) ++unlocked;
    }
    return unlocked;
}
