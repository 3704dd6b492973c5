/*
 * Runs the application's launch and watches it from inside. An observer registered beforehand
 * takes a snapshot when the tables announce their end, since some of what it records has changed
 * by the time the root scene is up; the test then checks both moments. A second test sends the
 * application to the background and back while music plays. The fixture empties the process-wide
 * stores first, so the values found in them come from the boot.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BootFixture.h"
#include "core/AppDelegate.h"
#include "core/SoundPlayer.h"
#include "core/events/UiEvent.h"
#include "engine/event/NotificationCenter.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "net/CNetWorkManager.h"
#include "shell/LogoScene.h"
#include "support/TestData.h"

namespace {

/// What the game looks like when the tables announce their end.
class LoadEndProbe : public engine::Object {
public:
    LoadEndProbe() {
        engine::NotificationCenter::getInstance()->addObserver(this, engine::callfuncO(&LoadEndProbe::onLoadEnd),
                                                               UiEvent::SYSDATA_LOAD_END);
    }
    // The probe lives on a test's stack, so it has to leave the notification center before it
    // dies.
    ~LoadEndProbe() override { engine::NotificationCenter::getInstance()->removeAllObservers(this); }
    void onLoadEnd(engine::Object*) {
        ++loadEnds;
        version = Global::g_version;
        port = Global::PLATFORM_SERVER_PORT;
        textLoaded = !TextManager::getInstance()->getTextByTid("tqd_60").empty();
        settingName = nameOf(0);
        heroes = SysDataConfig::getAllSysHeroInfo() ? SysDataConfig::getAllSysHeroInfo()->count() : 0;
        if (CNetWorkManager* network = Global::getNetworkManager()) {
            networkMade = true;
            // The casts give the three managers one common type for the loop. Each comparison adds
            // 0 or 1, so the sum is the number of managers that have a socket or a connection.
            for (CSocketManager* c : {static_cast<CSocketManager*>(network->getPlatformManager()),
                                      static_cast<CSocketManager*>(network->getDataManager()),
                                      static_cast<CSocketManager*>(network->getChatManager())})
                socketsOpened += c->getSocket() != nullptr || c->isServerConnected();
        }
        loginSheet = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("cardmask.png") != nullptr;
        rootMade = Global::render != nullptr;
    }
    // Gives an empty text when there is no array of names or the entry is not a string, so names
    // read too early fail a comparison instead of crashing the test.
    static std::string nameOf(unsigned i) {
        engine::Array* names = SettingType::SETTING_NAME();
        auto* name = names ? engine::as<engine::String>(names->objectAt(i)) : nullptr;
        return name ? name->getString() : "";
    }
    int loadEnds = 0;
    std::string version;
    int port = 0;
    bool textLoaded = false;
    std::string settingName;
    std::size_t heroes = 0;
    bool networkMade = false;
    // Zero is also the expected count, so it proves something only together with networkMade.
    int socketsOpened = 0;
    // This flag and the next start as true, the opposite of what the test expects, so a snapshot
    // that was never taken cannot pass.
    bool loginSheet = true;
    bool rootMade = true;
};

using BootTest = root_testing::BootTest;

TEST_F(BootTest, TheLaunchSetsTheDesignAndFrameRateAndBootsInOrderUpToTheRootScene) {
    auto* director = engine::Director::getInstance();
    // Both settings differ from what the launch should leave behind, so the checks below cannot
    // pass on old values.
    director->setDesignResolution({320, 480});
    director->setAnimationInterval(1.0 / 60.0);
    LoadEndProbe probe;

    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    EXPECT_EQ(director->getDesignSize(), (engine::Size{640, 960}));
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 30.0);
    engine::Scene* first = director->getRunningScene();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->getChildrenCount(), 1u);
    EXPECT_NE(engine::as<LogoScene>(first->getChildren()[0]), nullptr);

    // Stops as soon as the root scene runs. The bound of 30 frames is one second at the interval
    // of 1/30 that the launch has set.
    for (int i = 0; i < 30 && !engine::as<Render>(director->getRunningScene()); ++i) frames(1);
    auto* root = engine::as<Render>(director->getRunningScene());
    ASSERT_NE(root, nullptr) << "the root scene replaces the logo within a second";
    EXPECT_EQ(Global::render, root);

    EXPECT_EQ(probe.loadEnds, 1);
    // When the tables end: configuration, network manager and texts are in, no socket is
    // open, and neither the login sheets nor the root scene are there yet.
    EXPECT_EQ(probe.version, "1.0.0");
    EXPECT_EQ(probe.port, 7101);
    EXPECT_TRUE(probe.networkMade);
    EXPECT_EQ(probe.socketsOpened, 0);
    EXPECT_TRUE(probe.textLoaded);
    EXPECT_EQ(probe.settingName, TextManager::getInstance()->getTextByTid("tqd_56"))
        << "the setting names are taken after the text table";
    // The fixture builds the names once without a table, which leaves them empty; this rules out
    // that the comparison above matched two empty texts.
    EXPECT_FALSE(probe.settingName.empty());
    EXPECT_GT(probe.heroes, 0u) << "every table is in";
    EXPECT_FALSE(probe.loginSheet);
    EXPECT_FALSE(probe.rootMade);

    ASSERT_NE(root->getBackgroundSprite(), nullptr);
    EXPECT_NE(root->getMaskLayer(), nullptr);
    EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("cardmask.png"), nullptr);
}

TEST_F(BootTest, TheMusicPausesInTheBackgroundAndResumesOnlyWhenSwitchedOn) {
    const std::string track = engine::FileUtils::getInstance()->getWritablePath() + "boot-music.mp3";
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeFile(track, testing_support::silentMp3(400)));
    auto* audio = engine::AudioEngine::getInstance();
    SoundPlayer::music = true;
    SoundPlayer::playMusic(track);
    ASSERT_TRUE(audio->isBackgroundMusicPlaying());

    AppDelegate app;
    app.applicationDidEnterBackground();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    app.applicationWillEnterForeground();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());

    app.applicationDidEnterBackground();
    // The switch changes after the pause, so the return to the foreground must read its current
    // value, not the one from when the music stopped.
    SoundPlayer::music = false;
    app.applicationWillEnterForeground();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying()) << "music switched off stays paused";
    // The switch and the audio engine are shared by the whole process, so both are put back for
    // the tests that follow.
    SoundPlayer::music = true;
    engine::AudioEngine::destroyInstance();
}

}  // namespace
