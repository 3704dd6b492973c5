/*
 * Keeps one retained texture per resolved path, so names that resolve alike share one picture.
 * addImage loads on a miss, while addSurface files a ready surface and replaces what was there.
 * Removal gives back only the cache's reference: a texture held elsewhere lives on, but a later
 * addImage of its name loads a second one.
 */
#include "engine/scene/TextureCache.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/scene/Texture.h"

namespace engine {

TextureCache* TextureCache::getInstance() {
    static TextureCache cache;
    return &cache;
}

std::string TextureCache::keyFor(const std::string& name) const {
    return FileUtils::getInstance()->fullPathForFilename(name);
}

Texture* TextureCache::addImage(const std::string& name) {
    if (name.empty()) return nullptr;
    const std::string key = keyFor(name);
    if (auto it = m_textures.find(key); it != m_textures.end()) return it->second;
    Texture* texture = Texture::createWithSurface(Image::loadSurface(key));
    if (!texture) {
        log("TextureCache: cannot load %s", name.c_str());
        return nullptr;
    }
    texture->setPath(name);
    // Lets the texture free its pixels after an upload and reread them. addSurface sets no source
    // file, so its textures keep theirs.
    texture->setSourceFile(key);
    texture->retain();
    m_textures[key] = texture;
    return texture;
}

Texture* TextureCache::addSurface(const std::string& key, SDL_Surface* surface) {
    Texture* texture = Texture::createWithSurface(surface);
    if (!texture) return nullptr;
    texture->setPath(key);
    texture->retain();
    const std::string full = keyFor(key);
    // The replaced texture's reference is given back here; overwriting the slot alone would leak
    // it.
    if (auto it = m_textures.find(full); it != m_textures.end()) it->second->release();
    m_textures[full] = texture;
    return texture;
}

Texture* TextureCache::textureForKey(const std::string& name) const {
    auto it = m_textures.find(keyFor(name));
    return it == m_textures.end() ? nullptr : it->second;
}

void TextureCache::removeTexture(Texture* texture) {
    for (auto it = m_textures.begin(); it != m_textures.end(); ++it) {
        if (it->second == texture) {
            // Erased before the release, which may destroy the texture.
            m_textures.erase(it);
            texture->release();
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& name) {
    auto it = m_textures.find(keyFor(name));
    if (it == m_textures.end()) return;
    Texture* texture = it->second;
    m_textures.erase(it);
    texture->release();
}

void TextureCache::removeUnusedTextures() {
    std::vector<Texture*> unused;
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        // A count of 1 is the cache's own reference.
        if (it->second->retainCount() == 1) {
            unused.push_back(it->second);
            it = m_textures.erase(it);
        } else {
            ++it;
        }
    }
    // Released only after the walk, so a destructor cannot disturb the iteration.
    for (Texture* texture : unused) texture->release();
}

void TextureCache::removeAllTextures() {
    auto textures = std::move(m_textures);
    m_textures.clear();
    for (auto& [key, texture] : textures) texture->release();
}

}  // namespace engine
