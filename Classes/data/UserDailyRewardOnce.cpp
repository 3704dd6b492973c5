#include "data/UserDailyRewardOnce.h"

#include "core/ArrayFactory.h"
#include "data/RecordReader.h"
#include "data/SysDailyRewardOnce.h"

void UserDailyRewardOnce::loadFromServerData(const engine::Object* data) {
    RecordReader reader(data);
    if (!reader.valid()) return;
    reader.read(0, m_int0);
    m_dayStates.reset(reader.arrayAt(1));
}

int UserDailyRewardOnce::getTodayRewardId() const {
    return ArrayFactory::IndexOf(m_dayStates.get(), SysDailyRewardOnce::STATE_CANGET);
}
