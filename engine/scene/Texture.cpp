/*
 * Holds a picture as ARGB pixels and as an upload tied to one renderer generation. getSDLTexture
 * reuses the upload while the generation matches; otherwise it drops it, gets the pixels through
 * getSurface and uploads again. With a source file the pixels are freed after the upload and
 * reread on demand; without one they stay, as nothing could bring them back.
 */
#include "engine/scene/Texture.h"

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/platform/Image.h"
#include "engine/platform/Renderer.h"

namespace engine {

Texture* Texture::createWithSurface(SDL_Surface* surface) {
    if (!surface) return nullptr;
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        // Freed whether or not the conversion worked, since ownership passed to this method on
        // entry.
        SDL_FreeSurface(surface);
        if (!converted) {
            log("Texture: cannot convert a surface: %s", SDL_GetError());
            return nullptr;
        }
        surface = converted;
    }
    auto* texture = new Texture();
    texture->m_surface = surface;
    texture->m_width = surface->w;
    texture->m_height = surface->h;
    texture->autorelease();
    return texture;
}

Texture::~Texture() {
    dropUpload();
    if (m_surface) SDL_FreeSurface(m_surface);
}

void Texture::dropUpload() {
    // A renderer that is gone took its textures with it.
    if (m_uploaded && Renderer::isLive(m_generation)) SDL_DestroyTexture(m_uploaded);
    m_uploaded = nullptr;
    m_generation = 0;
}

bool Texture::releaseMemory() {
    if (m_sourceFile.empty()) return false;
    dropUpload();
    // Forgets an earlier failure, so the next draw tries again even on the same renderer.
    m_failedGeneration = 0;
    if (m_surface) SDL_FreeSurface(m_surface);
    m_surface = nullptr;
    return true;
}

void Texture::setAliasTexParameters() {
    m_antiAlias = false;
    if (m_uploaded && Renderer::isLive(m_generation)) SDL_SetTextureScaleMode(m_uploaded, SDL_ScaleModeNearest);
}

void Texture::setAntiAliasTexParameters() {
    m_antiAlias = true;
    if (m_uploaded && Renderer::isLive(m_generation)) SDL_SetTextureScaleMode(m_uploaded, SDL_ScaleModeLinear);
}

SDL_Surface* Texture::getSurface() const {
    if (m_surface || m_sourceFile.empty()) return m_surface;
    SDL_Surface* pixels = Image::loadSurface(m_sourceFile);
    if (!pixels) return nullptr;
    // Sprite frames hold rectangles checked against the old size, so a file with other dimensions
    // is refused rather than shown through them.
    if (pixels->w != m_width || pixels->h != m_height) {
        log("Texture: %s changed size on disk (%dx%d, was %dx%d)", m_path.c_str(), pixels->w, pixels->h, m_width,
            m_height);
        SDL_FreeSurface(pixels);
        return nullptr;
    }
    m_surface = pixels;
    return m_surface;
}

SDL_Texture* Texture::getSDLTexture(Renderer& renderer) {
    if (m_uploaded && m_generation == renderer.getGeneration()) return m_uploaded;
    // A failure is remembered per generation: a new renderer gets a fresh try.
    if (m_failedGeneration == renderer.getGeneration()) return nullptr;
    dropUpload();
    SDL_Surface* pixels = getSurface();
    if (!pixels) {
        m_failedGeneration = renderer.getGeneration();
        return nullptr;
    }
    m_uploaded = SDL_CreateTextureFromSurface(renderer.getSDLRenderer(), pixels);
    if (!m_uploaded) {
        log("Texture: cannot upload %s (%dx%d): %s", m_path.c_str(), m_width, m_height, SDL_GetError());
        m_failedGeneration = renderer.getGeneration();
        return nullptr;
    }
    if (!m_sourceFile.empty()) {
        // For a picture read from a file, a pointer obtained earlier from getSurface is invalid
        // from here on.
        SDL_FreeSurface(m_surface);
        m_surface = nullptr;
    }
    m_generation = renderer.getGeneration();
    SDL_SetTextureBlendMode(m_uploaded, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(m_uploaded, m_antiAlias ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return m_uploaded;
}

}  // namespace engine
