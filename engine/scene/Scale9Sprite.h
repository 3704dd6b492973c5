#pragma once

#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/Quad.h"

namespace engine {

class SpriteFrame;
class Texture;

/// A picture stretched to any size in nine slices: corners keep their size, edges stretch
/// along one axis, the centre along both. The cap insets are the centre slice (picture
/// pixels, origin top-left); empty insets mean the centre third in each direction. When the
/// size is smaller than the corners, the corners shrink to fit. Anchored at its centre.
///
/// The content size is the preferred size (the picture's size until one is set). The init
/// forms re-initialise in place and keep a preferred size that was set.
class Scale9Sprite : public Node {
public:
    static Scale9Sprite* create();
    /// The whole picture of a file; null when it cannot be loaded.
    static Scale9Sprite* create(const std::string& file, const Rect& capInsets = {});
    /// Part `rect` of a file.
    static Scale9Sprite* create(const std::string& file, const Rect& rect, const Rect& capInsets);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = {});
    /// Null (logged by the cache) when no frame of that name is loaded.
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets = {});
    ~Scale9Sprite() override;

    bool init() override;
    bool initWithFile(const std::string& file, const Rect& capInsets = {});
    bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = {});
    bool initWithSpriteFrameName(const std::string& name, const Rect& capInsets = {});

    void setPreferredSize(const Size& size);
    [[nodiscard]] const Size& getPreferredSize() const { return getContentSize(); }
    /// Same as setPreferredSize.
    void setContentSize(const Size& size) override;
    void setCapInsets(const Rect& capInsets);
    [[nodiscard]] const Rect& getCapInsets() const { return m_capInsets; }
    /// Size of the picture itself.
    [[nodiscard]] const Size& getOriginalSize() const { return m_originalSize; }
    [[nodiscard]] Texture* getTexture() const { return m_texture; }

    void draw(Renderer& renderer, const AffineTransform& nodeToPixel) override;

private:
    bool setPicture(Texture* texture, const Rect& rect, bool rotated, const Rect& capInsets);
    void rebuild();

    Texture* m_texture = nullptr;
    Rect m_rect;
    bool m_rotated = false;
    Rect m_capInsets;
    Size m_originalSize;
    bool m_preferredSet = false;
    int m_sliceCount = 0;
    Rect m_sliceRects[9];
    QuadTexCoords m_sliceTex[9];
};

}  // namespace engine
