#pragma once

#include "data/RetainPtr.h"
#include "ui/WQLayer.h"

class UserFormationUnit;
class WQImage;

/// The hero's skill names down the left of the position view: one row per skill of the hero's
/// row, 40 points apart from y 80, lit when the slot has it unlocked. A skill whose row is
/// missing leaves its place empty.
class HeroSkillListUIVertical : public WQLayer {
public:
    static constexpr float kFirstRowY = 80;
    static constexpr float kRowStep = 40;

    /// The list of `slot` (retained; may be null: the board alone). Autoreleased.
    static HeroSkillListUIVertical* create(UserFormationUnit* slot);
    void wqviewinit() override;
    /// Rebuilds for another slot.
    void setUserFormUnitInfo(UserFormationUnit* slot);

    [[nodiscard]] UserFormationUnit* getSlot() const { return m_slot.get(); }
    [[nodiscard]] WQImage* getBackground() const { return m_background; }

private:
    HeroSkillListUIVertical() = default;
    void build();

    WQImage* m_background = nullptr;
    RetainPtr<UserFormationUnit> m_slot;
};
