/*
 * Holds the player's cards in a map of card type to an inner map of user card id to card, with a
 * running count and the collected card ids beside it. Server data rebuilds the map; single cards
 * are merged or removed later, and the count has to move with each change, which an edit made
 * directly through getCards would bypass. The list queries share one filter helper that returns a
 * new array of the stored cards themselves, not copies. init must succeed before the other methods
 * run.
 */
#include "data/UserCardData.h"

#include <vector>

#include "data/RecordReader.h"
#include "data/UserCardGenerator.h"
#include "data/UserCardInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"

bool UserCardData::init() {
    m_cards.reset(HashMap::create());
    m_gather.reset(UserGatherInfo::create());
    return m_cards && m_gather;
}

void UserCardData::loadFromServerData(const engine::Object* data) {
    const RecordReader reader(data);
    if (!reader.valid()) return;
    m_cards->clear();
    // Reset together with the map, because putSingleCardToMap only ever adds to the count.
    m_cardCount = 0;
    if (engine::Array* list = reader.arrayAt(0)) {
        for (engine::Object* packet : *list) {
            if (!engine::as<engine::Array>(packet)) continue;
            putSingleCardToMap(UserCardGenerator::generateUserCard(packet));
        }
    }
    // Runs even when element 0 holds no card list, so the two parts load independently.
    m_gather->loadFromServerPack(reader.at(1));
}

void UserCardData::putSingleCardToMap(UserCardInfo* card) {
    if (!card) return;
    auto* ofType = engine::as<HashMap>(m_cards->get(card->getCardType()));
    if (!ofType) {
        ofType = HashMap::create();
        m_cards->put(card->getCardType(), ofType);
    }
    // Tested before the put, since afterwards the id would be present in any case and a new card
    // could not be told from a replaced one.
    if (!ofType->containsKey(card->getUserCardId())) ++m_cardCount;
    ofType->put(card->getUserCardId(), card);
}

UserCardInfo* UserCardData::get_CardInfoByUserCardId(int userCardId) const {
    for (const auto& entry : *m_cards) {
        auto* ofType = engine::as<HashMap>(entry.value);
        if (!ofType) continue;
        if (auto* card = engine::as<UserCardInfo>(ofType->get(userCardId))) return card;
    }
    return nullptr;
}

bool UserCardData::putNewCard(UserCardInfo* card) {
    if (!card || card->getUserCardId() <= 0) {
        engine::log("UserCardData: refused a card without a user card id");
        return false;
    }
    // Done before the merge, so a card that merely updates a held one is still recorded as
    // collected.
    m_gather->putNewCard(card->getCardId());
    if (UserCardInfo* held = get_CardInfoByUserCardId(card->getUserCardId())) {
        // Copying into the held object keeps it in place, so code that already points to it sees
        // the new values.
        held->copy(card);
        return false;
    }
    putSingleCardToMap(card);
    return true;
}

// Callers can loop over the result without a null test, because a type with no inner map still
// gives an array; `keep` decides card by card.
template <class Keep>
engine::Array* UserCardData::collect(int type, Keep keep) const {
    engine::Array* out = engine::Array::create();
    auto* ofType = engine::as<HashMap>(m_cards->get(type));
    if (!ofType) return out;
    for (const auto& entry : *ofType) {
        auto* card = engine::as<UserCardInfo>(entry.value);
        if (card && keep(card)) out->add(card);
    }
    return out;
}

engine::Array* UserCardData::get_CardlistByType(int type) const {
    return collect(type, [](const UserCardInfo*) { return true; });
}

engine::Array* UserCardData::get_CanXishouCards(int exceptUserCardId, int type) const {
    std::vector<int> types;
    if (type == 5 || type == 9)
        types = {type};
    else if (type >= 6 && type <= 8)
        types = {6, 7, 8};
    engine::Array* out = engine::Array::create();
    for (int searched : types) {
        out->addAll(collect(searched, [exceptUserCardId](const UserCardInfo* card) {
            return card->isIdle() && card->getUserCardId() != exceptUserCardId;
        }));
    }
    return out;
}

engine::Array* UserCardData::get_CanChushouCards(int type) const {
    return collect(type, [](const UserCardInfo* card) { return card->isIdle(); });
}

engine::Array* UserCardData::get_TihuanCardList(int mode, int type, int exceptUserCardId) const {
    return collect(type, [=](const UserCardInfo* card) {
        if (card->getUserCardId() == exceptUserCardId) return false;
        // Only the formation being edited counts: in mode 1 a hero placed just in formation 2 is
        // still offered.
        if (type == 5 && mode == 1 && card->getInAttackFormation() != 0) return false;
        if (type == 5 && mode == 2 && card->getInDefenceFormation() != 0) return false;
        return true;
    });
}

engine::Array* UserCardData::get_SameNameXianzhiCards(int type, int cardId, int exceptUserCardId) const {
    return collect(type, [=](const UserCardInfo* card) {
        return card->getCardId() == cardId && card->getUserCardId() != exceptUserCardId && card->isIdle();
    });
}

void UserCardData::removeSingleCardByUsercardid(int userCardId) {
    for (const auto& entry : *m_cards) {
        auto* ofType = engine::as<HashMap>(entry.value);
        if (ofType && ofType->containsKey(userCardId)) {
            // Only the inner map changes while the outer one is being walked, and it stays in
            // place even when its last card goes.
            ofType->remove(userCardId);
            --m_cardCount;
            return;
        }
    }
}

void UserCardData::removeCards(const engine::Array* userCardIds) {
    if (!userCardIds) return;
    for (const engine::Object* id : *userCardIds) {
        if (auto* number = engine::as<engine::Integer>(id)) removeSingleCardByUsercardid(number->getValue());
    }
}
