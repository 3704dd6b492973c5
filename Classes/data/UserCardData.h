#pragma once

#include "core/HashMap.h"
#include "data/BasicInfo.h"
#include "data/RetainPtr.h"
#include "data/UserGatherInfo.h"

class UserCardInfo;

/// The player's cards by type and user card id, with the set of card ids ever collected.
class UserCardData : public BasicInfo {
public:
    RECORD_CREATE_FUNC(UserCardData)
    /// Creates the empty store and the collected set.
    bool init() override;

    /// Fills from [card list, collected]: the store ends with exactly the listed cards (each
    /// built by UserCardGenerator), then the collected set is read from element 1. No array
    /// changes nothing.
    void loadFromServerData(const engine::Object* data);
    /// Stores a card under its type and user card id; the count grows only for a new id.
    void putSingleCardToMap(UserCardInfo* card);
    /// The card with that user card id, searching the types in map order; null when none.
    [[nodiscard]] UserCardInfo* get_CardInfoByUserCardId(int userCardId) const;
    /// Put-new by user card id: a held card takes the new values (false), a new one is stored
    /// (true); either way its card id joins the collected set. A null card, or one without a
    /// user card id (0 or less), is refused (logged) and gives false.
    bool putNewCard(UserCardInfo* card);

    /// The type's cards in map order (new, autoreleased; empty when none).
    [[nodiscard]] engine::Array* get_CardlistByType(int type) const;
    /// Material cards for absorbing into a card of `type`: idle heroes for 5, idle manuals for
    /// 9, idle weapons, armours and horses for 6, 7 or 8; never the excepted card. Empty for
    /// any other type.
    [[nodiscard]] engine::Array* get_CanXishouCards(int exceptUserCardId, int type) const;
    /// Idle cards of the type (sellable).
    [[nodiscard]] engine::Array* get_CanChushouCards(int type) const;
    /// Replacement candidates: the type's cards but the excepted one; for heroes, mode 1 also
    /// leaves out those in formation 1 and mode 2 those in formation 2.
    [[nodiscard]] engine::Array* get_TihuanCardList(int mode, int type, int exceptUserCardId) const;
    /// Idle cards of the type with that card id, other than the excepted one.
    [[nodiscard]] engine::Array* get_SameNameXianzhiCards(int type, int cardId, int exceptUserCardId) const;
    /// Number of cards held.
    [[nodiscard]] int getCardSize() const { return m_cardCount; }
    /// Removes a card; nothing when absent.
    void removeSingleCardByUsercardid(int userCardId);
    /// Removes each card of a list of boxed user card ids (other elements are skipped).
    void removeCards(const engine::Array* userCardIds);

    [[nodiscard]] UserGatherInfo* getUserGatherInfo() const { return m_gather.get(); }
    /// The store itself: card type -> (user card id -> card).
    [[nodiscard]] HashMap* getCards() const { return m_cards.get(); }

private:
    template <class Keep>
    engine::Array* collect(int type, Keep keep) const;

    RetainPtr<HashMap> m_cards;
    int m_cardCount = 0;
    RetainPtr<UserGatherInfo> m_gather;
};
