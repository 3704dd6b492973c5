/*
 * Loads an exchange offer from keyed JSON or from a positional server array. The two line lists
 * start empty in init(), and the server path fills them in place, taking materials from element 2
 * and rewards from element 3.
 */
#include "data/SysHuodongExchangeInfo.h"

#include "data/RecordReader.h"
#include "data/RewardLines.h"
#include "data/RowFields.h"

bool SysHuodongExchangeInfo::init() {
    m_materials.reset(engine::Array::create());
    m_rewards.reset(engine::Array::create());
    return true;
}

void SysHuodongExchangeInfo::loadFromJson(const JsonNode& node) {
    static const RowFields<SysHuodongExchangeInfo> fields{
        {"id", &SysHuodongExchangeInfo::m_id},
        {"type", &SysHuodongExchangeInfo::m_type},
        {"material", &SysHuodongExchangeInfo::m_materials},
        {"reward", &SysHuodongExchangeInfo::m_rewards},
        {"usecount", &SysHuodongExchangeInfo::m_usecount},
    };
    fields.read(node, *this);
}

void SysHuodongExchangeInfo::loadFromServerData(const engine::Object* data) {
    RecordReader reader(data);
    if (!reader.valid()) return;
    reader.readInts(0, {&m_id, &m_type});
    // Both lists are checked before use because readRewardLines writes into the list it is given.
    if (!m_materials) m_materials.reset(engine::Array::create());
    if (!m_rewards) m_rewards.reset(engine::Array::create());
    readRewardLines(m_materials.get(), reader.at(2));
    readRewardLines(m_rewards.get(), reader.at(3));
    reader.read(4, m_usecount);
}
