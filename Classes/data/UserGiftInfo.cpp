/*
 * Decodes one gift from a positional array, handing each reward line to UserResourceData.
 */
#include "data/UserGiftInfo.h"

#include "data/RecordReader.h"
#include "data/RecordStore.h"
#include "data/UserResourceData.h"

bool UserGiftInfo::init() {
    m_rewards.reset(engine::Array::create());
    return true;
}

void UserGiftInfo::fromArray(const engine::Object* data) {
    RecordReader reader(data);
    if (!reader.valid()) return;
    reader.readInts(0, {&m_giftId, &m_int1});
    // Lines are reused by position, so a kept line pointer can change its content on the next
    // load.
    RecordStore::refill<UserResourceData>(
        m_rewards.get(), reader.arrayAt(2),
        [](UserResourceData* line, engine::Array* pack) { line->loadFromPack(pack); });
    reader.read(3, m_int3);
    reader.read(4, m_text);
}
