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
/// The pixels stay in memory so that a new renderer (a resized or recreated window, another
/// headless run) can upload them again.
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
    /// The pixels (owned by the texture).
    [[nodiscard]] SDL_Surface* getSurface() const { return m_surface; }

    /// Nearest-neighbour sampling (sharp pixels) instead of linear filtering.
    void setAliasTexParameters();
    void setAntiAliasTexParameters();
    [[nodiscard]] bool isAntiAliased() const { return m_antiAlias; }

    /// Name it was loaded under ("" for a texture made from a surface).
    [[nodiscard]] const std::string& getPath() const { return m_path; }
    void setPath(const std::string& path) { m_path = path; }

    /// The uploaded texture for `renderer`, uploading it when needed; null when the upload
    /// fails (logged once).
    SDL_Texture* getSDLTexture(Renderer& renderer);

private:
    Texture() = default;
    void dropUpload();

    SDL_Surface* m_surface = nullptr;
    SDL_Texture* m_uploaded = nullptr;
    unsigned int m_generation = 0;
    unsigned int m_failedGeneration = 0;  // no retry every frame after a failed upload
    bool m_antiAlias = true;
    int m_width = 0;
    int m_height = 0;
    std::string m_path;
};

}  // namespace engine
