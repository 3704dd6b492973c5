#pragma once

namespace engine {
class Object;
}
class SysCardInfo;
class UserCardInfo;

/// Builders of player cards and of display cards.
class UserCardGenerator {
public:
    UserCardGenerator() = delete;

    /// A new card (autoreleased) filled from a server card array and linked to the row of its
    /// card id; rarity and subtype come from the row, or are 0 when the id has no row.
    [[nodiscard]] static UserCardInfo* generateUserCard(const engine::Object* packet);
    /// A display card of a stamina pill (type 11), every other value 0.
    [[nodiscard]] static UserCardInfo* generateTilidanCard();
    /// A display card of an inner-energy pill (type 12), every other value 0.
    [[nodiscard]] static UserCardInfo* generateNeilidanCard();
    /// A display card of a configuration row: its id and card type, everything else 0 and no
    /// row link. Null for a null row.
    [[nodiscard]] static UserCardInfo* generateTempUserCard(const SysCardInfo* row);

private:
    static UserCardInfo* displayCard(int type, int cardId);
};
