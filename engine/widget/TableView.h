#pragma once

#include <deque>
#include <vector>

#include "engine/widget/ScrollView.h"
#include "engine/widget/TableViewCell.h"

namespace engine {

class TableView;

/// Answers a table's questions about its cells. The implementing class must also derive
/// from `engine::Object`: the table holds it weakly.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    /// Number of cells.
    virtual unsigned int numberOfCellsInTableView(TableView* table) = 0;
    /// Size of the cell at `index`; by default the same for every cell (cellSizeForTable).
    virtual Size tableCellSizeForIndex(TableView* table, unsigned int /*index*/) { return cellSizeForTable(table); }
    /// Size of every cell when tableCellSizeForIndex is not answered.
    virtual Size cellSizeForTable(TableView* /*table*/) { return {}; }
    /// The cell to show at `index`: a recycled one from dequeueCell() or a new one. Null
    /// leaves the place empty.
    virtual TableViewCell* tableCellAtIndex(TableView* table, unsigned int index) = 0;
};

/// Told about taps and scrolling. Held weakly, like the data source.
class TableViewDelegate : public ScrollViewDelegate {
public:
    /// A tap on a cell: a touch that began on it and ended inside the view without having
    /// strayed more than ScrollView::kTapSlop points.
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
    /// A touch began on the cell / left it (ended, cancelled or turned into a drag).
    virtual void tableCellHighlight(TableView* /*table*/, TableViewCell* /*cell*/) {}
    virtual void tableCellUnhighlight(TableView* /*table*/, TableViewCell* /*cell*/) {}
    /// The cell leaves the view for the reuse queue.
    virtual void tableCellWillRecycle(TableView* /*table*/, TableViewCell* /*cell*/) {}
};

enum class TableViewVerticalFillOrder { TopDown, BottomUp };

/// A scroll view that shows a list of cells, asking its data source for them and keeping
/// only the visible ones attached.
///
/// Layout: cells follow each other along the scroll direction (Horizontal: left to right;
/// Vertical: from the top down, or from the bottom up). The content is as long as the cells
/// together and, across, as wide as the view. After the first reload the view shows index 0
/// (offset (0, view - content) for a top-down table, where offset 0 shows the end; offset 0
/// otherwise); later reloads keep the offset, clamped into the new range.
///
/// Cells that leave the view go, with their children, to a reuse queue that dequeueCell()
/// hands back. A tap on a cell is reported to the delegate; the table never swallows touches.
class TableView : public ScrollView {
public:
    /// A table of `viewSize` asking `source` (held weakly), vertical, top-down; autoreleased.
    /// Call reloadData() once the data source is ready.
    static TableView* create(TableViewDataSource* source, const Size& viewSize);
    ~TableView() override;

    void setDataSource(TableViewDataSource* source);
    [[nodiscard]] TableViewDataSource* getDataSource() const;
    /// The delegate (held weakly); it is also the scroll view's delegate.
    void setDelegate(TableViewDelegate* delegate);
    [[nodiscard]] TableViewDelegate* getTableDelegate() const;

    void setVerticalFillOrder(TableViewVerticalFillOrder order);
    [[nodiscard]] TableViewVerticalFillOrder getVerticalFillOrder() const { return m_fillOrder; }

    /// Asks the data source again for everything: every shown cell goes to the reuse queue,
    /// the layout is rebuilt and the visible cells are requested.
    void reloadData();
    /// A recycled cell (its children kept), autoreleased, or null when the queue is empty.
    TableViewCell* dequeueCell();
    /// The shown cell at `index`, or null.
    [[nodiscard]] TableViewCell* cellAtIndex(unsigned int index) const;
    /// Asks the data source for the cell at `index` again when it is shown.
    void updateCellAtIndex(unsigned int index);
    /// Number of cells of the last reload.
    [[nodiscard]] unsigned int getCellCount() const { return static_cast<unsigned int>(m_cellSizes.size()); }
    /// Bottom-left corner of the cell at `index` in the container.
    [[nodiscard]] Point offsetFromIndex(unsigned int index) const;
    /// Cells shown now, in index order.
    [[nodiscard]] std::vector<TableViewCell*> getShownCells() const;
    [[nodiscard]] std::size_t getQueuedCellCount() const { return m_queue.size(); }

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

protected:
    TableView() = default;
    bool initWithViewSize(TableViewDataSource* source, const Size& viewSize);
    void scrolled() override;

private:
    [[nodiscard]] bool vertical() const { return getDirection() != ScrollViewDirection::Horizontal; }
    [[nodiscard]] float axisLength(const Size& size) const { return vertical() ? size.height : size.width; }
    /// First and last index touching [from, to) measured along the fill direction.
    bool visibleRange(unsigned int& first, unsigned int& last) const;
    [[nodiscard]] int indexAtContentPoint(const Point& point) const;
    void layoutCells();
    void refreshShownCells();
    void showCell(unsigned int index);
    void recycle(TableViewCell* cell);
    void clearTouchedCell();

    WeakRef<Object> m_sourceObject;
    TableViewDataSource* m_source = nullptr;
    WeakRef<Object> m_delegateObject;
    TableViewDelegate* m_tableDelegate = nullptr;
    TableViewVerticalFillOrder m_fillOrder = TableViewVerticalFillOrder::TopDown;

    std::vector<Size> m_cellSizes;
    std::vector<float> m_positions;       // start of cell i along the fill direction; one extra at the end
    std::vector<TableViewCell*> m_shown;  // retained, ascending index
    std::deque<TableViewCell*> m_queue;   // retained
    bool m_reloaded = false;
    bool m_refreshing = false;
    TableViewCell* m_touchedCell = nullptr;  // retained while touched
};

}  // namespace engine
