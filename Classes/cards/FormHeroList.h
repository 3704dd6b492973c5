#pragma once

#include "cards/HeroStrip.h"
#include "data/RetainPtr.h"
#include "engine/base/Array.h"

/// The strip of the player's own formation in the position view: one icon per slot (a tap on
/// a hero shows its slot, on an empty slot picks a hero), then the slots still locked by
/// level. Every icon carries the strip's owner in its events.
class FormHeroList : public HeroStrip {
public:
    /// The strip of `formation` over `slots` (retained), `owner` held weakly. Autoreleased.
    static FormHeroList* create(int formation, engine::Array* slots, WQLayer* owner);
    void wqviewinit() override;

    /// Rebuilds the icons for another formation or slot list.
    void refresh(int formation, engine::Array* slots);
    /// Every icon's highlight off.
    void clearSel();
    /// Only icon `index` highlighted; an index outside the icons changes nothing.
    void setSelIndex(int index, bool flag = true);

    [[nodiscard]] int getFormation() const { return m_formation; }
    [[nodiscard]] engine::Array* getSlots() const { return m_slots.get(); }
    [[nodiscard]] engine::Array* getIcons() const { return m_icons.get(); }

private:
    FormHeroList() = default;
    void buildIcons();

    engine::WeakRef<WQLayer> m_owner;
    RetainPtr<engine::Array> m_slots;
    RetainPtr<engine::Array> m_icons;
    int m_formation = 1;
};
