#pragma once

#include "data/RetainPtr.h"
#include "data/SysCardInfo.h"
#include "engine/base/Array.h"

/// A hero card ("hero"): cardtype 5, with sex, faction, skills and profession.
class SysHeroInfo : public SysCardInfo {
public:
    RECORD_CREATE_FUNC(SysHeroInfo)

    /// Reads the card keys, then "gender", "groupid", "skilllist" and "zhiye".
    void loadFromJson(const JsonNode& node) override;

    /// Sex of the hero.
    [[nodiscard]] int getGender() const { return m_gender; }
    /// Faction (`GroupDefine`: 0 free, 1 wei, 2 shu, 3 wu).
    [[nodiscard]] int getGroupid() const { return m_groupid; }
    /// Skill ids, parsed from the JSON array text of "skilllist"; empty (never null) after
    /// loading when the text is missing or not an array.
    [[nodiscard]] engine::Array* getSkilllist() const { return m_skilllist.get(); }
    /// Profession, the attack-effect kind (`EffDefine`: 0 close combat, 1 spells, 2 ranged).
    [[nodiscard]] int getZhiye() const { return m_zhiye; }

private:
    int m_gender = 0;
    int m_groupid = 0;
    RetainPtr<engine::Array> m_skilllist;
    int m_zhiye = 0;
};
