#pragma once

#include "core/HashMap.h"
#include "data/BasicInfo.h"
#include "data/RetainPtr.h"

/// Every card id the player has ever collected (the collection book reads it).
class UserGatherInfo : public BasicInfo {
public:
    RECORD_CREATE_FUNC(UserGatherInfo)
    /// Creates the empty set.
    bool init() override;

    /// Fills from [int, list of card ids]: the set ends with exactly the ids of the list (its
    /// non-int elements skipped). No array or the null marker changes nothing.
    void loadFromServerPack(const engine::Object* data);
    [[nodiscard]] bool isCardGathered(int cardId) const;
    /// Adds a card id.
    void putNewCard(int cardId);
    /// Number of ids held.
    [[nodiscard]] int count() const { return m_cards->size(); }

private:
    int m_int0 = 0;
    RetainPtr<HashMap> m_cards;  // card id -> boxed card id
};
