/*
 * Builds a strip of hero icons from a formation's slots and moves the highlight among them. Both
 * the first build and refresh go through buildIcons, which makes a new icon array from the current
 * slots and formation and hands it to placeList. The highlight calls work on that array, so their
 * indexes count icons, not slot positions.
 */
#include "cards/FormHeroList.h"

#include "cards/FormationPanel.h"
#include "cards/IconCardUI.h"
#include "core/GlobalData.h"
#include "data/UserData.h"
#include "data/UserFormationUnit.h"
#include "ui/List.h"

namespace {

constexpr int kListHeight = 134;
constexpr float kListY = 6;

}  // namespace

FormHeroList* FormHeroList::create(int formation, engine::Array* slots, WQLayer* owner) {
    auto* strip = new FormHeroList();
    strip->m_formation = formation;
    strip->m_slots.reset(slots);
    strip->m_owner.reset(owner);
    return finishCreate(strip);
}

void FormHeroList::wqviewinit() {
    buildFrame();
    buildIcons();
}

void FormHeroList::refresh(int formation, engine::Array* slots) {
    m_formation = formation;
    m_slots.reset(slots);
    buildIcons();
}

void FormHeroList::buildIcons() {
    UserCardData* cards = GlobalData::user ? GlobalData::user->getUserCardData() : nullptr;
    m_icons.reset(engine::Array::create());
    const std::size_t count = m_slots ? m_slots->count() : 0;
    for (std::size_t i = 0; i < count; ++i) {
        auto* slot = engine::as<UserFormationUnit>(m_slots->objectAt(i));
        if (!slot) continue;
        // A slot counts as filled from user card id 1 upward; the mode tells the icon which of the
        // two cases it stands for.
        const int mode = slot->getHeroUserCardId() >= 1 ? 2 : 3;
        IconCardUI* icon = IconCardUI::create(cards, slot, 5, false, m_formation, 0, mode, 1);
        icon->setOwner(m_owner.get());
        m_icons->add(icon);
    }
    // Locked icons go last, so the open slots keep the front indexes that setSelIndex uses.
    for (int i = 0; i < FormationPanel::lockedSlotCount(); ++i) {
        IconCardUI* icon = IconCardUI::create(nullptr, nullptr, 5, false, m_formation, 1, 0, 1);
        icon->setOwner(m_owner.get());
        m_icons->add(icon);
    }
    placeList(m_icons.get(), kListHeight, kListY);
}

void FormHeroList::clearSel() {
    for (std::size_t i = 0; m_icons && i < m_icons->count(); ++i)
        if (auto* icon = engine::as<IconCardUI>(m_icons->objectAt(i))) icon->setSel(false);
}

void FormHeroList::setSelIndex(int index, bool flag) {
    // Checked before clearSel, so a bad index leaves the present highlight alone.
    if (!m_icons || index < 0 || static_cast<std::size_t>(index) >= m_icons->count()) return;
    clearSel();
    if (auto* icon = engine::as<IconCardUI>(m_icons->objectAt(static_cast<std::size_t>(index)))) icon->setSel(flag);
}
