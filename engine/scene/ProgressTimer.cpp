/*
 * Draws the part of a retained sprite that a percentage uncovers, and animates that percentage.
 * The setters only clamp and store, so each draw works out the visible rectangle afresh:
 * getShownRect gives the share of the content box, draw intersects it with the sprite's picture,
 * and texture coordinates are cut to match. ProgressFromTo drives the same value through
 * setPercentage, so its values are clamped too.
 */
#include "engine/scene/ProgressTimer.h"

#include <algorithm>
#include <utility>

#include "engine/scene/Quad.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Texture.h"

namespace engine {

namespace {
Point clamp01(const Point& p) { return {std::clamp(p.x, 0.0f, 1.0f), std::clamp(p.y, 0.0f, 1.0f)}; }

// Scales one 0..255 channel by another, rounding down: 255 leaves the other unchanged, 128 by 128
// gives 64.
std::uint8_t mul(std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>(a * b / 255); }
}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    if (!sprite) return nullptr;
    auto* timer = new ProgressTimer();
    timer->init();
    timer->setAnchorPoint({0.5f, 0.5f});
    timer->setSprite(sprite);
    timer->autorelease();
    return timer;
}

ProgressTimer::~ProgressTimer() { safeRelease(m_sprite); }

// The content size is taken from the sprite at this call; a null sprite makes it zero and draw
// then does nothing.
void ProgressTimer::setSprite(Sprite* sprite) {
    assignRetained(m_sprite, sprite);
    setContentSize(m_sprite ? m_sprite->getContentSize() : Size{});
}

void ProgressTimer::setPercentage(float percentage) { m_percentage = std::clamp(percentage, 0.0f, 100.0f); }

void ProgressTimer::setMidpoint(const Point& midpoint) { m_midpoint = clamp01(midpoint); }

void ProgressTimer::setBarChangeRate(const Point& rate) { m_rate = clamp01(rate); }

// With midpoint x 0.5, rate x 1 and 25 percent, ex is 0.25 and x0 is 0.5 * 0.75 = 0.375, so the
// middle quarter shows. A rate of 0 makes the extent 1 and the start 0 at every percentage.
Rect ProgressTimer::getShownRect() const {
    const Size& box = getContentSize();
    const float alpha = m_percentage / 100.0f;
    // The share of each axis shown, grown from the midpoint.
    const float ex = 1.0f - m_rate.x + m_rate.x * alpha;
    const float ey = 1.0f - m_rate.y + m_rate.y * alpha;
    const float x0 = m_midpoint.x * (1.0f - ex);
    const float y0 = m_midpoint.y * (1.0f - ey);
    return {x0 * box.width, y0 * box.height, ex * box.width, ey * box.height};
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& nodeToPixel) {
    if (!m_sprite) return;
    const std::uint8_t opacity = mul(getDisplayedOpacity(), m_sprite->getOpacity());
    if (opacity == 0) return;
    // The picture may be trimmed: only where it lies in the content box is there anything.
    const Rect picture = m_sprite->getPictureRect();
    const Rect shown = getShownRect();
    const float x0 = std::max(shown.getMinX(), picture.getMinX()), x1 = std::min(shown.getMaxX(), picture.getMaxX());
    const float y0 = std::max(shown.getMinY(), picture.getMinY()), y1 = std::min(shown.getMaxY(), picture.getMaxY());
    // An empty overlap draws nothing, and the picture size must be positive because it divides
    // below.
    if (x1 <= x0 || y1 <= y0 || picture.width <= 0 || picture.height <= 0) return;

    QuadTexCoords tex;
    Texture* texture = m_sprite->getTexture();
    if (texture) {
        float u0 = (x0 - picture.x) / picture.width, u1 = (x1 - picture.x) / picture.width;
        // Picture fractions run downward.
        float v0 = 1.0f - (y1 - picture.y) / picture.height, v1 = 1.0f - (y0 - picture.y) / picture.height;
        // Flipping mirrors the fractions, not the rectangle: a left quarter of 0..0.25 becomes
        // 1..0.75, so the fill still grows the same way on screen.
        if (m_sprite->isFlipX()) {
            u0 = 1.0f - u0;
            u1 = 1.0f - u1;
        }
        if (m_sprite->isFlipY()) {
            v0 = 1.0f - v0;
            v1 = 1.0f - v1;
        }
        tex = frameTexCoords(*texture, m_sprite->getTextureRect(), m_sprite->isTextureRectRotated(), u0, v0, u1, v1);
    }
    const Color3B& own = getDisplayedColor();
    const Color3B& tint = m_sprite->getColor();
    const Color4B color{mul(own.r, tint.r), mul(own.g, tint.g), mul(own.b, tint.b), opacity};
    Vertex quad[4];
    fillQuad(quad, nodeToPixel, {x0, y0, x1 - x0, y1 - y0}, color, tex);
    renderer.drawQuad(texture, quad);
}

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
    auto* action = new ProgressFromTo(duration, fromPercentage, toPercentage);
    action->autorelease();
    return action;
}

void ProgressFromTo::update(float t) {
    auto* timer = as<ProgressTimer>(getTarget());
    if (!timer) return;
    // The end value is assigned directly so that rounding cannot leave the bar just short of it.
    // From 20 to 80, t = 0.5 gives 50.
    timer->setPercentage(t >= 1.0f ? m_to : m_from + (m_to - m_from) * t);
}

}  // namespace engine
