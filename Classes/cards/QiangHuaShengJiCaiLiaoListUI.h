#pragma once

#include <string>

#include "ui/WQLayer.h"

class List;

namespace engine {
class Array;
}

/// The upgrade tab's material row: one icon per chosen material, empty cells up to four, then
/// the add button, in a horizontal list. A tap on any cell asks for materials
/// ("zengjiacailiao") once there is a target, else says to choose one first.
class QiangHuaShengJiCaiLiaoListUI : public WQLayer {
public:
    static inline const std::string ZENGJIA_CAILIAO = "zengjiacailiao";
    static constexpr int kSlotCount = 5;

    static QiangHuaShengJiCaiLiaoListUI* create();
    ~QiangHuaShengJiCaiLiaoListUI() override;
    void wqviewinit() override;

    /// The empty row.
    void initshow();
    /// The row of the materials `list` (boxed user card ids; null: empty).
    void addCaiLiao(engine::Array* list);
    /// Drops the materials and shows the empty row again.
    void reset();
    /// The target the taps ask materials for (0: none).
    void setTargetCardId(int id) { m_targetCardId = id; }

    /// The cells of the row, in order.
    [[nodiscard]] engine::Array* getCells() const { return m_cells; }
    [[nodiscard]] List* getList() const { return m_list; }
    /// A tap on a cell, as the list reports it.
    void cellTapped(engine::Object* cell);

private:
    QiangHuaShengJiCaiLiaoListUI() = default;
    void showCells(engine::Array* cells);

    int m_targetCardId = 0;
    engine::Array* m_cells = nullptr;
    List* m_list = nullptr;
};
