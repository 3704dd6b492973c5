#pragma once

#include "ui/WQLayer.h"

class List;
class SysHeroInfo;

namespace engine {
class Array;
}

/// The skill panel of a hero: "diban_jineng.png" and one `SkillDescItemUI` per skill of the
/// hero's "skilllist" that has a row, in a scrolling list; entry i of the unlock list equal
/// to 1 lights skill i. Skill ids without a row are left out.
class SkillUI : public WQLayer {
public:
    /// The panel of `hero` (retained; null shows no skill) with `unlocks` (retained; null:
    /// every skill locked). Autoreleased.
    static SkillUI* create(SysHeroInfo* hero, engine::Array* unlocks);
    ~SkillUI() override;
    void wqviewinit() override;
    /// The background's height.
    [[nodiscard]] int getRealHeigth() const { return m_realHeight; }
    /// The skill rows, in order.
    [[nodiscard]] engine::Array* getRows() const { return m_rows; }
    [[nodiscard]] List* getList() const { return m_list; }

private:
    SkillUI() = default;
    SysHeroInfo* m_hero = nullptr;
    engine::Array* m_unlocks = nullptr;
    engine::Array* m_rows = nullptr;
    List* m_list = nullptr;
    int m_realHeight = 0;
};
