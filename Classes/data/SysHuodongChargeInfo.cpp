/*
 * Loads a charge tier from either a keyed JSON object or a positional server array, both ending in
 * the same fields, and hands its amount to sorting code as a boxed integer.
 */
#include "data/SysHuodongChargeInfo.h"

#include "data/RecordReader.h"
#include "data/RewardLines.h"
#include "data/RowFields.h"
#include "engine/base/Value.h"

bool SysHuodongChargeInfo::init() {
    m_rewards.reset(engine::Array::create());
    return true;
}

void SysHuodongChargeInfo::loadFromJson(const JsonNode& node) {
    static const RowFields<SysHuodongChargeInfo> fields{
        {"id", &SysHuodongChargeInfo::m_id},
        {"amount", &SysHuodongChargeInfo::m_amount},
        {"reward", &SysHuodongChargeInfo::m_rewards},
        {"issingle", &SysHuodongChargeInfo::m_issingle},
        {"usecount", &SysHuodongChargeInfo::m_usecount},
    };
    fields.read(node, *this);
}

void SysHuodongChargeInfo::loadFromServerData(const engine::Object* data) {
    RecordReader reader(data);
    if (!reader.valid()) return;
    reader.readInts(0, {&m_id, &m_amount});
    // readRewardLines fills an existing list, so one is made first if the member is still null.
    if (!m_rewards) m_rewards.reset(engine::Array::create());
    readRewardLines(m_rewards.get(), reader.at(2));
    // Elements 3 and 4, continuing after the reward lines at 2.
    reader.readInts(3, {&m_issingle, &m_usecount});
}

engine::Object* SysHuodongChargeInfo::getValue(const std::string& /*key*/) const {
    return engine::Integer::create(m_amount);
}
