#pragma once

#include "engine/platform/Renderer.h"
#include "engine/scene/Geometry.h"

namespace engine {

class Texture;

/// Texture coordinates of a quad's corners, in the renderer's order: bottom-left,
/// bottom-right, top-left, top-right.
struct QuadTexCoords {
    float u[4] = {0, 1, 0, 1};
    float v[4] = {1, 1, 0, 0};
};

/// Texture coordinates of part of a frame. `frame` is the frame's rectangle in texture pixels
/// (origin top-left) with the picture's own width and height; when `rotated` the picture is
/// stored turned 90 degrees clockwise (it covers frame.height x frame.width pixels). (u0, v0)
/// and (u1, v1) are the part's top-left and bottom-right corners as fractions of the picture
/// (v downward); swap them to flip.
QuadTexCoords frameTexCoords(const Texture& texture, const Rect& frame, bool rotated, float u0, float v0, float u1,
                             float v1);

/// Fills a quad covering `local` (node points) through `nodeToPixel`, in one colour.
void fillQuad(Vertex out[4], const AffineTransform& nodeToPixel, const Rect& local, const Color4B& color,
              const QuadTexCoords& tex);

/// The colour a node draws with: displayed colour and opacity.
inline Color4B drawColor(const Color3B& color, std::uint8_t opacity) { return {color.r, color.g, color.b, opacity}; }

}  // namespace engine
