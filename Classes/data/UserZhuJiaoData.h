#pragma once

#include "data/BasicInfo.h"

/// The player's own hero: level and experience, the attack and defence bonus, the bag
/// capacity and the guild.
class UserZhuJiaoData : public BasicInfo {
public:
    RECORD_CREATE_FUNC(UserZhuJiaoData)

    /// Fills from the hero array (level at 1, exp at 2, exp to the next level at 7, bonuses at
    /// 5 and 6, bag capacity at 8, guild at 9); no array changes nothing, and a missing or
    /// non-int element keeps its value.
    void loadFromServerData(const engine::Object* data);

    [[nodiscard]] int getInt0() const { return m_int0; }
    /// The player's level.
    [[nodiscard]] int getLevel() const { return m_level; }
    /// Experience within the level.
    [[nodiscard]] int getExp() const { return m_exp; }
    /// Experience that completes the level.
    [[nodiscard]] int getExpToNextLevel() const { return m_expToNext; }
    [[nodiscard]] int getInt3() const { return m_int3; }
    [[nodiscard]] int getInt4() const { return m_int4; }
    /// Added to both ends of the formation attack range and to the attack power.
    [[nodiscard]] int getAttackBonus() const { return m_attackBonus; }
    /// Added to both ends of the formation defence range and to the attack power.
    [[nodiscard]] int getDefenceBonus() const { return m_defenceBonus; }
    /// Number of cards the player may hold.
    [[nodiscard]] int getBagCapacity() const { return m_bagCapacity; }
    /// After a purchase of bag slots: the capacity the server states.
    void setBagCapacity(int capacity) { m_bagCapacity = capacity; }
    /// The player's guild; 0 when none.
    [[nodiscard]] int getGuildId() const { return m_guildId; }

private:
    int m_int0 = 0;
    int m_level = 0;
    int m_exp = 0;
    int m_expToNext = 0;
    int m_int3 = 0;
    int m_int4 = 0;
    int m_attackBonus = 0;
    int m_defenceBonus = 0;
    int m_bagCapacity = 0;
    int m_guildId = 0;
};
