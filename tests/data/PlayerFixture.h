#pragma once

#include <initializer_list>

#include "core/GlobalData.h"
#include "data/UserData.h"
#include "data/UserZhuJiaoData.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "managers/SysDataConfig.h"
#include "support/EngineFixture.h"
#include "support/TestData.h"
#include "support/TextTableFixture.h"

namespace player_test {

using testing_support::ints;

/// A hero array of the given level (everything else 0 but the bag capacity).
inline engine::Array* heroArray(int level, int attackBonus = 0, int defenceBonus = 0, int bag = 100) {
    return ints({0, level, 0, 0, 0, attackBonus, defenceBonus, 0, bag, 0});
}

/// Engine test with the shipped configuration tables and the echo text table loaded (outside
/// the leak count) and a fresh player state root as `GlobalData::user`.
class PlayerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        {
            testing_support::LogCapture quiet;
            SysDataConfig::resetTables();
            SysDataConfig::loadSysCardInfos();
            text_test::loadEchoTextTable();
        }
        EngineTest::SetUp();
        m_user = new UserData();
        GlobalData::user = m_user;
    }
    void TearDown() override {
        GlobalData::user = nullptr;
        engine::safeRelease(m_user);
        if (engine::Array* once = SysDataConfig::sysDailyRewardOnce()) once->clear();
        EngineTest::TearDown();
        testing_support::LogCapture quiet;
        SysDataConfig::resetTables();
        text_test::unloadTextTable();
    }

    [[nodiscard]] UserData* user() const { return m_user; }
    void setLevel(int level, int attackBonus = 0, int defenceBonus = 0) {
        m_user->getUserZhuJiaoData()->loadFromServerData(heroArray(level, attackBonus, defenceBonus));
    }

private:
    UserData* m_user = nullptr;
};

}  // namespace player_test
