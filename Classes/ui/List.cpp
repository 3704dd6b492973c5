/*
 * Feeds a table view from an array of prebuilt row nodes and turns taps on its cells into one
 * callback that receives the tapped row. Creation only stores the settings; the table comes into
 * being in wqviewinit, and loading it makes it ask this object for the count, size and cells. Rows
 * are found by index in m_items and are moved between recycled cells rather than copied, so they
 * have to leave their cells before that array is let go. Leaving the stage drops table and rows,
 * after which the scrolling methods do nothing.
 */
#include "ui/List.h"

#include <algorithm>
#include <cmath>

#include "core/DesignSize.h"
#include "core/WQCallbackContainer.h"
#include "engine/base/Array.h"
#include "engine/widget/TableViewCell.h"
#include "ui/UiGeometry.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"

List* List::create(engine::Array* items, int viewWidth, int viewHeight, int a, int b, const engine::Size& cellSize,
                   engine::Object* target, engine::SelCallFuncO selector, bool horizontal, bool bounce, bool c) {
    auto* list = new List();
    list->valueinit(items, viewWidth, viewHeight, a, b, cellSize, target, selector, horizontal, bounce, c);
    return finishCreate(list);
}

List* List::create(WQLayer* content, int viewWidth, int viewHeight, int a, int b, const engine::Size& cellSize,
                   engine::Object* target, engine::SelCallFuncO selector, bool horizontal, bool bounce, bool c) {
    // A null layer gives an empty array, so the list has no cells instead of one cell holding
    // nothing.
    engine::Array* items = content ? engine::Array::createWith({content}) : engine::Array::create();
    return create(items, viewWidth, viewHeight, a, b, cellSize, target, selector, horizontal, bounce, c);
}

void List::valueinit(engine::Array* items, int viewWidth, int viewHeight, int a, int /*b*/,
                     const engine::Size& cellSize, engine::Object* target, engine::SelCallFuncO selector,
                     bool horizontal, bool bounce, bool /*c*/) {
    engine::assignRetained(m_items, items);
    m_viewWidth = viewWidth;
    m_viewHeight = viewHeight;
    m_storedValue = a;
    m_cellSize = cellSize;
    m_horizontal = horizontal;
    m_bounce = bounce;
    m_tapCallback = new WQCallbackContainer();
    m_tapCallback->setCallBackFunc(target, selector, nullptr);
}

List::~List() {
    // The rows are found through m_items, so they leave their cells before the array is released.
    detachRowsFromCells();
    engine::safeRelease(m_items);
    engine::safeRelease(m_tapCallback);
}

void List::wqviewinit() {
    const engine::Size view{static_cast<float>(m_viewWidth), static_cast<float>(m_viewHeight)};
    m_table = engine::TableView::create(this, view);
    if (!m_table) return;
    if (m_horizontal) {
        m_table->setDirection(engine::ScrollViewDirection::Horizontal);
    } else {
        m_table->setDirection(engine::ScrollViewDirection::Vertical);
        m_table->setVerticalFillOrder(engine::TableViewVerticalFillOrder::TopDown);
    }
    m_table->setDelegate(this);
    m_table->setBounceable(m_bounce);
    addChild(m_table);
    // The visible area hangs from the list's top-left corner.
    m_table->setPosition(0.0f, design_size::kHeight - view.height);
    // Comes last so that the cells are laid out with the direction and fill order chosen above.
    m_table->reloadData();
}

engine::Node* List::rowAt(unsigned int index) const {
    return m_items ? engine::as<engine::Node>(m_items->objectAt(index)) : nullptr;
}

unsigned int List::numberOfCellsInTableView(engine::TableView* /*table*/) {
    return m_items ? static_cast<unsigned int>(m_items->count()) : 0u;
}

engine::Size List::tableCellSizeForIndex(engine::TableView* /*table*/, unsigned int /*index*/) { return m_cellSize; }

void List::placeRow(engine::Node* row) const {
    // Pictures and buttons have their anchor moved to the bottom-left corner and start at y 0.
    // Other rows keep their anchor and go to the cell's top edge: in a cell 120 high that is y
    // 120.
    if (dynamic_cast<WQImage*>(row) || dynamic_cast<WQButton*>(row)) {
        row->setAnchorPoint({0.0f, 0.0f});
        row->setPosition(0.0f, 0.0f);
    } else {
        row->setPosition(0.0f, m_cellSize.height);
    }
}

engine::TableViewCell* List::tableCellAtIndex(engine::TableView* table, unsigned int index) {
    engine::TableViewCell* cell = table->dequeueCell();
    if (!cell) cell = engine::TableViewCell::create();
    engine::Node* row = rowAt(index);
    if (!row) {
        // Without cleanup, the row leaving this recycled cell keeps its actions and schedules for
        // the next time it is shown.
        cell->removeAllChildrenWithCleanup(false);
        return cell;
    }
    if (row->getParent() == cell) return cell;
    // A row still in another cell (a queued one keeps its children) moves here.
    if (row->getParent()) row->removeFromParentAndCleanup(false);
    cell->removeAllChildrenWithCleanup(false);
    placeRow(row);
    row->setVisible(true);
    // With the list at -128 the table is at -129 and the row gets -130. While m_table is not yet
    // set, the same value is worked out from the list's own priority.
    if (auto* prioritized = dynamic_cast<engine::TouchPrioritized*>(row))
        prioritized->setTouchPriority(m_table ? m_table->getTouchPriority() - 1 : getTouchPriority() - 2);
    cell->addChild(row);
    return cell;
}

