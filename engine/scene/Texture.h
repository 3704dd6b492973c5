#pragma once

#include <string>

#include "engine/base/Object.h"
#include "engine/scene/Geometry.h"

struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Renderer;

/// A picture in memory (32-bit ARGB, straight alpha), uploaded to the renderer on first use.
///
/// A picture read from a file lets its pixels go once uploaded and reads the file again when
/// they are asked for (a new renderer, a pixel read): sheets are large and a copy stays with the
/// renderer. A picture made from pixels keeps them.
class Texture : public Object {
public:
    /// A texture that takes ownership of `surface` (converted to ARGB when needed);
    /// autoreleased; null for a null surface.
    static Texture* createWithSurface(SDL_Surface* surface);
    ~Texture() override;

    [[nodiscard]] int getPixelsWide() const { return m_width; }
    [[nodiscard]] int getPixelsHigh() const { return m_height; }
    /// Size in points (one point per pixel).
    [[nodiscard]] Size getContentSize() const { return {static_cast<float>(m_width), static_cast<float>(m_height)}; }
    /// The pixels (owned by the texture), read from its file again when they were let go;
    /// null when that fails (logged).
    [[nodiscard]] SDL_Surface* getSurface() const;

    /// Nearest-neighbour sampling (sharp pixels) instead of linear filtering.
    void setAliasTexParameters();
    void setAntiAliasTexParameters();
    [[nodiscard]] bool isAntiAliased() const { return m_antiAlias; }

    /// Name it was loaded under ("" for a texture made from a surface).
    [[nodiscard]] const std::string& getPath() const { return m_path; }
    void setPath(const std::string& path) { m_path = path; }
    /// The file the pixels can be read from again; with one, they are let go after an upload.
    void setSourceFile(const std::string& fullPath) { m_sourceFile = fullPath; }
    /// Whether the pixels are in memory now.
    [[nodiscard]] bool holdsPixels() const { return m_surface != nullptr; }
    /// Whether a renderer holds an upload of it now.
    [[nodiscard]] bool isUploaded() const { return m_uploaded != nullptr; }
    /// A picture read from a file lets its pixels and its upload go; the next draw or pixel
    /// read reads the file again. False (nothing let go) for a picture made from pixels.
    bool releaseMemory();

    /// The uploaded texture for `renderer`, uploading it when needed; null when the upload
    /// fails (logged once).
    SDL_Texture* getSDLTexture(Renderer& renderer);

private:
    Texture() = default;
    void dropUpload();

    mutable SDL_Surface* m_surface = nullptr;
    SDL_Texture* m_uploaded = nullptr;
    unsigned int m_generation = 0;
    unsigned int m_failedGeneration = 0;  // no retry every frame after a failed upload
    bool m_antiAlias = true;
    int m_width = 0;
    int m_height = 0;
    std::string m_path;
    std::string m_sourceFile;
};

}  // namespace engine
