#pragma once

#include <string>

/// The game's only door to the audio engine: two process-wide switches decide whether music
/// and sound effects play, and short names become asset paths ("sound/" + name + ".mp3" for
/// music, "sound/yinxiao/" + name + ".mp3" for effects).
///
/// Turning music off only changes the switch: a track already playing goes on, and new
/// requests neither stop it nor play anything; only stopMusic stops it.
class SoundPlayer {
public:
    SoundPlayer() = delete;

    /// Music switch; on at start, then set from the player's settings.
    static inline bool music = true;
    /// Sound-effect switch; on at start, then set from the player's settings.
    static inline bool yinxiao = true;

    /// When music is on, plays "sound/" + name + ".mp3" (see playMusic).
    static void playMusicWithSimpleName(const std::string& name);
    /// When effects are on, plays "sound/yinxiao/" + name + ".mp3" once.
    static void playYinXiaoWithSimpleName(const std::string& name);
    /// When music is on, stops the current music, frees its data and plays `path` looping.
    static void playMusic(const std::string& path);
    /// When effects are on, plays `path` once as an effect.
    static void playYinXiao(const std::string& path);
    /// Stops the music whatever the switch, keeping its data.
    static void stopMusic();
    /// Pauses the music whatever the switch (the app goes to the background).
    static void pauseBackgroundMusic();
    /// Resumes paused music, only when music is on (the app comes back).
    static void resumeBackgroundMusic();
};
