/*
 * Checks how SoundPlayer's two switches gate playback, using silent files written under a
 * temporary asset root. The music steps build on one another within a single audio instance,
 * following whether a track plays and which file is loaded. The effect cases each get an instance
 * of their own and are judged by the mixer's busy channels and by the log. The asset root, the
 * switches and the audio instance are shared by the process, so the fixture sets them up and puts
 * them back around each test.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/SoundPlayer.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "support/EngineFixture.h"
#include "support/TestData.h"

using engine::AudioEngine;
using testing_support::LogCapture;

using testing_support::silentMp3;
namespace {

/// Sounds under a temporary asset root; switches on, as at start.
class SoundPlayerTest : public ::testing::Test {
protected:
    // The files must exist under the new root before a step asks for them by relative path. The
    // audio instance is destroyed so that a track left by an earlier test cannot show up in the
    // first checks.
    void SetUp() override {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        oldRoot = files->getAssetRoot();
        const std::string root = files->getWritablePath() + "sound-assets/";
        std::filesystem::create_directories(root + "sound/yinxiao");
        // The paths follow the expansion of short names: zhucheng becomes sound/zhucheng.mp3 as
        // music, click becomes sound/yinxiao/click.mp3 as an effect.
        for (const char* name : {"sound/zhucheng.mp3", "sound/pve.mp3", "sound/yinxiao/click.mp3"})
            ASSERT_TRUE(files->writeFile(root + name, silentMp3(200)));
        files->setAssetRoot(root);
        AudioEngine::destroyInstance();
        SoundPlayer::music = true;
        SoundPlayer::yinxiao = true;
    }
    void TearDown() override {
        AudioEngine::destroyInstance();
        SoundPlayer::music = true;
        SoundPlayer::yinxiao = true;
        engine::FileUtils::getInstance()->setAssetRoot(oldRoot);
    }
    static bool playing() { return AudioEngine::getInstance()->isBackgroundMusicPlaying(); }
    static std::string loaded() { return AudioEngine::getInstance()->getBackgroundMusicPath(); }

    std::string oldRoot;
};

TEST_F(SoundPlayerTest, TheMusicSwitchGatesNewTracksButNeverStopsOne) {
    struct Step {
        const char* what;
        std::function<void()> action;
        bool playing;
        // Path of the track data still held. It survives pausing and stopping, and changes when a
        // new track is accepted.
        const char* loaded;
    };
    // The order matters, as each step starts from the state the previous one left. Pausing and
    // stopping both end with playing false, yet only the paused track comes back on resume.
    const Step steps[] = {
        {"a short name plays its file", [] { SoundPlayer::playMusicWithSimpleName("zhucheng"); }, true,
         "sound/zhucheng.mp3"},
        {"switching off leaves the track playing", [] { SoundPlayer::music = false; }, true, "sound/zhucheng.mp3"},
        {"a new track by name is ignored", [] { SoundPlayer::playMusicWithSimpleName("pve"); }, true,
         "sound/zhucheng.mp3"},
        {"a new track by path is ignored", [] { SoundPlayer::playMusic("sound/pve.mp3"); }, true, "sound/zhucheng.mp3"},
        {"going to the background pauses", [] { SoundPlayer::pauseBackgroundMusic(); }, false, "sound/zhucheng.mp3"},
        {"coming back with music off stays paused", [] { SoundPlayer::resumeBackgroundMusic(); }, false,
         "sound/zhucheng.mp3"},
        {"switching on does not resume by itself", [] { SoundPlayer::music = true; }, false, "sound/zhucheng.mp3"},
        {"coming back with music on resumes", [] { SoundPlayer::resumeBackgroundMusic(); }, true, "sound/zhucheng.mp3"},
        {"stop keeps the data", [] { SoundPlayer::stopMusic(); }, false, "sound/zhucheng.mp3"},
        {"a new track replaces the old data", [] { SoundPlayer::playMusicWithSimpleName("pve"); }, true,
         "sound/pve.mp3"},
        {"stop works with music off",
         [] {
             SoundPlayer::music = false;
             SoundPlayer::stopMusic();
         },
         false, "sound/pve.mp3"},
        {"a stopped track is not resumed",
         [] {
             // Music is on again here, so it is the stop, not the switch, that keeps resume from
             // starting pve.
             SoundPlayer::music = true;
             SoundPlayer::resumeBackgroundMusic();
         },
         false, "sound/pve.mp3"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.action();
        EXPECT_EQ(playing(), step.playing);
        EXPECT_EQ(loaded(), step.loaded);
    }
}

TEST_F(SoundPlayerTest, TheEffectSwitchGatesEveryEffect) {
    LogCapture logs;
    struct Case {
        const char* what;
        bool on;
        std::function<void()> play;
        int channelsPlaying;
        bool missingLogged;
    };
    const Case cases[] = {
        {"by name, on", true, [] { SoundPlayer::playYinXiaoWithSimpleName("click"); }, 1, false},
        {"by path, on", true, [] { SoundPlayer::playYinXiao("sound/yinxiao/click.mp3"); }, 1, false},
        {"by name, off", false, [] { SoundPlayer::playYinXiaoWithSimpleName("click"); }, 0, false},
        {"by path, off", false, [] { SoundPlayer::playYinXiao("sound/yinxiao/click.mp3"); }, 0, false},
        {"missing, on", true, [] { SoundPlayer::playYinXiaoWithSimpleName("nosuch"); }, 0, true},
        {"missing, off", false, [] { SoundPlayer::playYinXiaoWithSimpleName("nosuch"); }, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(AudioEngine::getInstance()->isAvailable());
        // A line logged by an earlier case would otherwise count for this one.
        logs.clear();
        SoundPlayer::yinxiao = c.on;
        c.play();
        // With -1 SDL_mixer returns how many channels are playing in total, so 1 means the effect
        // really started.
        EXPECT_EQ(Mix_Playing(-1), c.channelsPlaying);
        // The same missing name is reported with the switch on and passes silently with it off.
        EXPECT_EQ(logs.contains("no sound file sound/yinxiao/nosuch.mp3"), c.missingLogged);
        EXPECT_FALSE(playing());  // effects never start the music
        // Ends this case's effect, so that the next case counts from 0 and not from 1.
        AudioEngine::destroyInstance();
    }
}

}  // namespace
