/*
 * Plays one music track and overlapping sound effects through SDL_mixer. The device opens on first
 * use: public calls that need it go through ensureDevice and do nothing without it, so a machine
 * without sound still runs. Music is held as a single loaded track, and effects stay decoded in
 * m_effects, keyed by the requested path, until close frees everything.
 */
#include "engine/platform/AudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <memory>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

// The pointer lives inside a function so it exists before its first use. After destroyInstance
// empties it, the next getInstance makes a new engine.
std::unique_ptr<AudioEngine>& sharedEngine() {
    static std::unique_ptr<AudioEngine> engine;
    return engine;
}

// The full path of a sound, or "" (logged) when there is no such file.
std::string soundFile(const std::string& path) {
    FileUtils* files = FileUtils::getInstance();
    if (path.empty() || !files->isFileExist(path)) {
        log("AudioEngine: no sound file %s", path.c_str());
        return "";
    }
    return files->fullPathForFilename(path);
}

}  // namespace

AudioEngine* AudioEngine::getInstance() {
    std::unique_ptr<AudioEngine>& engine = sharedEngine();
    if (!engine) engine = std::make_unique<AudioEngine>();
    return engine.get();
}

void AudioEngine::destroyInstance() { sharedEngine().reset(); }

AudioEngine::~AudioEngine() { close(); }

bool AudioEngine::isAvailable() { return ensureDevice(nullptr); }

// Opens the device only from the Closed state. Failed is kept, so a failed opening is not tried
// again on every sound. A null operation asks quietly, without the "ignored" message.
bool AudioEngine::ensureDevice(const char* operation) {
    if (m_device == Device::Closed) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            log("AudioEngine: no audio device (%s); sound is off", SDL_GetError());
            // The buffer of 2048 sample frames at 44100 Hz lasts about 46 ms, which adds to the
            // delay before a sound is heard.
            m_device = Device::Failed;
        } else if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
            log("AudioEngine: cannot open the audio device (%s); sound is off", Mix_GetError());
            // Balances the successful SDL_InitSubSystem, because close does nothing in the Failed
            // state.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            m_device = Device::Failed;
        } else {
            // Decoders load on demand; the shipped sounds are MP3.
            if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) log("AudioEngine: no MP3 decoder (%s)", Mix_GetError());
            m_device = Device::Open;
        }
    }
    if (m_device == Device::Open) return true;
    if (operation) log("AudioEngine: no audio device, %s ignored", operation);
    return false;
}

void AudioEngine::close() {
    if (m_device != Device::Open) return;
    // Playback stops before the data it reads is freed, and the data goes before the mixer and
    // audio subsystem shut down.
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    if (m_music) Mix_FreeMusic(m_music);
    m_music = nullptr;
    m_musicPath.clear();
    for (auto& [path, chunk] : m_effects) Mix_FreeChunk(chunk);
    m_effects.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_device = Device::Closed;
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    if (!ensureDevice("play music")) return;
    const std::string file = soundFile(path);
    if (file.empty()) return;
    if (!m_music || m_musicPath != path) {
        // The new track is loaded before the old one is stopped, so a file that cannot be decoded
        // leaves the current music playing. Asking for the loaded path again skips this and starts
        // it from the beginning.
        Mix_Music* music = Mix_LoadMUS(file.c_str());
        if (!music) {
            log("AudioEngine: cannot decode %s (%s)", path.c_str(), Mix_GetError());
            return;
        }
        Mix_HaltMusic();
        if (m_music) Mix_FreeMusic(m_music);
        m_music = music;
        m_musicPath = path;
    }
    m_paused = false;
    if (Mix_PlayMusic(m_music, loop ? -1 : 0) != 0)
        log("AudioEngine: cannot play %s (%s)", path.c_str(), Mix_GetError());
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    if (!ensureDevice("stop music")) return;
    Mix_HaltMusic();
    m_paused = false;
    // Without releaseData the track stays loaded, and playing the same path again needs no new
    // load.
    if (releaseData && m_music) {
        Mix_FreeMusic(m_music);
        m_music = nullptr;
        m_musicPath.clear();
    }
}

void AudioEngine::pauseBackgroundMusic() {
    if (!ensureDevice("pause music")) return;
    // Mix_PlayingMusic also reports paused music as playing, which is why m_paused is tracked
    // separately.
    if (!Mix_PlayingMusic() || m_paused) return;
    Mix_PauseMusic();
    m_paused = true;
}

void AudioEngine::resumeBackgroundMusic() {
    if (!ensureDevice("resume music")) return;
    if (!m_paused) return;
    Mix_ResumeMusic();
    m_paused = false;
}

bool AudioEngine::isBackgroundMusicPlaying() const {
    // Checks the state directly instead of calling ensureDevice, so asking never opens the device.
    return m_device == Device::Open && m_music && !m_paused && Mix_PlayingMusic() != 0;
}

int AudioEngine::playEffect(const std::string& path) {
    if (!ensureDevice("play effect")) return -1;
    auto found = m_effects.find(path);
    // Only a successful decode is stored, so a missing or broken file is looked up again on each
    // call.
    if (found == m_effects.end()) {
        const std::string file = soundFile(path);
        if (file.empty()) return -1;
        Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
        if (!chunk) {
            log("AudioEngine: cannot decode %s (%s)", path.c_str(), Mix_GetError());
            return -1;
        }
        found = m_effects.emplace(path, chunk).first;
    }
    // -1 also when every channel is busy: an effect is dropped rather than cutting another.
    return Mix_PlayChannel(-1, found->second, 0);
}

}  // namespace engine
