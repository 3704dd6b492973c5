/*
 * Unpacks one resource change and converts it into display lines. The type read first decides what
 * the payload becomes: a single card, a list of cards or book parts, or the raw element as sent.
 * getCard, getPayloadArray and makeUserResourceData branch on the same type or check the payload's
 * class, so type and payload must stay in step.
 */
#include "data/UserResourceExchangeInfo.h"

#include "data/RecordReader.h"
#include "data/UserBookpartInfo.h"
#include "data/UserCardGenerator.h"
#include "data/UserCardInfo.h"
#include "data/UserResourceData.h"
#include "engine/base/Array.h"

void UserResourceExchangeInfo::loadFromPack(const engine::Object* data) {
    const RecordReader reader(data);
    if (!reader.valid()) return;
    reader.readInts(0, {&m_type, &m_delta, &m_newValue});
    // A short array gives a null source, which each branch below accepts.
    engine::Object* source = reader.size() >= 4 ? reader.at(3) : nullptr;
    if (isCardType(m_type)) {
        // Without a card array there is no card: a default card would add a phantom id 0.
        m_payload.reset(engine::as<engine::Array>(source) ? UserCardGenerator::generateUserCard(source) : nullptr);
        return;
    }
    if (m_type == 10 || m_type == 30) {
        // Created before the source is checked, so these types hold an empty list rather than null
        // when no array was sent.
        engine::Array* list = engine::Array::create();
        if (const auto* elements = engine::as<engine::Array>(source)) {
            for (engine::Object* element : *elements) {
                // Elements that are not arrays are skipped, so the list can be shorter than the
                // one sent.
                if (!engine::as<engine::Array>(element)) continue;
                if (m_type == 30) {
                    if (UserCardInfo* card = UserCardGenerator::generateUserCard(element)) list->add(card);
                } else if (UserBookpartInfo* part = UserBookpartInfo::create()) {
                    part->loadFromPacket(element);
                    list->add(part);
                }
            }
        }
        m_payload.reset(list);
        return;
    }
    m_payload.reset(source);
}

UserCardInfo* UserResourceExchangeInfo::getCard() const {
    return isCardType(m_type) ? engine::as<UserCardInfo>(m_payload.get()) : nullptr;
}

engine::Array* UserResourceExchangeInfo::getPayloadArray() const { return engine::as<engine::Array>(m_payload.get()); }

engine::Array* UserResourceExchangeInfo::makeUserResourceData() const {
    engine::Array* lines = engine::Array::create();
    const auto add = [lines](int type, int amount, int id, int extra) {
        if (UserResourceData* line = UserResourceData::createWith(type, amount, id, extra)) lines->add(line);
    };
    if (isCardType(m_type)) {
        const UserCardInfo* card = getCard();
        // The line is added even without a card, with id 0, so the amount still shows.
        add(m_type, m_delta, card ? card->getCardId() : 0, 0);
    } else if (m_type == 10 || m_type == 30) {
        if (const engine::Array* list = getPayloadArray()) {
            for (const engine::Object* element : *list) {
                // The class of each element picks its line, and every element counts as one: three
                // parts give three lines of amount 1, and the delta is not used.
                if (const auto* part = engine::as<UserBookpartInfo>(element))
                    add(10, 1, part->getBookId(), part->getPart());
                else if (const auto* card = engine::as<UserCardInfo>(element))
                    add(card->getCardType(), 1, card->getCardId(), 0);
            }
        }
    } else {
        add(m_type, m_delta, 0, 0);
    }
    return lines;
}
