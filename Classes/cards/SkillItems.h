#pragma once

#include "ui/WQLayer.h"

class SysSkillInfo;
class WQLabel;

/// One skill of the skill panel: "skill_pretitle.png" and "name:description" wrapped in 510
/// points, lit when unlocked, grey when locked; as high as its text.
class SkillDescItemUI : public WQLayer {
public:
    /// The row of `skill` (retained; must not be null). Autoreleased.
    static SkillDescItemUI* create(SysSkillInfo* skill, bool unlocked);
    ~SkillDescItemUI() override;
    void wqviewinit() override;
    /// Recolours when the flag changes.
    void setunlock(bool unlocked);
    [[nodiscard]] bool isUnlocked() const { return m_unlocked; }
    /// Height of the wrapped text.
    [[nodiscard]] int getRealHeigth() const { return m_realHeight; }
    [[nodiscard]] WQLabel* getLabel() const { return m_label; }

private:
    SkillDescItemUI() = default;
    bool m_unlocked = false;
    SysSkillInfo* m_skill = nullptr;
    WQLabel* m_label = nullptr;
    int m_realHeight = 0;
};

/// The compact skill row of the formation view: "skill_pretitle.png" and the skill's name.
class SkillNameItemUI : public WQLayer {
public:
    static SkillNameItemUI* create(SysSkillInfo* skill, bool unlocked);
    ~SkillNameItemUI() override;
    void wqviewinit() override;
    void setunlock(bool unlocked);
    [[nodiscard]] bool isUnlocked() const { return m_unlocked; }
    [[nodiscard]] WQLabel* getLabel() const { return m_label; }

private:
    SkillNameItemUI() = default;
    bool m_unlocked = false;
    SysSkillInfo* m_skill = nullptr;
    WQLabel* m_label = nullptr;
};
