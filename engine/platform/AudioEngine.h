#pragma once

#include <string>
#include <unordered_map>

struct _Mix_Music;
struct Mix_Chunk;

namespace engine {

/// Background music and sound effects over SDL2_mixer. Main thread only.
///
/// The audio device is opened on first use. When it cannot be opened every call is a logged
/// no-op. Sound files are asset names (or full paths); a file that is missing or cannot be
/// decoded is logged and skipped, leaving the current music as it was.
class AudioEngine {
public:
    static AudioEngine* getInstance();
    /// Stops everything, frees every sound and closes the device; the next getInstance()
    /// starts afresh (shutdown, tests).
    static void destroyInstance();

    AudioEngine() = default;
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    /// Plays `path` as the background music, replacing the current track (whose data is freed
    /// unless it is the same file); loops for ever when `loop`, else plays once.
    void playBackgroundMusic(const std::string& path, bool loop = true);
    /// Stops the music; keeps its data for a later play of the same file unless `releaseData`.
    void stopBackgroundMusic(bool releaseData = false);
    /// Pauses the music where it is; nothing when none plays.
    void pauseBackgroundMusic();
    /// Continues paused music; nothing when it is not paused.
    void resumeBackgroundMusic();
    /// True while music plays (started, not finished, stopped or paused).
    [[nodiscard]] bool isBackgroundMusicPlaying() const;
    /// The file whose music data is loaded, or "" when none is.
    [[nodiscard]] const std::string& getBackgroundMusicPath() const { return m_musicPath; }

    /// Plays `path` once as an effect (its data is kept for the next play); returns the mixer
    /// channel, or -1 when nothing plays.
    int playEffect(const std::string& path);

    /// Opens the device when not yet tried; true when sound can be played.
    bool isAvailable();

private:
    enum class Device { Closed, Open, Failed };

    bool ensureDevice(const char* operation);
    void close();

    Device m_device = Device::Closed;
    _Mix_Music* m_music = nullptr;
    std::string m_musicPath;
    bool m_paused = false;
    std::unordered_map<std::string, Mix_Chunk*> m_effects;
};

}  // namespace engine
