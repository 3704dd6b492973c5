#pragma once

#include "RootFixture.h"
#include "data/SettingType.h"
#include "managers/SysDataConfig.h"

namespace root_testing {

/// Tests of the boot. The boot fills process-wide stores (the text table, the setting names,
/// the configuration tables) that outlive a test: they are filled once before the leak count
/// starts, so that the boot under test replaces them like for like; each test then empties
/// what it wants to see the boot fill.
class BootTest : public RootTest {
protected:
    void SetUp() override {
        {
            testing_support::LogCapture quiet;
            SysDataConfig::loadSysCardInfos();
            SettingType::init();
        }
        RootTest::SetUp();
        engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile("texture/login.plist");
        Global::g_version.clear();
        Global::PLATFORM_SERVER_PORT = 0;
        Global::PLATFORM_SERVER_HOST.clear();
        text_test::unloadTextTable();
        SettingType::init();  // names made without a table: all empty
        SysDataConfig::resetTables();
        endFrame();
    }
    void TearDown() override {
        {
            // Full stores again, whether the boot ran or not, for the leak count.
            testing_support::LogCapture quiet;
            TextManager::getInstance()->initConfig("language/language.xml");
            SettingType::init();
            SysDataConfig::loadSysCardInfos();
        }
        RootTest::TearDown();
        Global::g_version.clear();
    }
};

}  // namespace root_testing
