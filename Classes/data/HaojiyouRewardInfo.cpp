/*
 * Unpacks one invitation reward from a positional array, reusing the list that init creates, so
 * init must run before fromArray.
 */
#include "data/HaojiyouRewardInfo.h"

#include "data/RecordReader.h"
#include "data/RecordStore.h"
#include "data/UserResourceData.h"

bool HaojiyouRewardInfo::init() {
    m_rewards.reset(engine::Array::create());
    return true;
}

void HaojiyouRewardInfo::fromArray(const engine::Object* data) {
    RecordReader reader(data);
    if (!reader.valid()) return;
    reader.read(0, m_rewardId);
    reader.read(1, m_text1);
    reader.read(2, m_text2);
    RecordStore::rebuild<UserResourceData>(
        m_rewards.get(), reader.size() >= 4 ? reader.at(3) : nullptr,
        [](UserResourceData* line, engine::Array* pack) { line->loadFromPack(pack); });
    reader.read(4, m_text4);
    reader.readInts(5, {&m_int5, &m_int6, &m_target, &m_progress});
    // Must follow the reads of both counts. Reaching the target exactly is enough: 5 of 5 is
    // claimable, 4 of 5 isn't.
    m_claimable = m_progress >= m_target;
}
