/*
 * Shows one rectangle of a texture as a single quad. The file, texture and frame initialisers all
 * end in setTextureRect, which stores the rectangle and content size and calls updateQuad. That
 * method caches the picture's place in the content box (m_local) and its texture coordinates
 * (m_tex), and draw uses both as they are. Setters that change the texture, rectangle or flips
 * must therefore refresh the quad.
 */
#include "engine/scene/Sprite.h"

#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/Texture.h"
#include "engine/scene/TextureCache.h"

namespace engine {
namespace {

// The base setup runs before the chosen initialiser, and a failure deletes the sprite before it is
// handed to autorelease.
template <class Init>
Sprite* make(Init init) {
    auto* sprite = new Sprite();
    sprite->init();
    if (!init(sprite)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

}  // namespace

Sprite* Sprite::create() {
    return make([](Sprite*) { return true; });
}

Sprite* Sprite::create(const std::string& file) {
    return make([&](Sprite* s) { return s->initWithFile(file); });
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    return make([&](Sprite* s) { return s->initWithFile(file, rect); });
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    return make([&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    return make([&](Sprite* s) { return s->initWithTexture(texture, rect); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return make([&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return make([&](Sprite* s) { return s->initWithSpriteFrameName(name); });
}

Sprite::~Sprite() { safeRelease(m_texture); }

bool Sprite::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    Texture* texture = TextureCache::getInstance()->addImage(file);
    return texture && initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& file, const Rect& rect) {
    Texture* texture = TextureCache::getInstance()->addImage(file);
    return texture && initWithTexture(texture, rect);
}

bool Sprite::initWithTexture(Texture* texture) {
    if (!texture) return false;
    const Size size = texture->getContentSize();
    return initWithTexture(texture, {0, 0, size.width, size.height});
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect, bool rotated) {
    if (!texture) return false;
    setTexture(texture);
    // Clears the trim offset of an earlier frame before setTextureRect, whose updateQuad reads it.
    m_offset = {};
    setTextureRect(rect, rotated, {rect.width, rect.height});
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !frame->getTexture()) return false;
    setDisplayFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    return initWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

// Keeps the current rectangle, which is in texture pixels; only the coordinates are recomputed for
// the new texture's size.
void Sprite::setTexture(Texture* texture) {
    assignRetained(m_texture, texture);
    updateQuad();
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, {rect.width, rect.height}); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    m_rect = rect;
    m_rotated = rotated;
    m_hasRect = true;
    // The size must be set before updateQuad, which centres the picture in it.
    setContentSize(untrimmedSize);
    updateQuad();
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) return;
    // Assigns the texture directly instead of through setTexture, so the quad is computed once,
    // when the texture, offset and rectangle all belong to the new frame.
    assignRetained(m_texture, frame->getTexture());
    m_offset = frame->getOffset();
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

// Compares texture and rectangle rather than frame identity, so two frames over the same area both
// count as displayed.
bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    return frame && frame->getTexture() == m_texture && frame->getRect() == m_rect;
}

void Sprite::setFlipX(bool flip) {
    m_flipX = flip;
    updateQuad();
}

void Sprite::setFlipY(bool flip) {
    m_flipY = flip;
    updateQuad();
}

// Centres the trimmed picture in the content box, then shifts it by the offset. With a box 100
// wide, a picture 60 wide and offset 10, x is 20 + 10 = 30; flipped, it is 100 - 30 - 60 = 10, so
// the trimmed margins swap sides along with the image.
void Sprite::updateQuad() {
    const Size& box = getContentSize();
    float x = (box.width - m_rect.width) / 2 + m_offset.x;
    float y = (box.height - m_rect.height) / 2 + m_offset.y;
    if (m_flipX) x = box.width - x - m_rect.width;
    if (m_flipY) y = box.height - y - m_rect.height;
    m_local = {x, y, m_rect.width, m_rect.height};
    if (!m_texture) return;
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    // Swapped fractions make the corners sample the opposite edges, which mirrors the image
    // without moving the quad.
    if (m_flipX) std::swap(u0, u1);
    if (m_flipY) std::swap(v0, v1);
    m_tex = frameTexCoords(*m_texture, m_rect, m_rotated, u0, v0, u1, v1);
}

// Needs a rectangle, not a texture: a sprite given only a rectangle still passes a quad to the
// renderer, with a null texture.
void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToPixel) {
    const std::uint8_t opacity = getDisplayedOpacity();
    if (opacity == 0 || !m_hasRect || m_local.width <= 0 || m_local.height <= 0) return;
    Vertex quad[4];
    fillQuad(quad, nodeToPixel, m_local, drawColor(getDisplayedColor(), opacity), m_tex);
    renderer.drawQuad(m_texture, quad);
}

}  // namespace engine
