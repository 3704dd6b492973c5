/*
 * Builds cards in two ways: from a server array joined with its configuration row, or as display
 * cards that carry just a type and a card id. It writes the card's private fields directly, as a
 * friend of that class.
 */
#include "data/UserCardGenerator.h"

#include "data/SysCardInfo.h"
#include "data/UserCardInfo.h"
#include "managers/SysDataConfig.h"

UserCardInfo* UserCardGenerator::generateUserCard(const engine::Object* packet) {
    UserCardInfo* card = UserCardInfo::create();
    if (!card) return nullptr;
    card->loadFromPacket(packet);
    // Looked up after loading, because the packet supplies the card id; the rarity set below then
    // replaces the packet's own.
    SysCardInfo* row = SysDataConfig::getSysCardInfo(card->m_cardId);
    card->m_cardInfo.reset(row);
    card->m_rareLevel = row ? row->getRarelevel() : 0;
    card->m_subtype = row ? row->getSubtype() : 0;
    return card;
}

UserCardInfo* UserCardGenerator::generateTilidanCard() { return displayCard(11, 0); }

UserCardInfo* UserCardGenerator::generateNeilidanCard() { return displayCard(12, 0); }

UserCardInfo* UserCardGenerator::generateTempUserCard(const SysCardInfo* row) {
    if (!row) return nullptr;
    return displayCard(row->getCardtype(), row->getId());
}

UserCardInfo* UserCardGenerator::displayCard(int type, int cardId) {
    UserCardInfo* card = UserCardInfo::create();
    if (!card) return nullptr;
    card->m_cardType = type;
    card->m_cardId = cardId;
    return card;
}
