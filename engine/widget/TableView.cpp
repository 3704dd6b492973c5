/*
 * Shows a long list with few nodes by attaching just the cells that meet the visible window.
 * reloadData() turns the data source's sizes into running start positions, which binary searches
 * then map to and from indexes. Each offset change arrives through scrolled(), which recycles
 * cells that left the window and requests the missing ones; until the first reload it requests
 * none. The shown list, the reuse queue and the touched cell each own a reference, and recycling
 * passes the shown list's reference to the queue. Touches run through the scroll view, with the
 * pressed cell tracked on top.
 */
#include "engine/widget/TableView.h"

#include <algorithm>

#include "engine/event/Touch.h"

namespace engine {

namespace {
// A data source that makes new cells instead of dequeuing would grow the queue for ever;
// beyond this the oldest queued cells are let go.
constexpr std::size_t kMaxQueuedCells = 64;
}  // namespace

TableView* TableView::create(TableViewDataSource* source, const Size& viewSize) {
    auto* table = new TableView();
    if (!table->initWithViewSize(source, viewSize)) {
        delete table;
        return nullptr;
    }
    table->autorelease();
    return table;
}

bool TableView::initWithViewSize(TableViewDataSource* source, const Size& viewSize) {
    if (!ScrollView::initWithViewSize(viewSize, nullptr)) return false;
    setDirection(ScrollViewDirection::Vertical);
    setDataSource(source);
    return true;
}

// Drops the one reference each list holds per cell, without telling the delegate.
TableView::~TableView() {
    safeRelease(m_touchedCell);
    for (TableViewCell* cell : m_shown) cell->release();
    for (TableViewCell* cell : m_queue) cell->release();
}

void TableView::setDataSource(TableViewDataSource* source) {
    m_source = source;
    m_sourceObject.reset(dynamic_cast<Object*>(source));
}

// The raw pointer may dangle once the source is destroyed, so the weak reference decides whether
// it may be used.
TableViewDataSource* TableView::getDataSource() const { return m_sourceObject.get() ? m_source : nullptr; }

void TableView::setDelegate(TableViewDelegate* delegate) {
    m_tableDelegate = delegate;
    m_delegateObject.reset(dynamic_cast<Object*>(delegate));
    // The base class keeps its own pointer for scroll notifications, so both must be set together.
    ScrollView::setDelegate(delegate);
}

TableViewDelegate* TableView::getTableDelegate() const { return m_delegateObject.get() ? m_tableDelegate : nullptr; }

void TableView::setVerticalFillOrder(TableViewVerticalFillOrder order) {
    if (m_fillOrder == order) return;
    m_fillOrder = order;
    // Before the first reload there is no layout to rebuild, and the new order is simply picked up
    // later.
    if (m_reloaded) reloadData();
}

void TableView::reloadData() {
    // Comes before the recycling so that the delegate sees the highlight end first.
    clearTouchedCell();
    while (!m_shown.empty()) recycle(m_shown.back());
    layoutCells();
    if (!m_reloaded) {
        // Must be set before the move below, since refreshShownCells() ignores calls until then
        // and the table would stay empty.
        m_reloaded = true;
        // Index 0 first: the top of a top-down table, the start of any other.
        const bool topDown = vertical() && m_fillOrder == TableViewVerticalFillOrder::TopDown;
        moveContainer(topDown ? Point{0, minContainerOffset().y} : Point{0, 0});
    } else {
        // Moves even when the offset is unchanged, because the resulting scrolled() call is what
        // requests the cells.
        moveContainer(clampOffset(getContentOffset()));
    }
}

void TableView::layoutCells() {
    m_cellSizes.clear();
    // Holds one entry more than there are cells: heights 40, 60 and 50 give 0, 40, 100, 150. With
    // no source the single 0 remains, so back() stays valid.
    m_positions.assign(1, 0.0f);
    TableViewDataSource* source = getDataSource();
    if (source) {
        RetainGuard guard(m_sourceObject.get());
        const unsigned int count = source->numberOfCellsInTableView(this);
        m_cellSizes.reserve(count);
        m_positions.reserve(count + 1);
        for (unsigned int i = 0; i < count; ++i) {
            const Size size = source->tableCellSizeForIndex(this, i);
            m_cellSizes.push_back(size);
            // A negative length counts as 0, which keeps the positions ascending for the binary
            // searches.
            m_positions.push_back(m_positions.back() + std::max(0.0f, axisLength(size)));
        }
    }
    const float total = m_positions.back();
    const Size view = getViewSize();
    // Through the scroll view, so that the offset is clamped into the new range.
    setContentSize(vertical() ? Size{view.width, total} : Size{total, view.height});
}

Point TableView::offsetFromIndex(unsigned int index) const {
    if (index >= m_cellSizes.size()) return {};
    if (!vertical()) return {m_positions[index], 0};
    if (m_fillOrder == TableViewVerticalFillOrder::BottomUp) return {0, m_positions[index]};
    // Positions count down from the top while y grows upwards, so the cell's far end gives its
    // bottom edge: in a content height of 150, a first cell of height 40 sits at y 110.
    return {0, getContentSize().height - m_positions[index + 1]};
}

bool TableView::visibleRange(unsigned int& first, unsigned int& last) const {
    const std::size_t n = m_cellSizes.size();
    if (n == 0) return false;
    const Point offset = getContentOffset();
    const Size view = getViewSize();
    float from = 0, to = 0;  // along the fill direction
    if (!vertical()) {
        from = -offset.x;
        to = from + view.width;
    } else if (m_fillOrder == TableViewVerticalFillOrder::BottomUp) {
        from = -offset.y;
        to = from + view.height;
    } else {
        // Converts the window to distances from the top. With content 1000, view 300 and offset
        // -700, the window is 0 to 300, the start of the list.
        to = getContentSize().height + offset.y;
        from = to - view.height;
    }
    if (to <= 0 || from >= m_positions[n]) return false;
    const auto begin = m_positions.begin(), end = m_positions.begin() + static_cast<long>(n);
    // Finds the last cell starting at or before the window's start and the last one starting
    // strictly before its end. With starts 0, 40 and 100, a window of 40 to 100 yields only cell
    // 1; neighbours that merely touch its edges are left out. When content is pulled past its
    // start, the first search gives -1, which is raised to 0 below.
    const long lo = std::upper_bound(begin, end, from) - begin - 1;
    const long hi = std::lower_bound(begin, end, to) - begin - 1;
    if (hi < 0) return false;
    first = static_cast<unsigned int>(std::max(0L, lo));
    last = static_cast<unsigned int>(std::min(hi, static_cast<long>(n) - 1));
    return first <= last;
}

int TableView::indexAtContentPoint(const Point& point) const {
    float along = 0;
    if (!vertical())
        along = point.x;
    else if (m_fillOrder == TableViewVerticalFillOrder::BottomUp)
        along = point.y;
    else
        along = getContentSize().height - point.y;
    const std::size_t n = m_cellSizes.size();
    if (n == 0 || along < 0 || along >= m_positions[n]) return -1;
    const auto begin = m_positions.begin(), end = m_positions.begin() + static_cast<long>(n);
    // When a zero-length cell shares its start with the next one, the later cell is found: with
    // positions 0, 40, 40, 90, a distance of 40 gives index 2.
    return static_cast<int>(std::upper_bound(begin, end, along) - begin - 1);
}

void TableView::scrolled() {
    // Cells are updated first, so the delegate finds the current ones when it is told of the
    // scroll.
    refreshShownCells();
    ScrollView::scrolled();
}

void TableView::refreshShownCells() {
    // A data source that moves the offset from inside tableCellAtIndex comes back here.
    if (m_refreshing || !m_reloaded) return;
    m_refreshing = true;
    // Data source and delegate callbacks below may drop the last outside reference to the table.
    RetainGuard self(this);
    unsigned int first = 0, last = 0;
    const bool any = visibleRange(first, last);
    // Runs backwards because recycle() erases from the list, which leaves the lower positions in
    // place.
    for (std::size_t i = m_shown.size(); i-- > 0;) {
        // The recycle callback can itself remove further cells, so the position is checked again.
        if (i >= m_shown.size()) continue;
        TableViewCell* cell = m_shown[i];
        if (!any || cell->getIdx() < first || cell->getIdx() > last) recycle(cell);
    }
    // Cells already shown are kept as they are. A place left empty by a null cell is asked for
    // again at each refresh.
    if (any)
        for (unsigned int index = first; index <= last; ++index)
            if (!cellAtIndex(index)) showCell(index);
    m_refreshing = false;
}

void TableView::showCell(unsigned int index) {
    TableViewDataSource* source = getDataSource();
    if (!source || index >= m_cellSizes.size()) return;
    RetainGuard guard(m_sourceObject.get());
    TableViewCell* cell = source->tableCellAtIndex(this, index);
    if (!cell) return;
    // The releases below could otherwise destroy the cell before the shown list takes its own
    // reference.
    RetainGuard keep(cell);
    // A cell handed back without dequeueCell, or shown at another index, moves here.
    if (auto q = std::find(m_queue.begin(), m_queue.end(), cell); q != m_queue.end()) {
        m_queue.erase(q);
        cell->release();
    }
    if (auto s = std::find(m_shown.begin(), m_shown.end(), cell); s != m_shown.end()) {
        m_shown.erase(s);
        cell->release();
    }
    // The index changes only while the cell is outside the shown list; changing it in place would
    // break the ordering the searches rely on.
    cell->setIdx(index);
    cell->ignoreAnchorPointForPosition(true);
    cell->setAnchorPoint({0, 0});
    cell->setContentSize(m_cellSizes[index]);
    cell->setPosition(offsetFromIndex(index));
    Node* container = getContainer();
    if (cell->getParent() != container) {
        if (cell->getParent()) cell->removeFromParentAndCleanup(false);
        container->addChild(cell);
    }
    cell->retain();
    // Inserts by index, because scrolling back adds cells at the front: with 3, 4 and 5 shown,
    // cell 2 goes before them.
    auto at = std::lower_bound(m_shown.begin(), m_shown.end(), index,
                               [](const TableViewCell* c, unsigned int i) { return c->getIdx() < i; });
    m_shown.insert(at, cell);
}

void TableView::recycle(TableViewCell* cell) {
    auto it = std::find(m_shown.begin(), m_shown.end(), cell);
    if (it == m_shown.end()) return;
    // Removed first, so callbacks no longer find the cell through cellAtIndex(). Its reference
    // stays in hand until the queue takes it.
    m_shown.erase(it);
    if (cell == m_touchedCell) clearTouchedCell();
    if (TableViewDelegate* delegate = getTableDelegate()) {
        RetainGuard guard(m_delegateObject.get());
        delegate->tableCellWillRecycle(this, cell);
    }
    // Without cleanup: the children keep their actions for when the cell is shown again.
    if (cell->getParent() == getContainer()) cell->removeFromParentAndCleanup(false);
    cell->reset();
    m_queue.push_back(cell);  // takes the reference m_shown held
    // One cell is added per call, so dropping one is enough to restore the limit.
    if (m_queue.size() > kMaxQueuedCells) {
        m_queue.front()->release();
        m_queue.pop_front();
    }
}

TableViewCell* TableView::dequeueCell() {
    if (m_queue.empty()) return nullptr;
    TableViewCell* cell = m_queue.front();
    m_queue.pop_front();
    cell->autorelease();  // the queue's reference, until the caller's table takes it
    return cell;
}

TableViewCell* TableView::cellAtIndex(unsigned int index) const {
    auto it = std::lower_bound(m_shown.begin(), m_shown.end(), index,
                               [](const TableViewCell* c, unsigned int i) { return c->getIdx() < i; });
    return it != m_shown.end() && (*it)->getIdx() == index ? *it : nullptr;
}

// Reuses the size from the last reload; only the cell itself is requested again. The recycled cell
// joins the back of the queue, so dequeueCell() may hand out a different one.
void TableView::updateCellAtIndex(unsigned int index) {
    if (TableViewCell* cell = cellAtIndex(index)) recycle(cell);
    unsigned int first = 0, last = 0;
    if (visibleRange(first, last) && index >= first && index <= last) showCell(index);
}

std::vector<TableViewCell*> TableView::getShownCells() const { return m_shown; }

bool TableView::onTouchBegan(Touch* touch) {
    if (!ScrollView::onTouchBegan(touch)) return false;
    // A cell can still be marked here if the view left the stage during a touch, since onExit()
    // resets just the touch state.
    clearTouchedCell();
    // Converting to the container's space takes the scroll offset into account.
    const int index = indexAtContentPoint(getContainer()->convertToNodeSpace(touch->getLocation()));
    if (index >= 0) {
        if (TableViewCell* cell = cellAtIndex(static_cast<unsigned int>(index))) {
            m_touchedCell = cell;
            cell->retain();
            if (TableViewDelegate* delegate = getTableDelegate()) {
                RetainGuard guard(m_delegateObject.get());
                delegate->tableCellHighlight(this, cell);
            }
        }
    }
    return true;
}

void TableView::onTouchMoved(Touch* touch) {
    ScrollView::onTouchMoved(touch);
    // The base call may have just turned the touch into a drag, which ends the highlight and rules
    // out a tap.
    if (isTouchMoved()) clearTouchedCell();
}

void TableView::onTouchEnded(Touch* touch) {
    TableViewCell* cell = m_touchedCell;
    // Cleared before any callback, so a reload made from one does not unhighlight the same cell
    // twice.
    m_touchedCell = nullptr;  // our reference moves to `cell`
    const bool tap = cell && !isTouchMoved() && isWorldPointInView(touch->getLocation());
    ScrollView::onTouchEnded(touch);
    if (!cell) return;
    RetainGuard self(this);
    TableViewDelegate* delegate = getTableDelegate();
    if (delegate) {
        RetainGuard guard(m_delegateObject.get());
        delegate->tableCellUnhighlight(this, cell);
        // Still shown: a reload from the highlight callback may have recycled it.
        if (tap && getTableDelegate() && cell->getParent() == getContainer()) delegate->tableCellTouched(this, cell);
    }
    cell->release();
}

void TableView::onTouchCancelled(Touch* touch) {
    clearTouchedCell();
    ScrollView::onTouchCancelled(touch);
}

void TableView::clearTouchedCell() {
    TableViewCell* cell = m_touchedCell;
    if (!cell) return;
    // Cleared before the callback so that a nested call finds nothing to do; the release waits
    // until the delegate has finished with the cell.
    m_touchedCell = nullptr;
    if (TableViewDelegate* delegate = getTableDelegate()) {
        RetainGuard guard(m_delegateObject.get());
        delegate->tableCellUnhighlight(this, cell);
    }
    cell->release();
}

}  // namespace engine
