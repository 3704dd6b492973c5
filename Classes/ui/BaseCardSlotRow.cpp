/*
 * Lays out one row of card cells and turns a tap on a cell into a global event. Cells come from
 * the maker installed in CardGridSlot, so the row never names the concrete cell class. A tap goes
 * through a visibility check before the event is dispatched, and cells that are CardGridSlots have
 * their own posting switched off so that it is not doubled.
 */
#include "ui/BaseCardSlotRow.h"

#include <algorithm>

#include "core/WQEvent.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "ui/CardGridSlot.h"
#include "ui/List.h"

BaseCardSlotRow* BaseCardSlotRow::create(float rowWidth, int slotsPerRow) {
    auto* row = new BaseCardSlotRow();
    row->m_rowWidth = rowWidth;
    row->m_slotsPerRow = slotsPerRow;
    return finishCreate(row);
}

BaseCardSlotRow::~BaseCardSlotRow() { engine::safeRelease(m_cards); }

float BaseCardSlotRow::slotX(int index) const {
    const int n = m_slotsPerRow;
    if (n <= 1) return 0.0f;
    // The leftover width is shared between the cells: 600 wide with 5 cells gives (600 - 475) / 4
    // = 31.25, so the last cell starts at 505 and ends at 600.
    const float gap = (m_rowWidth - static_cast<float>(n) * CardGridSlot::kWidth) / static_cast<float>(n - 1);
    return (gap + CardGridSlot::kWidth) * static_cast<float>(index);
}

void BaseCardSlotRow::initShow(engine::Array* cards) {
    engine::assignRetained(m_cards, cards);
    if (!m_cards) return;
    const CardGridSlot::Maker maker = CardGridSlot::getMaker();
    if (!maker) {
        engine::log("BaseCardSlotRow: no card cell maker installed; the row stays empty");
        return;
    }
    const int shown = std::min(static_cast<int>(m_cards->count()), std::max(m_slotsPerRow, 0));
    for (int i = 0; i < shown; ++i) {
        WQLayer* slot = maker(m_cards->objectAt(static_cast<std::size_t>(i)));
        if (!slot) continue;
        slot->setxas3(slotX(i));
        slot->setyas3(0.0f);
        // Before the callback: the tap registration keeps the priority it is made with.
        slot->setTouchPriority(kSlotTouchPriority);
        slot->addTargetWithActionForControlEvents(this, engine::callfuncO(&BaseCardSlotRow::slotTapped));
        if (auto* cell = dynamic_cast<CardGridSlot*>(slot)) cell->setneedEvent(false);
        addChild(slot);
    }
}

void BaseCardSlotRow::slotTapped(engine::Object* slot) {
    auto* layer = engine::as<WQLayer>(slot);
    // The test uses the point where the touch started. A sender that is not a WQLayer skips it and
    // is still reported.
    if (layer && !List::isPointShown(layer, layer->getTouchStart())) return;
    itemClicked(slot);
}

void BaseCardSlotRow::itemClicked(engine::Object* slot) {
    WQEvent::dispatchEvent(WQEvent::create(CardGridSlot::TOUCHED, engine::Array::createWith({slot})));
}
