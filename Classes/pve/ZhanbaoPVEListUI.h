#pragma once

#include "ui/WQLayer.h"

class BattleNumberBar;
class List;
class WQLabel;

namespace engine {
class Array;
class Object;
}  // namespace engine

/// The enemies' column of a PvE battle report: the first enemy's name, "?" for the level,
/// the first enemy's defence range and one row per enemy.
class ZhanbaoPVEListUI : public WQLayer {
public:
    /// How an enemy's row is made from its boxed card id (the card features' row, installed by
    /// the panel hub); without one the enemies get no rows.
    using RowMaker = WQLayer* (*)(engine::Object* cardId);
    static void setRowMaker(RowMaker maker);

    static ZhanbaoPVEListUI* create();
    /// Builds the column from the enemies (`BattleUnitInfo`s); other elements are skipped.
    void initControls(engine::Array* npcs);

    [[nodiscard]] WQLabel* getNameLabel() const { return m_name; }
    [[nodiscard]] WQLabel* getLevelLabel() const { return m_level; }
    [[nodiscard]] BattleNumberBar* getNumberBar() const { return m_numberBar; }
    [[nodiscard]] List* getList() const { return m_list; }

private:
    ZhanbaoPVEListUI() = default;
    WQLabel* m_name = nullptr;
    WQLabel* m_level = nullptr;
    BattleNumberBar* m_numberBar = nullptr;
    List* m_list = nullptr;
};
