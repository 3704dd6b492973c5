#pragma once

#include <string>

#include "data/BasicInfo.h"
#include "data/RetainPtr.h"
#include "engine/base/Array.h"

/// One card skill ("skill", keyed by skillid).
class SysSkillInfo : public BasicInfo {
public:
    RECORD_CREATE_FUNC(SysSkillInfo)

    /// Fills the row from one object of the "skill" table; a missing key reads -1, "", 0 or null.
    void loadFromJson(const JsonNode& node) override;

    /// Skill id (the table key).
    [[nodiscard]] int getSkillid() const { return m_skillid; }
    /// Skill name.
    [[nodiscard]] const std::string& getSkillname() const { return m_skillname; }
    /// Description.
    [[nodiscard]] const std::string& getDesc() const { return m_desc; }
    /// Cards whose presence triggers the skill, or null.
    [[nodiscard]] engine::Array* getTriggercard() const { return m_triggercard.get(); }
    /// Persistence code.
    [[nodiscard]] int getPersistent() const { return m_persistent; }
    /// Target code.
    [[nodiscard]] int getTarget() const { return m_target; }
    /// Target ids, or null.
    [[nodiscard]] engine::Array* getTargetids() const { return m_targetids.get(); }
    /// Effect code.
    [[nodiscard]] int getEffect() const { return m_effect; }
    /// Number of targets.
    [[nodiscard]] int getTargetnum() const { return m_targetnum; }
    /// Effect value.
    [[nodiscard]] int getValue() const { return m_value; }
    /// Trigger rate.
    [[nodiscard]] int getRate() const { return m_rate; }

private:
    int m_skillid = 0;
    std::string m_skillname;
    std::string m_desc;
    RetainPtr<engine::Array> m_triggercard;
    int m_persistent = 0;
    int m_target = 0;
    RetainPtr<engine::Array> m_targetids;
    int m_effect = 0;
    int m_targetnum = 0;
    int m_value = 0;
    int m_rate = 0;
};
