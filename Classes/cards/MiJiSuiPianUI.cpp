/*
 * Draws one fragment cell and keeps its printed number in step with a cached count. That count is
 * read through miji::fragmentCount when the view is built and again by recount, while refresh and
 * refreshOne only adjust the cached copy. Changes after building pass through setCount, which
 * bounds the value and rewrites the label. A tap packs the cached count into a new record and
 * dispatches it.
 */
#include "cards/MiJiSuiPianUI.h"

#include <algorithm>
#include <climits>

#include "cards/MiJiCommon.h"
#include "core/WQEvent.h"
#include "data/SysBookInfo.h"
#include "data/UserBookpartInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "ui/TextFieldManager.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

MiJiSuiPianUI* MiJiSuiPianUI::create(SysBookInfo* book, int partIndex) {
    auto* cell = new MiJiSuiPianUI();
    // Book and part index are set before finishCreate because wqviewinit takes the icon and count
    // from them.
    engine::assignRetained(cell->m_book, book);
    cell->m_partIndex = partIndex;
    return finishCreate(cell);
}

MiJiSuiPianUI::~MiJiSuiPianUI() {
    removeTargetWithActionForControlEvents();
    engine::safeRelease(m_book);
}

void MiJiSuiPianUI::wqviewinit() {
    engine::Size slotSize{120, 120};
    if (WQImage* slot = WQImage::create("suipian_slot.png")) {
        slot->setxas3(0);
        slot->setyas3(0);
        addChild(slot);
        slotSize = slot->getContentSize();
    }
    SetRealSize(slotSize);
    // Without the icon the count still sits where it would, on the slot's middle.
    float right = slotSize.width / 2 + 45;
    float top = slotSize.height / 2 - 45;
    if (WQImage* icon = m_book ? WQImage::create(m_book->getParticonid()) : nullptr) {
        icon->setxas3((slotSize.width - icon->getwidth()) / 2);
        icon->setyas3((slotSize.height - icon->getheight()) / 2);
        addChild(icon);
        right = icon->getxas3() + icon->getwidth();
        top = icon->getyas3();
    }
    m_count = m_book ? miji::fragmentCount(m_book->getId(), m_partIndex) : 0;
    m_countLabel = TextFieldManager::createEdgeYellowText(40, 20, std::to_string(m_count));
    // The 40-wide label ends 18 past the icon's right edge; without an icon in a 120 x 120 slot,
    // right is 105 and x is 83.
    m_countLabel->setxas3(right + 18 - 40);
    m_countLabel->setyas3(top - 19);
    addChild(m_countLabel, 2);
    addTargetWithActionForControlEvents(this, engine::callfuncO(&MiJiSuiPianUI::onTapped));
}

void MiJiSuiPianUI::setCount(long long count) {
    // Callers add in long long, so a sum past INT_MAX is capped instead of overflowing, and 0 - 1
    // stays 0.
    m_count = static_cast<int>(std::clamp<long long>(count, 0, INT_MAX));
    if (m_countLabel) m_countLabel->setString(std::to_string(m_count));
}

void MiJiSuiPianUI::refresh() { setCount(static_cast<long long>(m_count) - 1); }

void MiJiSuiPianUI::refreshOne(int n) { setCount(static_cast<long long>(m_count) + n); }

void MiJiSuiPianUI::recount() { setCount(m_book ? miji::fragmentCount(m_book->getId(), m_partIndex) : 0); }

void MiJiSuiPianUI::onTapped(engine::Object* /*sender*/) {
    UserBookpartInfo* record = UserBookpartInfo::create();
    engine::Array* values = engine::Array::create();
    // The order is book id, part index, count; a cell without a book sends id 0.
    values->add(engine::Integer::create(m_book ? m_book->getId() : 0));
    values->add(engine::Integer::create(m_partIndex));
    values->add(engine::Integer::create(m_count));
    record->loadFromPacket(values);
    WQEvent::dispatchEvent(WQEvent::create(CLICK_SUIPIAN, engine::Array::createWith({record})));
}
