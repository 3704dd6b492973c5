#pragma once

#include "cards/HeroStrip.h"
#include "data/RetainPtr.h"
#include "engine/base/Array.h"

class UserCardData;

/// The strip of another player's formation: one icon per slot holding a hero (empty slots are
/// left out), its cards looked up in that player's card store. A tap on an icon posts
/// "show_card_info" with its slot.
class OtherFormHeroList : public HeroStrip {
public:
    /// The strip over `slots` and `cards` (both retained), `owner` held weakly. Autoreleased.
    static OtherFormHeroList* create(int formation, engine::Array* slots, UserCardData* cards,
                                     WQLayer* owner = nullptr);
    void wqviewinit() override;

    [[nodiscard]] engine::Array* getIcons() const { return m_icons.get(); }
    /// The list's tap: the slot of the tapped icon.
    void onCellTapped(engine::Object* row);

private:
    OtherFormHeroList() = default;

    engine::WeakRef<WQLayer> m_owner;
    RetainPtr<engine::Array> m_slots;
    RetainPtr<engine::Array> m_icons;
    int m_formation = 1;
    RetainPtr<UserCardData> m_cards;
};
