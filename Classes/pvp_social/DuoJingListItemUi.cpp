/*
 * Fills in the snatching variant of a row: create stores the record before the view is built, and
 * a tap dispatches that record in a DUOJING event, then triggers the guide if there is one.
 */
#include "pvp_social/DuoJingListItemUi.h"

#include "core/TextManager.h"
#include "core/WQEvent.h"
#include "engine/base/Array.h"
#include "ui/MainGuide.h"

DuoJingListItemUi* DuoJingListItemUi::create(UserRankInfo* record) {
    auto* row = new DuoJingListItemUi();
    row->setRecord(record);
    return finishCreate(row);
}

std::string DuoJingListItemUi::lineText() const { return TextManager::getInstance()->getTextByTid("tqd_493"); }

void DuoJingListItemUi::onTapped() {
    WQEvent::dispatchEvent(WQEvent::create(DUOJING, engine::Array::createWith({getRecord()})));
    if (MainGuide* guide = MainGuide::current()) guide->todoTrigger();
}
