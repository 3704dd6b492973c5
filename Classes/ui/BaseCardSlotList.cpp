/*
 * Lays cards out in rows of a fixed length inside a scrolling list and keeps at most one of its
 * cells selected. New data tears the old view down and rebuilds it whole, which also drops the
 * selection. Taps reach the grid as notifications from the cells, while its own touch handlers
 * only record whether the finger travelled. The selection step reads that flag, so a scroll does
 * not select a cell.
 */
#include "ui/BaseCardSlotList.h"

#include <cmath>

#include "core/WQEvent.h"
#include "engine/base/Array.h"
#include "engine/event/NotificationCenter.h"
#include "engine/event/Touch.h"
#include "ui/BaseCardSlotRow.h"
#include "ui/CardGridSlot.h"
#include "ui/List.h"

BaseCardSlotList* BaseCardSlotList::create(float width, float height, int slotsPerRow) {
    auto* grid = new BaseCardSlotList();
    grid->m_width = width;
    grid->m_height = height;
    grid->m_slotsPerRow = slotsPerRow;
    grid = finishCreate(grid);
    if (grid) grid->setTouchEnabled(true);
    return grid;
}

BaseCardSlotList::~BaseCardSlotList() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    engine::safeRelease(m_cards);
}

// Clears before building because initView only adds to what is there. A null array gives a grid
// without rows.
void BaseCardSlotList::setshowdatas(engine::Array* cards) {
    engine::assignRetained(m_cards, cards);
    clear();
    initView();
}

void BaseCardSlotList::clear() {
    m_selected.reset();
    removeAllChildrenWithCleanup(true);
    m_content.reset();
    m_list = nullptr;
}

void BaseCardSlotList::initView() {
    m_selected.reset();
    if (m_slotsPerRow < 1) {
        // No columns: nothing to lay out.
        m_list = List::create(engine::Array::create(), static_cast<int>(m_width), static_cast<int>(m_height), 0, 0,
                              {m_width, 0.0f}, nullptr, nullptr, false, true);
    } else {
        WQLayer* content = WQLayer::create();
        m_content.reset(content);
        int fullRows = 0;
        engine::Array* buffer = engine::Array::create();
        // Hands the collected cards to a new row, then starts a fresh buffer so that the next row
        // does not share its array.
        auto addRow = [&](int index) {
            BaseCardSlotRow* row = BaseCardSlotRow::create(m_width, m_slotsPerRow);
            row->initShow(buffer);
            row->setxas3(0.0f);
            row->setyas3(kRowHeight * static_cast<float>(index));
            content->addChild(row);
            buffer = engine::Array::create();
        };
        if (m_cards) {
            for (engine::Object* card : *m_cards) {
                buffer->add(card);
                if (static_cast<int>(buffer->count()) == m_slotsPerRow) addRow(fullRows++);
            }
        }
        if (!buffer->empty()) addRow(fullRows);
        // One row is added to the full ones to make room for a partly filled last row. With 3 per
        // row, 7 cards fill rows 0 and 1, the last card goes to row 2, and the height is 3 rows; 6
        // cards also get a height of 3.
        const engine::Size cell{m_width, kRowHeight * static_cast<float>(fullRows) + kRowHeight};
        m_list = List::create(content, static_cast<int>(m_width), static_cast<int>(m_height), 0, 0, cell, nullptr,
                              nullptr, false, true);
    }
    if (!m_list) return;
    m_list->setxas3(0.0f);
    m_list->setyas3(0.0f);
    addChild(m_list);
}

int BaseCardSlotList::getRowCount() const {
    const WQLayer* content = m_content.get();
    return content ? static_cast<int>(content->getChildrenCount()) : 0;
}

void BaseCardSlotList::setneedShowSel(bool needShowSel) {
    m_needShowSel = needShowSel;
    m_selected.reset();
    auto* centre = engine::NotificationCenter::getInstance();
    if (needShowSel)
        centre->addObserver(this, engine::callfuncO(&BaseCardSlotList::slotTouched), CardGridSlot::TOUCHED);
    else
        centre->removeObserver(this, CardGridSlot::TOUCHED);
}

void BaseCardSlotList::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    if (touches.size() != 1 || !touches[0]) return;
    m_touchStartY = touches[0]->getLocation().y;
    m_moved = false;
}

void BaseCardSlotList::onTouchesMoved(const std::vector<engine::Touch*>& touches) {
    if (touches.size() != 1 || !touches[0]) return;
    // Only vertical distance from the start counts, cut to whole units: with a slop of 10, a drag
    // of 10.9 is still a tap. Once set, the flag stays until the next single touch begins, even if
    // the finger returns.
    if (static_cast<int>(std::fabs(touches[0]->getLocation().y - m_touchStartY)) > kMoveSlop) m_moved = true;
}

// Climbs the parents from the node, so a cell counts as held at whatever depth it sits below the
// content.
bool BaseCardSlotList::holds(const engine::Node* node) const {
    const WQLayer* content = m_content.get();
    if (!content) return false;
    for (const engine::Node* n = node; n; n = n->getParent())
        if (n == content) return true;
    return false;
}

void BaseCardSlotList::slotTouched(engine::Object* event) {
    auto* touched = engine::as<WQEvent>(event);
    if (touched && !m_moved) {
        engine::Array* data = touched->getData();
        auto* slot = data ? engine::as<WQLayer>(data->objectAt(0)) : nullptr;
        // Every grid hears every cell: only its own cells may change its selection.
        if (slot && holds(slot) && slot != m_selected.get()) {
            // The old cell is switched off before the new one is switched on, so two cells are not
            // marked at once. Tapping the selected cell again changes nothing.
            if (auto* old = dynamic_cast<CardGridSlot*>(m_selected.get())) old->setselected(false);
            if (auto* cell = dynamic_cast<CardGridSlot*>(slot)) cell->setselected(true);
            m_selected.reset(slot);
        }
    }
    if (event) event->release();
}
