/*
 * Keeps a set of card ids as a map from each id to its boxed self, rebuilt by a valid load and
 * extended by single additions.
 */
#include "data/UserGatherInfo.h"

#include "data/RecordReader.h"
#include "engine/base/Value.h"

bool UserGatherInfo::init() {
    m_cards.reset(HashMap::create());
    return static_cast<bool>(m_cards);
}

void UserGatherInfo::loadFromServerPack(const engine::Object* data) {
    const RecordReader reader(data);
    if (!reader.valid()) return;
    reader.read(0, m_int0);
    m_cards->clear();
    const RecordReader ids(reader.arrayAt(1));
    for (std::size_t i = 0; i < ids.size(); ++i) {
        int id = 0;
        if (ids.read(i, id)) putNewCard(id);
    }
}

bool UserGatherInfo::isCardGathered(int cardId) const { return m_cards->containsKey(cardId); }

void UserGatherInfo::putNewCard(int cardId) {
    // A repeated id keeps its first entry, so ids 5, 5, 7 leave count() at 2.
    if (!m_cards->containsKey(cardId)) m_cards->put(cardId, engine::Integer::create(cardId));
}
