#pragma once

#include "ui/WQLayer.h"

class BattleNumberBar;
class List;
class UserBaseData;
class UserCardData;
class UserZhuJiaoData;
class WQLabel;

namespace engine {
class Array;
}

/// One player's column of the battle report: name, level, the formation's range with the
/// hero's own addition, and one card icon per slot holding a hero. Mode 1 is the attack side
/// (attack range), mode 2 the defence side (defence range).
class ZhanbaoListUI : public WQLayer {
public:
    static constexpr int WIDTH = 300;
    static constexpr int HEIGHT = 580;

    static ZhanbaoListUI* create();
    /// Builds the column; a missing record or fight value counts as empty or 0.
    void initControls(engine::Array* units, int mode, UserZhuJiaoData* hero, UserCardData* cards, UserBaseData* base,
                      engine::Array* fightValues);

    [[nodiscard]] WQLabel* getNameLabel() const { return m_name; }
    [[nodiscard]] WQLabel* getLevelLabel() const { return m_level; }
    [[nodiscard]] BattleNumberBar* getNumberBar() const { return m_numberBar; }
    [[nodiscard]] List* getList() const { return m_list; }
    [[nodiscard]] int getLowerValue() const { return m_lower; }
    [[nodiscard]] int getUpperValue() const { return m_upper; }

    /// The column's frame: the two nine-slices and the title bar (also the NPC column's).
    static void addFrame(WQLayer* column);
    /// The range bar of the report at its place, in its colours.
    static BattleNumberBar* addNumberBar(WQLayer* column, int kind, int lower, int upper);

private:
    ZhanbaoListUI() = default;
    WQLabel* m_name = nullptr;
    WQLabel* m_level = nullptr;
    BattleNumberBar* m_numberBar = nullptr;
    List* m_list = nullptr;
    int m_lower = 0;
    int m_upper = 0;
};
