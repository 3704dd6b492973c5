/*
 * Builds one slot per manual, decides which starts selected and posts CLICK_MIJI for it and for
 * every later change of choice. The static _index links the steps: create() stores the wish,
 * wqviewinit() replaces it with a position that exists, and select() keeps it current. Being
 * static, it is shared by all bars.
 */
#include "cards/MiJiTopBarUI.h"

#include <algorithm>

#include "cards/MiJiCommon.h"
#include "cards/MiJiTopBarCardSlotUI.h"
#include "core/WQEvent.h"
#include "data/SysBookInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "managers/SysDataConfig.h"
#include "ui/List.h"

MiJiTopBarUI* MiJiTopBarUI::create(int position) {
    _index = position;
    return finishCreate(new MiJiTopBarUI());
}

// Rows of another type are left out first, which lets the comparison cast without a test. Rarities
// 3, 1, 2 come out as 1, 2, 3.
std::vector<engine::Object*> MiJiTopBarUI::sortedBooks() {
    std::vector<engine::Object*> books;
    if (const SysDataConfig::Table* table = SysDataConfig::getAllSysBooksInfo())
        for (const auto& entry : *table)
            if (engine::as<SysBookInfo>(entry.value)) books.push_back(entry.value);
    std::stable_sort(books.begin(), books.end(), [](engine::Object* a, engine::Object* b) {
        return engine::as<SysBookInfo>(a)->getRarelevel() < engine::as<SysBookInfo>(b)->getRarelevel();
    });
    return books;
}

void MiJiTopBarUI::wqviewinit() {
    engine::Array* items = engine::Array::create();
    int position = 0;
    for (engine::Object* row : sortedBooks()) {
        // The row is looked up again by id, and the table's own row serves when that lookup yields
        // no book.
        auto* book = engine::as<SysBookInfo>(SysDataConfig::getSysCardInfo(engine::as<SysBookInfo>(row)->getId()));
        MiJiTopBarCardSlotUI* slot = MiJiTopBarCardSlotUI::create(book ? book : engine::as<SysBookInfo>(row));
        if (!slot) continue;
        // Counted only for slots that were created, so a bar position always equals the slot's
        // index in m_slots.
        slot->setBarPosition(position++);
        items->add(slot);
        m_slots.push_back(slot);
    }
    if (m_slots.empty()) {
        engine::log("MiJiTopBarUI: the manual table is empty; no manual is chosen");
        return;
    }

    MiJiTopBarCardSlotUI* chosen = nullptr;
    // With five slots, an _index of 2 takes the third, 7 is logged and falls back to the first,
    // and -1 searches for the default manual.
    if (_index >= 0) {
        if (static_cast<std::size_t>(_index) < m_slots.size())
            chosen = m_slots[static_cast<std::size_t>(_index)];
        else
            engine::log("MiJiTopBarUI: no manual at position %d; the first one is chosen", _index);
    } else {
        for (MiJiTopBarCardSlotUI* slot : m_slots)
            if (slot->getBookId() == miji::kDefaultBookId) chosen = slot;
        if (!chosen) engine::log("MiJiTopBarUI: no manual %d; the first one is chosen", miji::kDefaultBookId);
    }
    if (!chosen) chosen = m_slots.front();
    _index = chosen->getBarPosition();

    const engine::Size cell = m_slots.front()->getRealSize();
    m_list = List::create(items, 620, 95, 0, 0, cell, this, engine::callfuncO(&MiJiTopBarUI::touchHandler), true, true);
    m_list->setxas3(10);
    m_list->setyas3(107);
    addChild(m_list);

    m_selected = chosen;
    chosen->setselected(true);
    // Posted while the bar is being set up, so a listener must be registered before that.
    WQEvent::dispatchEvent(WQEvent::create(CLICK_MIJI, engine::Array::createWith({chosen})));
}

void MiJiTopBarUI::refresh() {
    if (m_selected) m_selected->refresh();
}

void MiJiTopBarUI::touchHandler(engine::Object* object) {
    auto* slot = dynamic_cast<MiJiTopBarCardSlotUI*>(object);
    if (!slot) return;
    select(slot);
}

void MiJiTopBarUI::select(MiJiTopBarCardSlotUI* slot) {
    // Clearing comes before setting: if the tapped slot is already the selected one, the reverse
    // order would leave it unmarked.
    if (m_selected) m_selected->setselected(false);
    m_selected = slot;
    slot->setselected(true);
    if (slot->getBarPosition() == _index) return;
    _index = slot->getBarPosition();
    WQEvent::dispatchEvent(WQEvent::create(CLICK_MIJI, engine::Array::createWith({slot})));
}
