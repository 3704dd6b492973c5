/*
 * Turns short names into asset paths and hands play requests to the shared audio engine. The
 * path-based methods test the switches themselves, so direct callers obey them too.
 */
#include "core/SoundPlayer.h"

#include "engine/platform/AudioEngine.h"

namespace {

engine::AudioEngine* audio() { return engine::AudioEngine::getInstance(); }

}  // namespace

void SoundPlayer::playMusicWithSimpleName(const std::string& name) {
    if (music) playMusic("sound/" + name + ".mp3");
}

void SoundPlayer::playYinXiaoWithSimpleName(const std::string& name) {
    if (yinxiao) playYinXiao("sound/yinxiao/" + name + ".mp3");
}

void SoundPlayer::playMusic(const std::string& path) {
    if (!music) return;
    audio()->stopBackgroundMusic(true);
    audio()->playBackgroundMusic(path, true);
}

void SoundPlayer::playYinXiao(const std::string& path) {
    if (yinxiao) audio()->playEffect(path);
}

void SoundPlayer::stopMusic() { audio()->stopBackgroundMusic(false); }

void SoundPlayer::pauseBackgroundMusic() { audio()->pauseBackgroundMusic(); }

void SoundPlayer::resumeBackgroundMusic() {
    // Music switched off during a pause stays paused here, and setting the switch later resumes
    // nothing by itself.
    if (music) audio()->resumeBackgroundMusic();
}