void List::tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* cell) {
    if (!cell || !isVisible()) return;
    engine::Node* row = rowAt(cell->getIdx());
    if (row) m_tapCallback->useCallback(row);
}

void List::handDownToRows() {
    if (!m_items) return;
    // This reaches the whole array, including rows that are in no cell at the moment and so are
    // unknown to the table.
    const int priority = getTouchPriority() - 2;  // the table holds the list's priority - 1
    for (engine::Object* item : *m_items)
        if (auto* prioritized = dynamic_cast<engine::TouchPrioritized*>(item)) prioritized->setTouchPriority(priority);
}

void List::setTouchPriority(int priority) {
    // handDownToRows reads getTouchPriority, so the new value has to be stored first.
    WQLayer::setTouchPriority(priority);
    handDownToRows();
}

void List::onEnter() {
    // Done before the base class enters the children, so a row that registers for touches on
    // entering already has its priority.
    handDownToRows();
    WQLayer::onEnter();
}

void List::detachRowsFromCells() {
    if (!m_items) return;
    for (engine::Object* item : *m_items) {
        auto* row = engine::as<engine::Node>(item);
        if (row && engine::as<engine::TableViewCell>(row->getParent())) row->removeFromParentAndCleanup(false);
    }
}

void List::onExit() {
    WQLayer::onExit();
    // Members are still used after the children are removed, so the list is kept alive to the end
    // of the method.
    engine::RetainGuard self(this);
    if (m_table) {
        m_table->stopAllActions();
        m_table->unscheduleAllSelectors();
    }
    removeAllChildrenWithCleanup(true);
    // This is a plain pointer to a child that has just been removed; the other methods test it for
    // null.
    m_table = nullptr;
    // The rows belong to their owner as well: they must not stay inside cells of a dead table.
    detachRowsFromCells();
    engine::safeRelease(m_items);
}

void List::refresh(engine::Array* items, bool replace) {
    if (!m_table) return;
    m_table->stopAllActions();
    m_table->unscheduleAllSelectors();
    if (replace) {
        // Keeps the new array alive while the old one is released, which matters when both are the
        // same object or the old one holds the new one.
        engine::RetainGuard keep(items);
        // Works on the old m_items, so it has to run before the assignment.
        detachRowsFromCells();
        engine::assignRetained(m_items, items);
        handDownToRows();
    }
    m_table->reloadData();
}

float List::axisOffset() const {
    if (!m_table) return 0.0f;
    const engine::Point offset = m_table->getContentOffset();
    return m_horizontal ? offset.x : offset.y;
}

void List::setAxisOffset(float offset, bool animated) {
    if (!m_table) return;
    m_table->setContentOffset(m_horizontal ? engine::Point{offset, 0.0f} : engine::Point{0.0f, offset}, animated);
}

float List::cellLength() const { return m_horizontal ? m_cellSize.width : m_cellSize.height; }

float List::viewLength() const { return static_cast<float>(m_horizontal ? m_viewWidth : m_viewHeight); }

void List::reset() {
    if (m_table) m_table->setContentOffset({0.0f, 0.0f}, false);
}

void List::autoGo(float offset, bool animated) { setAxisOffset(offset, animated); }

void List::right() {
    if (!m_table) return;
    // With cells 100 long, offset -250.6 is cut to -250 and becomes -150; from -60 the sum of 40
    // is limited to 0.
    setAxisOffset(std::min(std::trunc(axisOffset()) + cellLength(), 0.0f), true);
}

void List::lift() {
    if (!m_table) return;
    // With a view of 300 and content of 1000 the lower limit is -700, so a step of 100 from -650
    // ends at -700 and not at -750.
    setAxisOffset(std::max(std::trunc(axisOffset()) - cellLength(), viewLength() - getSpace()), true);
}

float List::getSpace() const {
    if (!m_table) return 0.0f;
    const engine::Size& content = m_table->getContentSize();
    return m_horizontal ? content.width : content.height;
}

void List::setItemSize(const engine::Size& size) {
    m_cellSize = size;
    if (m_table) m_table->setContentSize(size);
}

void List::setcanDrag(bool canDrag) {
    // Stored as well, so that a call made before the table exists takes effect when wqviewinit
    // builds it.
    m_bounce = canDrag;
    if (m_table) m_table->setBounceable(canDrag);
}

bool List::getcanDrag() const { return m_table ? m_table->isBounceable() : m_bounce; }

bool List::gethengxiang() const { return !m_table || m_horizontal; }

bool List::isPointShown(const engine::Node* node, const engine::Point& worldPoint) {
    // The walk starts at the parent and goes up to the root, so with nested lists the point has to
    // lie inside each of them. A null node, or one outside any scroll view, gives true.
    for (const engine::Node* n = node ? node->getParent() : nullptr; n; n = n->getParent())
        if (auto* view = dynamic_cast<const engine::ScrollView*>(n); view && !view->isWorldPointInView(worldPoint))
            return false;
    return true;
}
