/*
 * Adds the duel behaviour to the shared row. The record set at creation supplies the coins line,
 * the player id for the portrait tap and the payload of the duel event. The row starts no fight
 * itself: it checks inner energy, then either opens the shortage popup or posts an event.
 */
#include "pvp_social/BiWuListItemUI.h"

#include "core/TextManager.h"
#include "core/WQEvent.h"
#include "data/UserRankInfo.h"
#include "engine/base/Array.h"
#include "pvp_social/DuelRules.h"
#include "ui/ImageSlot.h"
#include "ui/MainDialog.h"
#include "ui/MainGuide.h"

BiWuListItemUI* BiWuListItemUI::create(UserRankInfo* record) {
    auto* row = new BiWuListItemUI();
    // The record goes in before finishCreate because lineText reads it without a null test.
    row->setRecord(record);
    return finishCreate(row);
}

void BiWuListItemUI::wqviewinit() {
    DuelRow::wqviewinit();
    // The base version has to run first, as m_head comes from it. A row with no portrait is simply
    // left without this tap.
    if (m_head) m_head->addTargetWithActionForControlEvents(this, engine::callfuncO(&BiWuListItemUI::onHead));
}

std::string BiWuListItemUI::lineText() const {
    return TextManager::getInstance()->getTextByTid("tqd_428") + std::to_string(getRecord()->getInt(14));
}

void BiWuListItemUI::updateInfo(UserRankInfo* record) {
    setRecord(record);
    refreshLine();
}

void BiWuListItemUI::onHead(engine::Object* /*sender*/) {
    // The dialog returns to the duel screen, which holds the list.
    WQLayer* screen = nullptr;
    // The climb does not stop at the first match, so the outermost ancestor of that name wins. If
    // there is none, or it is not a WQLayer, the dialog gets null as its screen.
    for (engine::Node* n = getParent(); n; n = n->getParent())
        if (n->getName() == "BiWuUI") screen = dynamic_cast<WQLayer*>(n);
    if (MainDialog* hub = MainDialog::current())
        hub->showZhujiaoInfoDlgUI(getRecord()->getInt(0), nullptr, nullptr, nullptr, screen);
}

void BiWuListItemUI::onTapped() {
    // The test is only for anything above zero: with 0 left the popup opens and no duel event goes
    // out, while 1 is enough to post it.
    if (duel_rules::innerEnergy() <= 0) {
        if (MainDialog* hub = MainDialog::current())
            hub->showTiliLackDialog(this, engine::callfuncO(&BiWuListItemUI::onEnergyPopupClosed),
                                    duel_rules::kInnerEnergyKind);
        return;
    }
    WQEvent::dispatchEvent(WQEvent::create(BIWU, engine::Array::createWith({getRecord()})));
    if (MainGuide* guide = MainGuide::current()) guide->todoTrigger();
}

void BiWuListItemUI::onEnergyPopupClosed(engine::Object* /*object*/) {
    // Goes out when the popup closes, whatever was done in it, so that an energy display can read
    // the value afresh.
    WQEvent::dispatchEvent(WQEvent::create(REFRESH_NEILIBAR));
}
