/*
 * Cuts a picture into up to nine slices and draws each as its own quad. The slices are cached:
 * setPicture, setPreferredSize and setCapInsets each store their input and then call rebuild,
 * which recomputes every rectangle and texture coordinate from the texture, insets and content
 * size. Draw only replays that cache with the current transform, colour and opacity, so any new
 * state that affects the layout must also trigger a rebuild.
 */
#include "engine/scene/Scale9Sprite.h"

#include <algorithm>

#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/Texture.h"
#include "engine/scene/TextureCache.h"

namespace engine {
namespace {

// Shared by the factories: a failed init deletes the sprite before autorelease, so no pool is left
// holding a dead pointer.
template <class Init>
Scale9Sprite* make(Init init) {
    auto* sprite = new Scale9Sprite();
    sprite->init();
    if (!init(sprite)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

}  // namespace

Scale9Sprite* Scale9Sprite::create() {
    return make([](Scale9Sprite*) { return true; });
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& capInsets) {
    return make([&](Scale9Sprite* s) { return s->initWithFile(file, capInsets); });
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect, const Rect& capInsets) {
    return make([&](Scale9Sprite* s) {
        return s->setPicture(TextureCache::getInstance()->addImage(file), rect, false, capInsets);
    });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    return make([&](Scale9Sprite* s) { return s->initWithSpriteFrame(frame, capInsets); });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    return make([&](Scale9Sprite* s) { return s->initWithSpriteFrameName(name, capInsets); });
}

Scale9Sprite::~Scale9Sprite() { safeRelease(m_texture); }

bool Scale9Sprite::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Scale9Sprite::initWithFile(const std::string& file, const Rect& capInsets) {
    Texture* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) return false;
    const Size size = texture->getContentSize();
    return setPicture(texture, {0, 0, size.width, size.height}, false, capInsets);
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame) return false;
    return setPicture(frame->getTexture(), frame->getRect(), frame->isRotated(), capInsets);
}

bool Scale9Sprite::initWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    return initWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name), capInsets);
}

// The checks come before any change, so a refused picture leaves the current one intact. They also
// keep rebuild from dividing by a zero width or height. The insets passed here replace those set
// earlier.
bool Scale9Sprite::setPicture(Texture* texture, const Rect& rect, bool rotated, const Rect& capInsets) {
    if (!texture || rect.width <= 0 || rect.height <= 0) return false;
    assignRetained(m_texture, texture);
    m_rect = rect;
    m_rotated = rotated;
    m_capInsets = capInsets;
    m_originalSize = {rect.width, rect.height};
    // Calls the base version because the override would mark the size as preferred, and later
    // pictures would then no longer set it.
    if (!m_preferredSet) Node::setContentSize(m_originalSize);
    rebuild();
    return true;
}

void Scale9Sprite::setPreferredSize(const Size& size) {
    m_preferredSet = true;
    Node::setContentSize({std::max(0.0f, size.width), std::max(0.0f, size.height)});
    rebuild();
}

void Scale9Sprite::setContentSize(const Size& size) { setPreferredSize(size); }

void Scale9Sprite::setCapInsets(const Rect& capInsets) {
    m_capInsets = capInsets;
    rebuild();
}

// Needs the content size to be set first, as it reads it back. Without a texture the slice count
// stays 0 and draw does nothing.
void Scale9Sprite::rebuild() {
    m_sliceCount = 0;
    if (!m_texture) return;
    const float fw = m_rect.width, fh = m_rect.height;
    float left = fw / 3, top = fh / 3, cw = fw / 3, ch = fh / 3;
    if (m_capInsets.width > 0 && m_capInsets.height > 0) {
        // Insets are cut to the picture, the origin first so that the remaining width cannot be
        // negative: on a picture 30 wide, x 10 and width 50 give a centre of 20 and a right column
        // of 0.
        left = std::clamp(m_capInsets.x, 0.0f, fw);
        top = std::clamp(m_capInsets.y, 0.0f, fh);
        cw = std::clamp(m_capInsets.width, 0.0f, fw - left);
        ch = std::clamp(m_capInsets.height, 0.0f, fh - top);
    }
    const float right = fw - left - cw, bottom = fh - top - ch;
    const Size& size = getContentSize();
    // Corners shrink in proportion when the size cannot hold them.
    float dl = left, dr = right, dt = top, db = bottom;
    // Corners of 10 and 10 in a width of 15 scale by 0.75 to 7.5 each, which leaves the middle
    // column no width.
    if (dl + dr > size.width && dl + dr > 0) {
        const float k = size.width / (dl + dr);
        dl *= k;
        dr *= k;
    }
    if (dt + db > size.height && dt + db > 0) {
        const float k = size.height / (dt + db);
        dt *= k;
        db *= k;
    }
    const float srcX[4] = {0, left, left + cw, fw};
    const float srcY[4] = {0, top, top + ch, fh};  // from the top
    // A picture 30 wide cut in thirds and stretched to 100 has its edges at 0, 10, 90 and 100: the
    // outer columns keep 10 and the middle takes 80.
    const float dstX[4] = {0, dl, size.width - dr, size.width};
    const float dstY[4] = {size.height, size.height - dt, db, 0};  // y up: top edge first
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const float w = dstX[col + 1] - dstX[col], h = dstY[row] - dstY[row + 1];
            // Slices empty on either side are left out, so the arrays are packed and m_sliceCount,
            // not 9, bounds the drawing.
            if (w <= 0 || h <= 0 || srcX[col + 1] <= srcX[col] || srcY[row + 1] <= srcY[row]) continue;
            m_sliceRects[m_sliceCount] = {dstX[col], dstY[row + 1], w, h};
            m_sliceTex[m_sliceCount] = frameTexCoords(*m_texture, m_rect, m_rotated, srcX[col] / fw, srcY[row] / fh,
                                                      srcX[col + 1] / fw, srcY[row + 1] / fh);
            ++m_sliceCount;
        }
    }
}

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& nodeToPixel) {
    const std::uint8_t opacity = getDisplayedOpacity();
    if (opacity == 0 || m_sliceCount == 0) return;
    const Color4B color = drawColor(getDisplayedColor(), opacity);
    Vertex quad[4];
    for (int i = 0; i < m_sliceCount; ++i) {
        fillQuad(quad, nodeToPixel, m_sliceRects[i], color, m_sliceTex[i]);
        renderer.drawQuad(m_texture, quad);
    }
}

}  // namespace engine
