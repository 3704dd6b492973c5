#pragma once

#include "engine/scene/Node.h"

struct SDL_Texture;

namespace engine {

class Sprite;
class Texture;

/// An off-screen picture that nodes are drawn into.
///
///     rt->begin();          // clears to transparent
///     rt->drawNode(node);   // the node where its position puts it in the picture
///     rt->end();            // the pixels are now in getTexture()
///
/// Points map to pixels one to one with the origin at the bottom-left. The texture holds its
/// rows bottom-up, as an off-screen image does: row 0 of getTexture() is the picture's bottom
/// row, so a sprite showing it must be flipped vertically. The node itself shows the picture
/// the right way up through getSprite() (a child, flipped, bottom-left at the node's origin).
/// Content size = the picture's size.
///
/// Works with whatever renderer the director draws with: a window or the headless one.
class RenderTexture : public Node {
public:
    /// Largest side in pixels.
    static constexpr int kMaxSide = 4096;

    /// A transparent picture of `width` x `height` pixels; null (logged) when the size is
    /// out of range or there is no renderer to draw with.
    static RenderTexture* create(int width, int height);
    ~RenderTexture() override;

    /// Starts drawing into the picture, clearing it to transparent; false (logged) when the
    /// renderer cannot draw off screen. Calls pair with end().
    bool begin();
    /// As begin, clearing to a colour (channels 0..1).
    bool beginWithClear(float r, float g, float b, float a);
    /// Draws `node` and its subtree with the node's own position, scale and rotation taken
    /// in the picture's space (its parent is not involved). Only between begin and end.
    void drawNode(Node* node);
    /// Finishes drawing and copies the picture into the texture.
    void end();
    [[nodiscard]] bool isDrawing() const { return m_drawing; }

    /// The picture (rows bottom-up).
    [[nodiscard]] Texture* getTexture() const { return m_texture; }
    /// The child that shows the picture.
    [[nodiscard]] Sprite* getSprite() const { return m_sprite; }

private:
    RenderTexture() = default;
    bool initWithSize(int width, int height);
    SDL_Texture* targetFor(Renderer& renderer);
    void dropTarget();

    int m_width = 0;
    int m_height = 0;
    Texture* m_texture = nullptr;
    Sprite* m_sprite = nullptr;
    SDL_Texture* m_target = nullptr;
    unsigned int m_targetGeneration = 0;
    Renderer* m_drawingWith = nullptr;
    bool m_drawing = false;
};

}  // namespace engine
