/*
 * Reads a gathering offer from a positional server array; init() must run first, because the
 * reward lines go into the list it creates.
 */
#include "data/SysHuodongGatherInfo.h"

#include "data/RecordReader.h"
#include "data/RewardLines.h"

bool SysHuodongGatherInfo::init() {
    m_rewards.reset(engine::Array::create());
    return true;
}

void SysHuodongGatherInfo::fromArray(const engine::Object* data) {
    RecordReader reader(data);
    if (!reader.valid()) return;
    reader.read(0, m_id);
    reader.read(1, m_item);
    readRewardLines(m_rewards.get(), reader.at(2));
    reader.readInts(3, {&m_value3, &m_value4, &m_value5});
    reader.read(6, m_text6);
    reader.read(7, m_text7);
}
