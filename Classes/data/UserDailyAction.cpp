#include "data/UserDailyAction.h"

#include <string>

#include "data/RecordReader.h"
#include "data/SysDailyAction.h"
#include "engine/base/Value.h"
#include "managers/SysDataConfig.h"

void UserDailyAction::loadFromServerData(const engine::Object* data) {
    RecordReader reader(data);
    if (!reader.valid()) return;
    reader.read(0, m_int0);
    m_counts.reset(engine::as<engine::Dictionary>(reader.at(1)));
    m_rewardsGot.reset(engine::as<engine::Dictionary>(reader.at(2)));
    reader.read(3, m_int3);
}

int UserDailyAction::getCount(int action) const {
    if (!m_counts) return 0;
    auto* count = engine::as<engine::Integer>(m_counts->get(std::to_string(action)));
    return count ? count->getValue() : 0;
}

bool UserDailyAction::isRewardGot(int key) const { return m_rewardsGot && m_rewardsGot->contains(std::to_string(key)); }

bool UserDailyAction::isActionFinished(int action) const {
    const SysDailyAction* row = SysDataConfig::getSysDailyActionInfo(action);
    return !row || getCount(action) >= row->getExecCountLimit();
}
