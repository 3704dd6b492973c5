#pragma once

#include <string>

struct SDL_Surface;

namespace engine {

/// Loading and saving pictures (PNG and JPEG through SDL2_image).
class Image {
public:
    /// Loads an asset name or full path into a new 32-bit ARGB surface with straight alpha;
    /// null (and a log line) when it cannot be read or decoded. The caller frees it.
    static SDL_Surface* loadSurface(const std::string& name);
    /// A new, cleared 32-bit ARGB surface of the given size; null when the size is not
    /// positive or too large (either side over kMaxSide).
    static SDL_Surface* createSurface(int width, int height);
    /// Writes `surface` as a PNG file at a full path; false (and a log line) on failure.
    static bool savePNG(SDL_Surface* surface, const std::string& fullPath);

    /// Largest side accepted for a picture or a surface.
    static constexpr int kMaxSide = 8192;
};

}  // namespace engine
