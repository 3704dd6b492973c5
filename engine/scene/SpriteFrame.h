#pragma once

#include <string>

#include "engine/base/Object.h"
#include "engine/scene/Geometry.h"

namespace engine {

class Texture;

/// A picture inside a texture: the rectangle it occupies (texture pixels, origin top-left,
/// the picture's own width and height), whether it is stored turned 90 degrees clockwise,
/// and, for pictures trimmed of transparent borders, its untrimmed size and the offset of the
/// trimmed part's centre from the untrimmed centre (y up). Its size is the untrimmed size.
class SpriteFrame : public Object {
public:
    /// The whole `rect` of a texture file as a frame; null when the file cannot be loaded.
    static SpriteFrame* create(const std::string& textureFile, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture* texture, const Rect& rect, bool rotated, const Point& offset,
                                          const Size& originalSize);
    ~SpriteFrame() override;

    [[nodiscard]] Texture* getTexture() const { return m_texture; }
    [[nodiscard]] const Rect& getRect() const { return m_rect; }
    [[nodiscard]] bool isRotated() const { return m_rotated; }
    [[nodiscard]] const Point& getOffset() const { return m_offset; }
    /// The untrimmed size: the size of a sprite showing this frame.
    [[nodiscard]] const Size& getOriginalSize() const { return m_originalSize; }

private:
    SpriteFrame() = default;
    Texture* m_texture = nullptr;
    Rect m_rect;
    bool m_rotated = false;
    Point m_offset;
    Size m_originalSize;
};

}  // namespace engine
