/*
 * Builds the icon strip of another player's formation and turns a tap on an icon into a card-info
 * event. wqviewinit makes one touch-disabled icon per occupied slot and tags it with the slot's
 * index; the shared list placement then reports taps to onCellTapped, which uses the tag to find
 * the slot again.
 */
#include "cards/OtherFormHeroList.h"

#include "cards/IconCardUI.h"
#include "core/WQEvent.h"
#include "data/UserCardData.h"
#include "data/UserFormationUnit.h"
#include "ui/List.h"

namespace {

constexpr int kListHeight = 120;
constexpr float kListY = 12;

}  // namespace

OtherFormHeroList* OtherFormHeroList::create(int formation, engine::Array* slots, UserCardData* cards, WQLayer* owner) {
    auto* strip = new OtherFormHeroList();
    strip->m_formation = formation;
    strip->m_slots.reset(slots);
    strip->m_cards.reset(cards);
    strip->m_owner.reset(owner);
    return finishCreate(strip);
}

void OtherFormHeroList::wqviewinit() {
    buildFrame();
    m_icons.reset(engine::Array::create());
    for (std::size_t i = 0; m_slots && i < m_slots->count(); ++i) {
        auto* slot = engine::as<UserFormationUnit>(m_slots->objectAt(i));
        if (!slot || slot->getHeroUserCardId() == 0) continue;
        const int mode = slot->getHeroUserCardId() < 1 ? 3 : 2;
        IconCardUI* icon = IconCardUI::create(m_cards.get(), slot, 5, false, m_formation, 0, mode, 1);
        // The tag is the index in m_slots, not in m_icons, as skipped slots shift the two apart:
        // with slots 0 and 2 filled, the second icon has tag 2.
        icon->setTag(static_cast<int>(i));
        icon->setOwner(m_owner.get());
        // The list's tap reports the slot; the icon itself stays quiet.
        icon->wqEnableTouch(false);
        m_icons->add(icon);
    }
    placeList(m_icons.get(), kListHeight, kListY, this, engine::callfuncO(&OtherFormHeroList::onCellTapped));
}

void OtherFormHeroList::onCellTapped(engine::Object* row) {
    const auto* icon = engine::as<IconCardUI>(row);
    if (!icon || !m_slots) return;
    const int index = icon->getTag();
    engine::Array* data = engine::Array::create();
    // A tag outside the slot array leaves `data` empty, but the event is still posted.
    if (index >= 0 && static_cast<std::size_t>(index) < m_slots->count())
        data->add(m_slots->objectAt(static_cast<std::size_t>(index)));
    WQEvent::dispatchEvent(WQEvent::create(IconCardUI::SHOW_CARD_INFO, data));
}
