#pragma once

#include "ui/WQLayer.h"

class List;

namespace engine {
class Array;
}

/// A ready vertical, bouncing list over prebuilt rows, without a tap callback, its visible
/// area hanging from the layer's top-left corner. Replacing the rows builds a new list.
class VerticalListUI : public WQLayer {
public:
    /// Rows (retained) in cells of cellSize grown by extraHeight; `value` is handed to the list.
    static VerticalListUI* create(engine::Array* rows, int viewWidth, int viewHeight, int value,
                                  const engine::Size& cellSize, int extraHeight);
    ~VerticalListUI() override;

    void wqviewinit() override;

    /// Removes the list, takes `rows` instead and builds a new list.
    void setData(engine::Array* rows);
    /// Calls refresh() on each row that is a list row (`ListItem`), in order.
    void refresh();
    [[nodiscard]] engine::Array* getShowData() const { return m_rows; }
    [[nodiscard]] List* getList() const { return m_list; }

private:
    VerticalListUI() = default;
    void buildList();

    engine::Array* m_rows = nullptr;
    List* m_list = nullptr;  // a child while it exists
    int m_viewWidth = 0;
    int m_viewHeight = 0;
    int m_value = 0;
    engine::Size m_cellSize;
    int m_extraHeight = 0;
};
