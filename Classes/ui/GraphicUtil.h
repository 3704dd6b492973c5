#pragma once

namespace engine {
class Sprite;
}

/// Picture effects drawn off screen.
class GraphicUtil {
public:
    GraphicUtil() = delete;

    /// A new sprite (autoreleased) showing `sprite` inside a halo of `color` (0xRRGGBB)
    /// `radius` points wide, so 2 x radius larger each way; it takes the source's anchor and
    /// opacity, and the source is left as it was. Null, logged, when the off-screen picture
    /// cannot be made.
    static engine::Sprite* getFilterSprite(engine::Sprite* sprite, unsigned int color, float radius);
};
