#pragma once

#include "engine/widget/TableView.h"
#include "ui/WQLayer.h"

class WQCallbackContainer;

namespace engine {
class Array;
}

/// The game's scrolling list: a layer around the engine's table view whose rows are built
/// beforehand by the caller. Each row node is moved into whichever cell shows its index, so
/// a row is attached to at most one cell at a time; the owner usually keeps the rows too.
///
/// The visible area (view width x view height) hangs from the list's top-left corner. Every
/// cell has the same size. A row that is a picture or a button (`WQImage`, `WQButton` and
/// their kinds) sits with its bottom-left corner on the cell's; any other row (layers) with
/// its anchor on the cell's top-left corner. Rows receive the table's priority minus 1, the
/// same hand-down a `WQLayer` gives its children.
///
/// A list is built for one showing: leaving the stage removes the table and releases the
/// rows (detached from their cells); panels build a new list when they are shown again.
class List : public WQLayer, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    /// A list over `items` (retained; a null array shows no cells) with the tap callback
    /// (target, selector) called with the tapped row. `a` is stored (getStoredValue);
    /// `b` and `c` have no effect.
    static List* create(engine::Array* items, int viewWidth, int viewHeight, int a, int b, const engine::Size& cellSize,
                        engine::Object* target, engine::SelCallFuncO selector, bool horizontal, bool bounce,
                        bool c = false);
    /// The same over one layer, wrapped as a one-row array.
    static List* create(WQLayer* content, int viewWidth, int viewHeight, int a, int b, const engine::Size& cellSize,
                        engine::Object* target, engine::SelCallFuncO selector, bool horizontal, bool bounce,
                        bool c = false);
    ~List() override;

    /// Builds the table view and loads it.
    void wqviewinit() override;

    /// Stops the table's motion; with `replace` takes `items` instead of the rows held (the
    /// old rows leave their cells); then reloads. Nothing without a table.
    void refresh(engine::Array* items, bool replace);
    /// Content offset (0, 0), at once.
    void reset();
    /// Content offset `offset` along the scroll axis.
    void autoGo(float offset, bool animated);
    /// One cell towards the start (offset + cell length, at most 0), animated.
    void right();
    /// One cell towards the end (offset - cell length, at least view - content), animated.
    void lift();
    /// Length of the table's content along the scroll axis; 0 without a table.
    [[nodiscard]] float getSpace() const;
    /// Cell size for the next reload; also the table's content size until then.
    void setItemSize(const engine::Size& size);
    [[nodiscard]] const engine::Size& getItemSize() const { return m_cellSize; }
    /// The table's bounce flag.
    void setcanDrag(bool canDrag);
    [[nodiscard]] bool getcanDrag() const;
    /// True when the list scrolls horizontally, or has no table.
    [[nodiscard]] bool gethengxiang() const;
    void zuiyou() {}

    /// The rows (may be null); the table view (null before building and after leaving the stage).
    [[nodiscard]] engine::Array* getItems() const { return m_items; }
    [[nodiscard]] engine::TableView* getTable() const { return m_table; }
    [[nodiscard]] int getViewWidth() const { return m_viewWidth; }
    [[nodiscard]] int getViewHeight() const { return m_viewHeight; }
    [[nodiscard]] int getStoredValue() const { return m_storedValue; }

    /// False when `worldPoint` falls outside the visible area of a scroll view holding `node`:
    /// a row scrolled out of sight is still on stage (only its drawing is clipped), so the
    /// widgets inside lists ask this before they take a tap.
    [[nodiscard]] static bool isPointShown(const engine::Node* node, const engine::Point& worldPoint);

    void setTouchPriority(int priority) override;
    void onEnter() override;
    void onExit() override;

    // --- the table's data source and delegate ---
    void scrollViewDidScroll(engine::ScrollView* /*view*/) override {}
    void scrollViewDidZoom(engine::ScrollView* /*view*/) override {}
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned int index) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, unsigned int index) override;
    unsigned int numberOfCellsInTableView(engine::TableView* table) override;

private:
    List() = default;
    void valueinit(engine::Array* items, int viewWidth, int viewHeight, int a, int b, const engine::Size& cellSize,
                   engine::Object* target, engine::SelCallFuncO selector, bool horizontal, bool bounce, bool c);
    [[nodiscard]] engine::Node* rowAt(unsigned int index) const;
    void placeRow(engine::Node* row) const;
    void handDownToRows();
    void detachRowsFromCells();
    [[nodiscard]] float axisOffset() const;
    void setAxisOffset(float offset, bool animated);
    [[nodiscard]] float cellLength() const;
    [[nodiscard]] float viewLength() const;

    engine::Array* m_items = nullptr;
    engine::TableView* m_table = nullptr;  // a child while it exists
    int m_viewWidth = 0;
    int m_viewHeight = 0;
    int m_storedValue = 0;
    bool m_horizontal = false;
    bool m_bounce = true;
    engine::Size m_cellSize;
    WQCallbackContainer* m_tapCallback = nullptr;
};
