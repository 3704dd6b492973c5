#pragma once

#include <string>

#include "data/RetainPtr.h"
#include "data/SortableRecord.h"
#include "data/SysCardInfo.h"

/// One card the player owns (hero, weapon, armour, horse or secret manual), linked to its
/// configuration row. Card types: 5 hero, 6 weapon, 7 armour, 8 horse, 9 secret manual; 10,
/// 11 and 12 (fragment, stamina pill, inner-energy pill) exist only as display cards.
class UserCardInfo : public SortableRecord {
public:
    RECORD_CREATE_FUNC(UserCardInfo)

    /// Fills the fourteen values from elements 0 to 13; no array changes nothing, and a missing
    /// or non-int element keeps its value. The row link is not touched.
    void loadFromPacket(const engine::Object* data);
    /// Copies the fifteen values and the row link of `other`.
    void copy(const UserCardInfo* other);

    /// Sort value of "subtype", "curlevel", "cardid" or "rarelevel" (boxed, autoreleased); 0
    /// for any other key.
    [[nodiscard]] engine::Object* getValue(const std::string& key) const override;
    /// The row's name, "(", the stage, the stage text, the level and the level text.
    [[nodiscard]] std::string getCardSimpeInfoStr() const;

    /// True when the card is in neither formation (free to spend or sell).
    [[nodiscard]] bool isIdle() const { return m_inAttackFormation == 0 && m_inDefenceFormation == 0; }

    [[nodiscard]] int getUserCardId() const { return m_userCardId; }
    [[nodiscard]] int getLevel() const { return m_level; }
    [[nodiscard]] int getExp() const { return m_exp; }
    /// 1 when placed in formation 1.
    [[nodiscard]] int getInAttackFormation() const { return m_inAttackFormation; }
    /// 1 when placed in formation 2.
    [[nodiscard]] int getInDefenceFormation() const { return m_inDefenceFormation; }
    [[nodiscard]] int getCardType() const { return m_cardType; }
    /// The configuration id.
    [[nodiscard]] int getCardId() const { return m_cardId; }
    [[nodiscard]] int getAttackLower() const { return m_attackLower; }
    [[nodiscard]] int getAttackUpper() const { return m_attackUpper; }
    [[nodiscard]] int getDefenceLower() const { return m_defenceLower; }
    [[nodiscard]] int getDefenceUpper() const { return m_defenceUpper; }
    /// Advancement stage (key of the stage table that caps the level).
    [[nodiscard]] int getStage() const { return m_stage; }
    [[nodiscard]] int getRareLevel() const { return m_rareLevel; }
    [[nodiscard]] int getSubtype() const { return m_subtype; }
    /// The configuration row, or null.
    [[nodiscard]] SysCardInfo* getCardInfo() const { return m_cardInfo.get(); }

    void setInAttackFormation(int flag) { m_inAttackFormation = flag; }
    void setInDefenceFormation(int flag) { m_inDefenceFormation = flag; }
    /// What an upgrade or a rebirth reply sets.
    void setLevel(int level) { m_level = level; }
    void setExp(int exp) { m_exp = exp; }
    void setStage(int stage) { m_stage = stage; }
    void setStats(int attackLower, int defenceLower, int attackUpper, int defenceUpper) {
        m_attackLower = attackLower;
        m_defenceLower = defenceLower;
        m_attackUpper = attackUpper;
        m_defenceUpper = defenceUpper;
    }

private:
    friend class UserCardGenerator;

    int m_int0 = 0;
    int m_userCardId = 0;
    int m_level = 0;
    int m_exp = 0;
    int m_inAttackFormation = 0;
    int m_inDefenceFormation = 0;
    int m_cardType = 0;
    int m_cardId = 0;
    int m_attackLower = 0;
    int m_attackUpper = 0;
    int m_defenceLower = 0;
    int m_defenceUpper = 0;
    int m_stage = 0;
    int m_rareLevel = 0;
    int m_subtype = 0;
    RetainPtr<SysCardInfo> m_cardInfo;
};
