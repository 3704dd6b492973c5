#include "engine/scene/RenderTexture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/platform/Image.h"
#include "engine/platform/Renderer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"

namespace engine {

namespace {
std::uint8_t channel(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

RenderTexture* RenderTexture::create(int width, int height) {
    auto* rt = new RenderTexture();
    if (!rt->initWithSize(width, height)) {
        delete rt;
        return nullptr;
    }
    rt->autorelease();
    return rt;
}

bool RenderTexture::initWithSize(int width, int height) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        log("RenderTexture: size %d x %d is out of range", width, height);
        return false;
    }
    Renderer* renderer = Director::getInstance()->getRenderer();
    if (!renderer) {
        log("RenderTexture: no renderer to draw with");
        return false;
    }
    m_width = width;
    m_height = height;
    if (!targetFor(*renderer)) return false;
    m_texture = Texture::createWithSurface(Image::createSurface(width, height));
    if (!m_texture) return false;
    m_texture->retain();
    m_sprite = Sprite::createWithTexture(m_texture);
    if (!m_sprite) return false;
    m_sprite->retain();
    m_sprite->setFlipY(true);  // the rows are stored bottom-up
    m_sprite->setAnchorPoint({0, 0});
    m_sprite->setPosition(0, 0);
    init();
    addChild(m_sprite);
    setContentSize({static_cast<float>(width), static_cast<float>(height)});
    return true;
}

RenderTexture::~RenderTexture() {
    if (m_drawing) end();
    dropTarget();
    safeRelease(m_sprite);
    safeRelease(m_texture);
}

SDL_Texture* RenderTexture::targetFor(Renderer& renderer) {
    if (m_target && m_targetGeneration == renderer.getGeneration()) return m_target;
    dropTarget();
    m_target = SDL_CreateTexture(renderer.getSDLRenderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, m_width,
                                 m_height);
    if (!m_target) {
        log("RenderTexture: cannot create a %d x %d target: %s", m_width, m_height, SDL_GetError());
        return nullptr;
    }
    m_targetGeneration = renderer.getGeneration();
    return m_target;
}

void RenderTexture::dropTarget() {
    // A renderer that is gone took its textures with it.
    if (m_target && Renderer::isLive(m_targetGeneration)) SDL_DestroyTexture(m_target);
    m_target = nullptr;
    m_targetGeneration = 0;
}

bool RenderTexture::begin() { return beginWithClear(0, 0, 0, 0); }

bool RenderTexture::beginWithClear(float r, float g, float b, float a) {
    if (m_drawing) {
        log("RenderTexture: begin while drawing");
        return false;
    }
    Renderer* renderer = Director::getInstance()->getRenderer();
    SDL_Texture* target = renderer ? targetFor(*renderer) : nullptr;
    if (!target) {
        log("RenderTexture: nothing to draw with");
        return false;
    }
    if (!renderer->beginTarget(target, m_width, m_height, {channel(r), channel(g), channel(b), channel(a)}))
        return false;
    m_drawingWith = renderer;
    m_drawing = true;
    return true;
}

void RenderTexture::drawNode(Node* node) {
    if (!m_drawing || !node) return;
    node->visit(*m_drawingWith, m_drawingWith->getDesignToPixel());
}

void RenderTexture::end() {
    if (!m_drawing) return;
    m_drawing = false;
    m_drawingWith->endTarget(m_texture->getSurface());
    m_drawingWith = nullptr;
    m_texture->pixelsChanged();
}

}  // namespace engine
