/*
 * Renders nodes into memory through a headless renderer of its own and turns the result into a
 * texture. The m_drawing flag opens in begin and closes in end, so visit and end do nothing
 * outside that pair. The texture changes only in end, so until then getTexture still returns the
 * previous result.
 */
#include "engine/scene/RenderTexture.h"

#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/platform/Image.h"
#include "engine/platform/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Texture.h"

namespace engine {

RenderTexture* RenderTexture::create(int width, int height) {
    if (width <= 0 || height <= 0 || width > Image::kMaxSide || height > Image::kMaxSide) {
        log("RenderTexture: refused a picture of %d x %d", width, height);
        return nullptr;
    }
    std::unique_ptr<Renderer> renderer = Renderer::createHeadless(width, height);
    if (!renderer) {
        log("RenderTexture: cannot make a %d x %d picture", width, height);
        return nullptr;
    }
    auto* target = new RenderTexture();
    target->m_renderer = std::move(renderer);
    target->m_size = {static_cast<float>(width), static_cast<float>(height)};
    target->autorelease();
    return target;
}

RenderTexture::~RenderTexture() { safeRelease(m_texture); }

void RenderTexture::begin(const Color4B& clear) {
    ViewportMapping mapping;
    mapping.scale = 1.0f;
    mapping.viewport = {0, 0, m_size.width, m_size.height};
    m_renderer->beginFrame(mapping, m_size, clear);
    m_drawing = true;
}

// The renderer's design-to-pixel transform stands in for a parent's transform.
void RenderTexture::visit(Node* node) {
    if (!m_drawing || !node) return;
    node->visit(*m_renderer, m_renderer->getDesignToPixel());
}

void RenderTexture::end() {
    if (!m_drawing) return;
    m_drawing = false;
    m_renderer->endFrame();
    // The pixels are read after endFrame, once the frame is complete.
    assignRetained(m_texture, Texture::createWithSurface(m_renderer->readPixels()));
}

}  // namespace engine
