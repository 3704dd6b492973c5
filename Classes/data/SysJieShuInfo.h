#pragma once

#include "data/BasicInfo.h"

/// Limits of one card stage used by upgrade and rebirth ("jieshu", keyed by the stage number
/// truncated to int).
class SysJieShuInfo : public BasicInfo {
public:
    RECORD_CREATE_FUNC(SysJieShuInfo)

    /// Fills the row from one object of the "jieshu" table; a missing key reads -1, "", 0 or null.
    void loadFromJson(const JsonNode& node) override;

    /// Stage number.
    [[nodiscard]] float getJieShu() const { return m_jieShu; }
    /// Attack and defence multiplier of horse cards at this stage.
    [[nodiscard]] float getHorseAtkDefRatio() const { return m_horseAtkDefRatio; }
    /// Attack and defence multiplier of book cards at this stage.
    [[nodiscard]] float getBookAtkDefRatio() const { return m_bookAtkDefRatio; }
    /// Attack and defence multiplier of weapon cards at this stage.
    [[nodiscard]] float getWeaponAtkDefRatio() const { return m_weaponAtkDefRatio; }
    /// Attack and defence multiplier of armour cards at this stage.
    [[nodiscard]] float getArmorAtkDefRatio() const { return m_armorAtkDefRatio; }
    /// Attack and defence multiplier of hero cards at this stage.
    [[nodiscard]] float getHeroAtkDefRatio() const { return m_heroAtkDefRatio; }
    /// Highest card level at this stage.
    [[nodiscard]] float getCardLevelLimit() const { return m_cardLevelLimit; }
    /// Player level a rebirth needs.
    [[nodiscard]] float getRebirthNeedPlayerLevel() const { return m_rebirthNeedPlayerLevel; }
    /// Copies of the same card a rebirth takes.
    [[nodiscard]] float getRebirthNeedCardNum() const { return m_rebirthNeedCardNum; }
    /// Items a rebirth takes.
    [[nodiscard]] float getRebirthNeedItemNum() const { return m_rebirthNeedItemNum; }
    /// Coins a rebirth costs.
    [[nodiscard]] float getCostYinLiang() const { return m_costYinLiang; }

private:
    float m_jieShu = 0.0f;
    float m_horseAtkDefRatio = 0.0f;
    float m_bookAtkDefRatio = 0.0f;
    float m_weaponAtkDefRatio = 0.0f;
    float m_armorAtkDefRatio = 0.0f;
    float m_heroAtkDefRatio = 0.0f;
    float m_cardLevelLimit = 0.0f;
    float m_rebirthNeedPlayerLevel = 0.0f;
    float m_rebirthNeedCardNum = 0.0f;
    float m_rebirthNeedItemNum = 0.0f;
    float m_costYinLiang = 0.0f;
};
