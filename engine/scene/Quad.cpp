/*
 * Turns a rectangle into four renderer vertices: frameTexCoords finds where each corner samples
 * the texture, and fillQuad places the corners and copies those coordinates in. Both must use the
 * same corner order, since index i pairs a position with its coordinates.
 */
#include "engine/scene/Quad.h"

#include "engine/scene/Texture.h"

namespace engine {

QuadTexCoords frameTexCoords(const Texture& texture, const Rect& frame, bool rotated, float u0, float v0, float u1,
                             float v1) {
    // A texture without a size divides by 1 instead of 0.
    const float texW = texture.getPixelsWide() > 0 ? static_cast<float>(texture.getPixelsWide()) : 1.0f;
    const float texH = texture.getPixelsHigh() > 0 ? static_cast<float>(texture.getPixelsHigh()) : 1.0f;
    QuadTexCoords tc;
    const float us[4] = {u0, u1, u0, u1};
    // The bottom corners come first and v runs downward, so v1 leads.
    const float vs[4] = {v1, v1, v0, v0};
    for (int i = 0; i < 4; ++i) {
        float px, py;
        if (rotated) {
            // For a 40 x 20 picture stored at (0, 0), its top-left corner samples (20, 0) and its
            // bottom-left samples (0, 0).
            px = frame.x + (1.0f - vs[i]) * frame.height;
            py = frame.y + us[i] * frame.width;
        } else {
            px = frame.x + us[i] * frame.width;
            py = frame.y + vs[i] * frame.height;
        }
        tc.u[i] = px / texW;
        tc.v[i] = py / texH;
    }
    return tc;
}

void fillQuad(Vertex out[4], const AffineTransform& t, const Rect& local, const Color4B& color,
              const QuadTexCoords& tex) {
    const Point corners[4] = {{local.x, local.y},
                              {local.x + local.width, local.y},
                              {local.x, local.y + local.height},
                              {local.x + local.width, local.y + local.height}};
    for (int i = 0; i < 4; ++i) {
        const Point p = t.apply(corners[i]);
        out[i] = {p.x, p.y, color.r, color.g, color.b, color.a, tex.u[i], tex.v[i]};
    }
}

}  // namespace engine
