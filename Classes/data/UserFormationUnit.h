#pragma once

#include "data/BasicInfo.h"
#include "data/RetainPtr.h"
#include "data/UserCardInfo.h"
#include "engine/base/Array.h"

/// One slot of a formation: its position, the cards placed in it, the four fight values the
/// server computed for it, the hero's skills and (from detailed replies) the cards themselves.
class UserFormationUnit : public BasicInfo {
public:
    RECORD_CREATE_FUNC(UserFormationUnit)
    /// Creates the empty skill list.
    bool init() override;

    /// Fills from the slot array: ints from elements 0 to 12, the skill list copied from 13
    /// (empty unless it is a list) and the hero card built from 14 (none unless it is an
    /// array). No array changes nothing.
    void loadFromPacket(const engine::Object* data);
    /// As loadFromPacket, then the weapon, armour, horse and manual cards from elements 15 to
    /// 18 (each none unless it is an array).
    void loadFromDetailPacket(const engine::Object* data);

    /// [attack lower, attack upper, defence lower, defence upper] (new, autoreleased).
    [[nodiscard]] engine::Array* getFormatiionUnitFightValue() const;
    /// How many skills are unlocked (entries equal to 1).
    [[nodiscard]] int getUnlockSkillNum() const;

    [[nodiscard]] int getInt0() const { return m_int0; }
    /// 1-based position in the formation.
    [[nodiscard]] int getPosition() const { return m_position; }
    /// 1 for formation 1, anything else formation 2.
    [[nodiscard]] int getFormation() const { return m_formation; }
    /// User card id of the hero; 0 or less when the slot is empty.
    [[nodiscard]] int getHeroUserCardId() const { return m_hero; }
    [[nodiscard]] int getWeaponUserCardId() const { return m_weapon; }
    [[nodiscard]] int getArmourUserCardId() const { return m_armour; }
    [[nodiscard]] int getHorseUserCardId() const { return m_horse; }
    [[nodiscard]] int getManualUserCardId() const { return m_manual; }
    /// Configuration id of the hero placed here.
    [[nodiscard]] int getHeroCardId() const { return m_heroCardId; }
    [[nodiscard]] int getAttackLower() const { return m_attackLower; }
    [[nodiscard]] int getAttackUpper() const { return m_attackUpper; }
    [[nodiscard]] int getDefenceLower() const { return m_defenceLower; }
    [[nodiscard]] int getDefenceUpper() const { return m_defenceUpper; }
    /// Boxed ints, one per skill of the hero, 1 = unlocked.
    [[nodiscard]] engine::Array* getSkills() const { return m_skills.get(); }
    /// The cards carried by the reply, or null.
    [[nodiscard]] UserCardInfo* getHeroCard() const { return m_heroCard.get(); }
    [[nodiscard]] UserCardInfo* getWeaponCard() const { return m_weaponCard.get(); }
    [[nodiscard]] UserCardInfo* getArmourCard() const { return m_armourCard.get(); }
    [[nodiscard]] UserCardInfo* getHorseCard() const { return m_horseCard.get(); }
    [[nodiscard]] UserCardInfo* getManualCard() const { return m_manualCard.get(); }

private:
    static UserCardInfo* cardAt(const engine::Object* element);

    int m_int0 = 0;
    int m_position = 0;
    int m_formation = 0;
    int m_hero = 0;
    int m_weapon = 0;
    int m_armour = 0;
    int m_horse = 0;
    int m_manual = 0;
    int m_heroCardId = 0;
    int m_attackLower = 0;
    int m_attackUpper = 0;
    int m_defenceLower = 0;
    int m_defenceUpper = 0;
    RetainPtr<engine::Array> m_skills;
    RetainPtr<UserCardInfo> m_heroCard;
    RetainPtr<UserCardInfo> m_weaponCard;
    RetainPtr<UserCardInfo> m_armourCard;
    RetainPtr<UserCardInfo> m_horseCard;
    RetainPtr<UserCardInfo> m_manualCard;
};
