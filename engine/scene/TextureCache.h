#pragma once

#include <string>
#include <unordered_map>

struct SDL_Surface;

namespace engine {

class Texture;

/// Textures by file, loaded once (PNG and JPEG). The cache retains what it holds.
class TextureCache {
public:
    static TextureCache* getInstance();

    /// The texture of an asset name or full path, loading it on first use; null (logged)
    /// when the file is missing or not a picture. Owned by the cache.
    Texture* addImage(const std::string& name);
    /// Caches a texture made from `surface` (the cache takes the surface) under `key`,
    /// replacing an earlier one; null for a null surface.
    Texture* addSurface(const std::string& key, SDL_Surface* surface);
    /// The cached texture of a name, or null (never loads).
    [[nodiscard]] Texture* textureForKey(const std::string& name) const;

    void removeTexture(Texture* texture);
    void removeTextureForKey(const std::string& name);
    /// Drops the textures that nothing but the cache holds.
    void removeUnusedTextures();
    void removeAllTextures();
    [[nodiscard]] std::size_t count() const { return m_textures.size(); }

private:
    TextureCache() = default;
    [[nodiscard]] std::string keyFor(const std::string& name) const;
    std::unordered_map<std::string, Texture*> m_textures;
};

}  // namespace engine
