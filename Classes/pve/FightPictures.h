#pragma once

#include <string>

namespace engine {
class SpriteFrame;
}

/// The fighters' pictures as sprite frames registered under their file paths. Several
/// figures may show one picture: the frame leaves the cache only when the last of them lets
/// it go, so one figure's death never blanks another's picture.
class FightPictures {
public:
    FightPictures() = delete;
    /// The frame of the rectangle (0, 0, width, height) of the file, registered under `path`
    /// and counted once more; null (logged) when the file cannot be read.
    static engine::SpriteFrame* acquire(const std::string& path, float width, float height);
    /// Counts one user less; the last one removes the frame from the cache.
    static void release(const std::string& path);
    /// Users of `path` (tests).
    [[nodiscard]] static int users(const std::string& path);
};
