#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/Quad.h"

namespace engine {

class SpriteFrame;
class Texture;

/// A picture: a texture rectangle (or a sprite frame) drawn at the node's content size, tinted
/// by its colour and faded by its opacity, optionally mirrored. Without a texture but with a
/// rectangle it is a plain rectangle of its colour. Anchored at its centre.
///
/// The init forms re-initialise a sprite in place (same node, new picture); on failure they
/// return false and leave the sprite as it was.
class Sprite : public Node {
public:
    /// A sprite with no picture (content size 0 until given one).
    static Sprite* create();
    /// The whole picture of a file (asset name or full path); null when it cannot be loaded.
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);
    /// Null for a null frame.
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    /// Null (logged by the cache) when no frame of that name is loaded.
    static Sprite* createWithSpriteFrameName(const std::string& name);
    ~Sprite() override;

    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithFile(const std::string& file, const Rect& rect);
    bool initWithTexture(Texture* texture);
    bool initWithTexture(Texture* texture, const Rect& rect, bool rotated = false);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithSpriteFrameName(const std::string& name);

    [[nodiscard]] Texture* getTexture() const { return m_texture; }
    /// Replaces the texture, keeping the rectangle.
    void setTexture(Texture* texture);
    /// Shows `rect` of the texture (texture pixels) at its own size; without a texture the
    /// sprite becomes a plain rectangle of that size.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    [[nodiscard]] const Rect& getTextureRect() const { return m_rect; }
    [[nodiscard]] bool isTextureRectRotated() const { return m_rotated; }
    /// Where the picture (trimmed, mirrored as flipped) lies in the content box.
    [[nodiscard]] const Rect& getPictureRect() const { return m_local; }

    /// Shows a frame (texture, rectangle, trim offset; content size = its untrimmed size).
    void setDisplayFrame(SpriteFrame* frame);
    /// True when the sprite shows exactly this frame's texture and rectangle.
    [[nodiscard]] bool isFrameDisplayed(const SpriteFrame* frame) const;

    void setFlipX(bool flip);
    void setFlipY(bool flip);
    [[nodiscard]] bool isFlipX() const { return m_flipX; }
    [[nodiscard]] bool isFlipY() const { return m_flipY; }

    void draw(Renderer& renderer, const AffineTransform& nodeToPixel) override;

private:
    void updateQuad();
    Texture* m_texture = nullptr;
    Rect m_rect;
    bool m_rotated = false;
    Point m_offset;
    bool m_hasRect = false;
    bool m_flipX = false;
    bool m_flipY = false;
    Rect m_local;  // where the (trimmed) picture sits in the content box
    QuadTexCoords m_tex;
};

}  // namespace engine
