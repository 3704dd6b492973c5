/*
 * Taps the sound switches in the settings panel and follows each new value to the sound player,
 * the user's data, the local store and the server. Local effects are checked right after a tap,
 * while the server's side is awaited by running frames. The steps build on each other, because the
 * recorded requests add up through the test.
 */
#include "SystemPanelFixture.h"
#include "core/CJSONUtil.h"
#include "core/SoundPlayer.h"
#include "data/SettingType.h"
#include "data/UserSettingData.h"

namespace {

using system_panel_testing::SystemPanelTest;

class SettingUITest : public SystemPanelTest {};

TEST_F(SettingUITest, MusicOffIsSentKeptUnderTheAccountsNameAndServedAtTheNextLogin) {
    enterSampleGame();
    // The character's name is no key of the local settings: what is stored under it stays.
    const std::string characterKey = Global::createCacheName("Lin Feng");
    // Set to 1, the opposite of what the first tap stores, so a write under the wrong key would
    // show.
    Cookie::setMusicState(characterKey, 1);
    XitongUI* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    SettingUnitUI* music = row(panel, SettingType::YINYUE);
    ASSERT_NE(music, nullptr);
    ASSERT_EQ(music->getValue(), 1);  // the sample player's settings
    ASSERT_NE(row(panel, SettingType::YINXIAO), nullptr);

    engine::SceneDriver::tapNode(music->getToggle());
    EXPECT_EQ(music->getValue(), 0);
    EXPECT_FALSE(SoundPlayer::music);
    EXPECT_TRUE(SoundPlayer::yinxiao);
    EXPECT_EQ(GlobalData::user->getUserSettingData()->getValue(SettingType::YINYUE), 0);
    EXPECT_EQ(Cookie::getMusicState(Global::createCacheName("wanderer")), 0);
    EXPECT_EQ(Cookie::getMusicState(characterKey), 1);
    ASSERT_TRUE(runUntil([&] { return gameParams("PO.UPDATE_SET").size() == 1; }));
    // Setting first, new value second: music is 1 and now off, hence [1,0]; effects off gives
    // [2,0].
    EXPECT_EQ(gameParams("PO.UPDATE_SET")[0], "[1,0]");
    // Kept for the next login.
    ASSERT_TRUE(runUntil([&] {
        // Built anew on every poll; entry 9 holds the settings, with the music value first.
        engine::Array* reply = CJSONUtil::ArrayFromJSONString(servers->world().loginReply(20001));
        auto* settings = reply ? engine::as<engine::Array>(reply->objectAt(9)) : nullptr;
        return settings && engine::as<engine::Integer>(settings->objectAt(0))->getValue() == 0;
    }));

    engine::SceneDriver::tapNode(row(panel, SettingType::YINXIAO)->getToggle());
    EXPECT_FALSE(SoundPlayer::yinxiao);
    EXPECT_EQ(Cookie::getYinxiaoState(Global::createCacheName("wanderer")), 0);
    engine::SceneDriver::tapNode(music->getToggle());
    EXPECT_TRUE(SoundPlayer::music);
    EXPECT_EQ(Cookie::getMusicState(Global::createCacheName("wanderer")), 1);
    // The list is cumulative: music off, effects off, music on again make three, in tap order.
    ASSERT_TRUE(runUntil([&] { return gameParams("PO.UPDATE_SET").size() == 3; }));
    EXPECT_EQ(gameParams("PO.UPDATE_SET"), (std::vector<std::string>{"[1,0]", "[2,0]", "[1,1]"}));
}

}  // namespace
