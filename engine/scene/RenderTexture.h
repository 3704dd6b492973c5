#pragma once

#include <memory>

#include "engine/base/Object.h"
#include "engine/scene/Geometry.h"

namespace engine {

class Node;
class Renderer;
class Texture;

/// An off-screen picture that nodes are drawn into, then shown as a texture (glows, copies of
/// a part of the screen). Drawn with the software renderer into memory, whatever renders the
/// screen. Its space: points from its bottom-left corner, y up, one point a pixel.
///
///   begin(); visit(a); visit(b); end();   then getTexture()
///
/// A node visited is drawn with its own transform to its parent taken as this picture's
/// space, whether or not it is attached anywhere.
class RenderTexture : public Object {
public:
    /// A transparent picture of `width` x `height` pixels; null (logged) when the size is not
    /// positive, larger than Image::kMaxSide, or the renderer cannot be made.
    static RenderTexture* create(int width, int height);
    ~RenderTexture() override;

    /// Starts drawing on a picture cleared to `clear` (transparent by default).
    void begin(const Color4B& clear = {0, 0, 0, 0});
    /// Draws `node` and its subtree (between begin and end; ignored otherwise).
    void visit(Node* node);
    /// Finishes drawing: the texture now holds what was drawn.
    void end();

    /// What the last end() produced (a new texture each time), or null before it.
    [[nodiscard]] Texture* getTexture() const { return m_texture; }
    [[nodiscard]] Size getContentSize() const { return m_size; }

private:
    RenderTexture() = default;
    std::unique_ptr<Renderer> m_renderer;
    Texture* m_texture = nullptr;
    Size m_size;
    bool m_drawing = false;
};

}  // namespace engine
