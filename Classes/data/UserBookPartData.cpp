/*
 * Keeps fragment records in a two-level map, from book id to an inner map of part number to
 * record. A server list rebuilds the whole store, while single gains and count changes work on
 * what is already held. Lookups hand out the stored record itself, so a count changed through one
 * shows in later lookups. init must succeed before the other methods run, since they use the outer
 * map unchecked.
 */
#include "data/UserBookPartData.h"

#include <algorithm>
#include <climits>

#include "data/HashMapStore.h"
#include "data/UserBookpartInfo.h"
#include "engine/base/Array.h"

bool UserBookPartData::init() {
    m_books.reset(HashMap::create());
    return static_cast<bool>(m_books);
}

void UserBookPartData::loadFromServerPacket(const engine::Object* list) {
    m_books->clear();
    const auto* elements = engine::as<engine::Array>(list);
    if (!elements) return;
    for (engine::Object* element : *elements) {
        if (!engine::as<engine::Array>(element)) continue;
        UserBookpartInfo* record = UserBookpartInfo::create();
        if (!record) continue;
        record->loadFromPacket(element);
        putSingleInfoToMap(record);
    }
}

UserBookpartInfo* UserBookPartData::getBookpartInfo(int bookId, int part) const {
    auto* parts = engine::as<HashMap>(m_books->get(bookId));
    return parts ? engine::as<UserBookpartInfo>(parts->get(part)) : nullptr;
}

bool UserBookPartData::putNewBookPart(UserBookpartInfo* record) {
    if (!record) return false;
    auto* parts = engine::as<HashMap>(m_books->get(record->getBookId()));
    // A book without an inner map cannot hold this part yet, so the record is new and needs no
    // merge.
    if (!parts) {
        putSingleInfoToMap(record);
        return true;
    }
    return HashMapStore::putNew(parts, record->getPart(), record);
}

void UserBookPartData::opPartInfoNum(int bookId, int part, int delta) {
    UserBookpartInfo* record = getBookpartInfo(bookId, part);
    if (!record) return;
    // A count of 3 with delta -5 gives -2 and is stored as 0; the record itself stays in the map.
    const long long count = static_cast<long long>(record->getCount()) + delta;
    record->setCount(static_cast<int>(std::clamp<long long>(count, 0, INT_MAX)));
}

void UserBookPartData::putSingleInfoToMap(UserBookpartInfo* record) {
    if (!record) return;
    auto* parts = engine::as<HashMap>(m_books->get(record->getBookId()));
    if (!parts) {
        parts = HashMap::create();
        m_books->put(record->getBookId(), parts);
    }
    parts->put(record->getPart(), record);
}
