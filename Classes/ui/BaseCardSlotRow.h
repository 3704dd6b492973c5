#pragma once

#include "ui/WQLayer.h"

namespace engine {
class Array;
}

/// One row of a card grid: up to `slots per row` card cells spread over the row's width, the
/// first on its left edge and the last on its right edge.
class BaseCardSlotRow : public WQLayer {
public:
    /// Touch priority of the cells' tap registration.
    static constexpr int kSlotTouchPriority = -64;

    /// An empty row, autoreleased.
    static BaseCardSlotRow* create(float rowWidth, int slotsPerRow);
    ~BaseCardSlotRow() override;

    /// Keeps `cards` (retained) and builds one cell for each of the first slots-per-row of them.
    void initShow(engine::Array* cards);
    /// Posts "BaseCardSlot.TOUCHED" as a `WQEvent` carrying [slot].
    void itemClicked(engine::Object* slot);

    /// as3 x of the cell at `index`: spaced so that the cells span the row; 0 when the row
    /// holds one cell per row or none (there is nothing to spread).
    [[nodiscard]] float slotX(int index) const;
    [[nodiscard]] int getSlotsPerRow() const { return m_slotsPerRow; }
    [[nodiscard]] float getRowWidth() const { return m_rowWidth; }
    [[nodiscard]] engine::Array* getRowData() const { return m_cards; }

private:
    BaseCardSlotRow() = default;
    /// A cell's tap: only where the cell is in sight (a grid's list may have scrolled it away).
    void slotTapped(engine::Object* slot);

    int m_slotsPerRow = 5;
    float m_rowWidth = 600.0f;
    engine::Array* m_cards = nullptr;
};
