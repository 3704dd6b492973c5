/*
 * Exercises the audio engine against real files on disk, with playback checked through its state
 * queries and captured log lines and not by sound. The fixture writes silent tracks of different
 * lengths plus one undecodable file into an "audio/" folder, then opens a new engine for each
 * test. Tests drive music and effects through that single instance and compare what it reports as
 * playing and loaded. The engine and the file utilities are process-wide singletons, so a test
 * that changes an asset root or a driver variable has to put it back.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "support/EngineFixture.h"
#include "support/TestData.h"
#include "support/Wait.h"

using engine::AudioEngine;
using testing_support::LogCapture;

using testing_support::silentMp3;
namespace {

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An engine left by an earlier test is dropped first, so the getInstance() below builds a
        // new one with no music loaded.
        AudioEngine::destroyInstance();
        folder = engine::FileUtils::getInstance()->getWritablePath() + "audio/";
        std::filesystem::create_directories(folder);
        write("long.mp3", silentMp3(200));  // about 5 s: outlasts the test
        write("other.mp3", silentMp3(200));
        write("short.mp3", silentMp3(4));  // about 0.1 s
        // The file exists but holds no MP3 data, which separates the "cannot decode" path from the
        // "no sound file" path.
        write("broken.mp3", std::string(2000, 'x'));
        audio = AudioEngine::getInstance();
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs against
        // an engine without a device.
        ASSERT_TRUE(audio->isAvailable()) << "the dummy audio driver should open";
    }
    void TearDown() override { AudioEngine::destroyInstance(); }

    // Returns void because ASSERT_TRUE leaves the function with a plain return. The failure ends
    // only this helper, yet it is recorded as fatal and so still keeps the test body from running.
    void write(const std::string& name, const std::string& data) const {
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeFile(folder + name, data));
    }
    [[nodiscard]] std::string file(const std::string& name) const { return folder + name; }

    std::string folder;
    AudioEngine* audio = nullptr;
};

TEST_F(AudioEngineTest, BackgroundMusicFollowsPlayPauseResumeAndStop) {
    const std::string longTrack = file("long.mp3");
    const std::string otherTrack = file("other.mp3");
    struct Step {
        const char* what;
        std::function<void()> action;
        bool playing;
        std::string loaded;  // the file whose data stays loaded
    };
    // The steps form one continuous session: each starts from the state the previous one left, so
    // their order matters. "resume after stop" plays nothing only because the stop before it
    // cleared the pause, while the path stays loaded until a stop that releases the data.
    const Step steps[] = {
        {"play looping", [&] { audio->playBackgroundMusic(longTrack, true); }, true, longTrack},
        {"pause", [&] { audio->pauseBackgroundMusic(); }, false, longTrack},
        {"pause twice", [&] { audio->pauseBackgroundMusic(); }, false, longTrack},
        {"resume", [&] { audio->resumeBackgroundMusic(); }, true, longTrack},
        {"resume while playing", [&] { audio->resumeBackgroundMusic(); }, true, longTrack},
        {"stop keeps the data", [&] { audio->stopBackgroundMusic(); }, false, longTrack},
        {"resume after stop plays nothing", [&] { audio->resumeBackgroundMusic(); }, false, longTrack},
        {"play the kept track again", [&] { audio->playBackgroundMusic(longTrack); }, true, longTrack},
        {"another track replaces it", [&] { audio->playBackgroundMusic(otherTrack); }, true, otherTrack},
        {"pause then stop",
         [&] {
             audio->pauseBackgroundMusic();
             audio->stopBackgroundMusic();
         },
         false, otherTrack},
        {"play after a paused stop is not paused", [&] { audio->playBackgroundMusic(otherTrack); }, true, otherTrack},
        {"stop releasing the data", [&] { audio->stopBackgroundMusic(true); }, false, ""},
        {"pause with nothing playing", [&] { audio->pauseBackgroundMusic(); }, false, ""},
        {"resume with nothing paused", [&] { audio->resumeBackgroundMusic(); }, false, ""},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.action();
        EXPECT_EQ(audio->isBackgroundMusicPlaying(), step.playing);
        EXPECT_EQ(audio->getBackgroundMusicPath(), step.loaded);
    }
}

TEST_F(AudioEngineTest, MusicPlayedOnceEndsAndLoopingMusicGoesOn) {
    audio->playBackgroundMusic(file("short.mp3"), false);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // The wait ends when the track does or after 5 s, and does not fail by itself; the expectation
    // after it decides.
    testing_support::waitUntil([&] { return !audio->isBackgroundMusicPlaying(); }, nullptr, std::chrono::seconds(5),
                               std::chrono::milliseconds(20));
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());

    audio->playBackgroundMusic(file("short.mp3"), true);
    // At about 0.1 s a pass, 400 ms covers roughly four, so a track that failed to loop would have
    // ended by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));  // several lengths of the track
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, MissingOrUndecodableFilesAreLoggedAndSkipped) {
    audio->playBackgroundMusic(file("long.mp3"));
    LogCapture logs;
    struct Case {
        const char* name;
        const char* logLine;
    };
    const Case cases[] = {
        {"missing.mp3", "AudioEngine: no sound file"},
        {"broken.mp3", "AudioEngine: cannot decode"},
        {"", "AudioEngine: no sound file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without clearing, the "no sound file" line of the first case would also satisfy the
        // third.
        logs.clear();
        // The empty name is passed on bare, since file("") would give the path of the folder
        // instead of an empty path.
        const std::string path = *c.name ? file(c.name) : "";
        audio->playBackgroundMusic(path);
        EXPECT_TRUE(logs.contains(c.logLine));
        // The track that was playing goes on.
        EXPECT_TRUE(audio->isBackgroundMusicPlaying());
        EXPECT_EQ(audio->getBackgroundMusicPath(), file("long.mp3"));
        if (*c.name) {
            // Cleared again so that the effect has to log its own line and can't pass on the one
            // from the music call.
            logs.clear();
            EXPECT_EQ(audio->playEffect(path), -1);
            EXPECT_TRUE(logs.contains(c.logLine));
        }
    }
}

TEST_F(AudioEngineTest, EffectsPlayOnceEachWithoutTouchingTheMusic) {
    audio->playBackgroundMusic(file("long.mp3"));
    const int first = audio->playEffect(file("short.mp3"));
    const int second = audio->playEffect(file("short.mp3"));
    EXPECT_GE(first, 0);
    EXPECT_GE(second, 0);
    EXPECT_NE(first, second);  // overlapping plays take separate channels
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, AssetNamesAreFoundUnderTheAssetRoot) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // The root belongs to the shared FileUtils instance. The checks below are EXPECT, not ASSERT,
    // so a failing one still reaches the line that restores it.
    const std::string oldRoot = files->getAssetRoot();
    files->setAssetRoot(folder);
    audio->playBackgroundMusic("long.mp3");
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_GE(audio->playEffect("short.mp3"), 0);
    files->setAssetRoot(oldRoot);
}

TEST_F(AudioEngineTest, WithoutADeviceEveryCallIsALoggedNoOp) {
    // SetUp has already opened a working device, so that engine must go before the driver name
    // changes; getInstance() would otherwise return it.
    AudioEngine::destroyInstance();
    // Copied into a string because the pointer from getenv may stop being valid once setenv
    // changes the variable.
    const std::string oldDriver = std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        LogCapture logs;
        AudioEngine* broken = AudioEngine::getInstance();
        broken->playBackgroundMusic(file("long.mp3"));
        broken->pauseBackgroundMusic();
        broken->resumeBackgroundMusic();
        broken->stopBackgroundMusic(true);
        EXPECT_EQ(broken->playEffect(file("short.mp3")), -1);
        EXPECT_FALSE(broken->isBackgroundMusicPlaying());
        EXPECT_FALSE(broken->isAvailable());
        EXPECT_EQ(broken->getBackgroundMusicPath(), "");
        EXPECT_EQ(logs.count("AudioEngine: no audio device ("), 1);  // the device is tried once
        // One line each for play, pause, resume, stop and playEffect makes 5; the three state
        // queries add none.
        EXPECT_EQ(logs.count("AudioEngine: no audio device, "), 5);
        AudioEngine::destroyInstance();
    }
    setenv("SDL_AUDIODRIVER", oldDriver.c_str(), 1);
    EXPECT_TRUE(AudioEngine::getInstance()->isAvailable());
}

}  // namespace
