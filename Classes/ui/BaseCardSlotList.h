#pragma once

#include "ui/WQLayer.h"

class List;

namespace engine {
class Array;
}

/// A scrolling grid of card cells: rows of `slots per row` cells, 105 points apart, in one
/// vertical list of the grid's size. With `setneedShowSel(true)` a tap on one of its own
/// cells selects that cell (a tap that dragged the grid more than 10 points up or down
/// selects nothing); taps on other grids' cells never change this grid's selection.
class BaseCardSlotList : public WQLayer {
public:
    /// Distance between rows, and the height of the space after the last full row.
    static constexpr float kRowHeight = 105.0f;
    /// Vertical movement beyond which a touch no longer selects.
    static constexpr int kMoveSlop = 10;

    /// An empty grid of width x height; it follows every touch (multi-touch) to tell taps
    /// from drags. Autoreleased.
    static BaseCardSlotList* create(float width, float height, int slotsPerRow);
    ~BaseCardSlotList() override;

    /// Keeps `cards` (retained), forgets the selection and builds the grid anew. With fewer
    /// than one slot per row the grid is an empty list.
    void setshowdatas(engine::Array* cards);
    [[nodiscard]] engine::Array* getshowdatas() const { return m_cards; }
    /// Turns selecting on or off; the selection is forgotten either way.
    void setneedShowSel(bool needShowSel);
    [[nodiscard]] bool getneedShowSel() const { return m_needShowSel; }
    /// The selected cell, or null.
    [[nodiscard]] WQLayer* getcursel() const { return m_selected.get(); }
    /// No selection; every child removed.
    void clear();

    /// Rows built by the last setshowdatas (the partial last row included).
    [[nodiscard]] int getRowCount() const;
    /// The grid's content layer (rows inside), or null.
    [[nodiscard]] WQLayer* getContent() const { return m_content.get(); }
    [[nodiscard]] List* getList() const { return m_list; }

    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;

private:
    BaseCardSlotList() = default;
    void initView();
    void slotTouched(engine::Object* event);
    [[nodiscard]] bool holds(const engine::Node* node) const;

    float m_width = 0;
    float m_height = 0;
    int m_slotsPerRow = 0;
    engine::Array* m_cards = nullptr;
    engine::WeakRef<WQLayer> m_content;  // the list's one row: gone once the list leaves the stage
    List* m_list = nullptr;              // a child while it exists
    bool m_needShowSel = false;
    engine::WeakRef<WQLayer> m_selected;
    float m_touchStartY = 0;
    bool m_moved = false;
};
