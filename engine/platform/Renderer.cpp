/*
 * Draws quads through SDL's renderer, collecting consecutive quads of one texture and blend mode
 * into a single draw call. beginFrame() resets the counters, the batch and the clip stack;
 * drawQuad() then gathers vertices, and flush() sends them when the texture, blend mode or clip
 * changes, the batch is full or the frame ends. Output goes to a window or to an off-screen
 * surface, and SDL's software renderer gets some quads rounded or split differently. Each renderer
 * that completes setup has a generation number by which isLive() tells whether it still exists.
 */
#include "engine/platform/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <unordered_set>

#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/platform/Image.h"
#include "engine/scene/Texture.h"

namespace engine {

// Vertex arrays are handed to SDL by reinterpret_cast, so a difference in layout has to stop the
// build.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex), "Vertex must match SDL_Vertex");
static_assert(offsetof(Vertex, r) == offsetof(SDL_Vertex, color), "Vertex must match SDL_Vertex");
static_assert(offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord), "Vertex must match SDL_Vertex");

namespace {

// Quads per draw call; a longer run of one texture is split.
constexpr int kMaxBatchQuads = 4096;

// Starts at 1 because isLive() treats 0 as no renderer.
unsigned int g_nextGeneration = 1;

std::unordered_set<unsigned int>& liveGenerations() {
    static std::unordered_set<unsigned int> live;
    return live;
}

}  // namespace

// Numbers are handed out in rising order, so one kept from a destroyed renderer does not match its
// successor.
bool Renderer::isLive(unsigned int generation) { return generation != 0 && liveGenerations().count(generation) != 0; }

std::unique_ptr<Renderer> Renderer::createWindow(const std::string& title, int width, int height) {
    std::unique_ptr<Renderer> r(new Renderer());
    r->m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    // On this and the later failures, the unique_ptr runs the destructor, which frees whatever had
    // been created.
    if (!r->m_window) {
        log("Renderer: cannot open a window: %s", SDL_GetError());
        return nullptr;
    }
    r->m_renderer = SDL_CreateRenderer(r->m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r->m_renderer) {
        log("Renderer: no hardware renderer (%s); drawing in software", SDL_GetError());
        r->m_renderer = SDL_CreateRenderer(r->m_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r->m_renderer) {
        log("Renderer: cannot create a renderer: %s", SDL_GetError());
        return nullptr;
    }
    if (!r->finishSetup()) return nullptr;
    return r;
}

std::unique_ptr<Renderer> Renderer::createHeadless(int width, int height) {
    std::unique_ptr<Renderer> r(new Renderer());
    r->m_target = Image::createSurface(width, height);
    if (!r->m_target) return nullptr;
    r->m_renderer = SDL_CreateSoftwareRenderer(r->m_target);
    if (!r->m_renderer) {
        log("Renderer: cannot create a software renderer: %s", SDL_GetError());
        return nullptr;
    }
    if (!r->finishSetup()) return nullptr;
    return r;
}

bool Renderer::finishSetup() {
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    // Asking SDL covers both the headless renderer and the software fallback for a window.
    m_software = SDL_GetRendererInfo(m_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    m_generation = g_nextGeneration++;
    liveGenerations().insert(m_generation);
    m_vertices.reserve(1024);
    return true;
}

Renderer::~Renderer() {
    // The generation is withdrawn first, because destroying the SDL renderer also frees the
    // textures made with it. The surface and the window follow, since the renderer draws into
    // them.
    liveGenerations().erase(m_generation);
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_target) SDL_FreeSurface(m_target);
    if (m_window) SDL_DestroyWindow(m_window);
}

Size Renderer::getOutputSize() const {
    int w = 0, h = 0;
    if (m_renderer) SDL_GetRendererOutputSize(m_renderer, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void Renderer::beginFrame(const ViewportMapping& mapping, Size design, const Color4B& clear) {
    m_quads = 0;
    m_batches = 0;
    m_vertices.clear();
    m_batchTexture = nullptr;
    const float s = mapping.scale;
    // Flips the vertical axis, as design y grows upwards and pixel y downwards. With scale 2,
    // design height 320 and the viewport's y at 40, design y 0 lands on pixel 680 and design y 320
    // on pixel 40.
    m_designToPixel = {s, 0, 0, -s, mapping.viewport.x, mapping.viewport.y + design.height * s};
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(m_renderer);
    m_clips.clear();
    // The viewport is the bottom entry, so later clips are cut to it.
    m_clips.push_back(mapping.viewport);
    applyClip();
}

namespace {

// Corners 0 and 1 share one horizontal edge, 2 and 3 the other. The comparison is exact, so even a
// slight rotation gives false.
bool upright(const Vertex q[4]) { return q[0].y == q[1].y && q[2].y == q[3].y && q[0].x == q[2].x && q[1].x == q[3].x; }

// SDL's software renderer draws a quad whose corners form an upright rectangle as a plain
// (possibly mirrored) copy, which cannot show a picture turned a quarter (a turned sheet frame).
bool softwareCopyWouldTurnWrong(const Vertex q[4]) { return upright(q) && (q[0].v != q[1].v || q[0].u != q[2].u); }

// It also places that copy by cutting the position and the size towards whole pixels each on
// its own, so two quads meeting at a fractional edge (the slices of a nine-slice) leave a line
// of pixels between them unpainted. Rounding the edges themselves makes neighbours meet.
void snapToPixels(Vertex q[4]) {
    for (int i = 0; i < 4; ++i) {
        q[i].x = std::round(q[i].x);
        q[i].y = std::round(q[i].y);
    }
}

}  // namespace

void Renderer::drawAsTriangles(Texture* texture, const Vertex q[4], BlendMode blend) {
    // Quads already queued must be drawn first, or this one would end up beneath them.
    flush();
    SDL_Texture* sdlTexture = texture ? texture->getSDLTexture(*this) : nullptr;
    // A texture that cannot be provided draws nothing, instead of a plain coloured quad.
    if (texture && !sdlTexture) return;
    applyBlend(sdlTexture, blend);
    // Four triangles around the centre: no longer a rectangle, so every corner keeps its
    // texture coordinates.
    Vertex v[5] = {q[0], q[1], q[2], q[3], q[0]};
    // Corners 0 and 3 are opposite ends of a diagonal, so their midpoint is the centre.
    v[4].x = (q[0].x + q[3].x) / 2;
    v[4].y = (q[0].y + q[3].y) / 2;
    v[4].u = (q[0].u + q[3].u) / 2;
    v[4].v = (q[0].v + q[3].v) / 2;
    // Each group of three is one outer edge plus the centre, vertex 4; the edges run 0-1, 1-3,
    // 3-2, 2-0.
    static const int kFan[12] = {0, 1, 4, 1, 3, 4, 3, 2, 4, 2, 0, 4};
    SDL_RenderGeometry(m_renderer, sdlTexture, reinterpret_cast<const SDL_Vertex*>(v), 5, kFan, 12);
    ++m_batches;
    ++m_quads;
}

void Renderer::applyBlend(SDL_Texture* texture, BlendMode blend) {
    // SDL takes the mode from the texture for textured geometry and from the renderer for plain
    // geometry. Either may still hold the mode of an earlier batch, so it is set before each draw.
    const SDL_BlendMode mode = blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    if (texture)
        SDL_SetTextureBlendMode(texture, mode);
    else
        SDL_SetRenderDrawBlendMode(m_renderer, mode);
}

void Renderer::drawQuad(Texture* texture, const Vertex quad[4], BlendMode blend) {
    if (m_software && texture && softwareCopyWouldTurnWrong(quad)) {
        drawAsTriangles(texture, quad, blend);
        return;
    }
    Vertex snapped[4];
    if (m_software && upright(quad)) {
        // The caller's vertices are const, so a copy is rounded. A right edge and a neighbour's
        // left edge both at 10.4 become 10 and still meet.
        std::copy_n(quad, 4, snapped);
        snapToPixels(snapped);
        quad = snapped;
    }
    if (texture != m_batchTexture || blend != m_batchBlend ||
        static_cast<int>(m_vertices.size()) >= kMaxBatchQuads * 4) {
        // Must come before the two assignments, because flush() draws the queued vertices with the
        // stored texture and blend mode. A run of 4,097 matching quads is split here at the last
        // one.
        flush();
        m_batchTexture = texture;
        m_batchBlend = blend;
    }
    m_vertices.insert(m_vertices.end(), quad, quad + 4);
    ++m_quads;
}

void Renderer::flush() {
    if (m_vertices.empty()) return;
    const int quads = static_cast<int>(m_vertices.size() / 4);
    const std::size_t needed = static_cast<std::size_t>(quads) * 6;
    if (m_indices.size() < needed) {
        // Grows once to the largest batch seen; the pattern never changes.
        const std::size_t old = m_indices.size() / 6;
        m_indices.resize(needed);
        // Entries already written are kept: growing from 10 quads to 25 fills in only 10 to 24.
        for (std::size_t q = old; q < static_cast<std::size_t>(quads); ++q) {
            // Two triangles share the diagonal between corners 1 and 2; quad 1 gives 4, 5, 6 and
            // 6, 5, 7.
            const int base = static_cast<int>(q * 4);
            int* i = &m_indices[q * 6];
            i[0] = base;
            i[1] = base + 1;
            i[2] = base + 2;
            i[3] = base + 2;
            i[4] = base + 1;
            i[5] = base + 3;
        }
    }
    SDL_Texture* sdlTexture = m_batchTexture ? m_batchTexture->getSDLTexture(*this) : nullptr;
    // A batch without a texture is drawn in its vertex colours. One whose texture cannot be
    // provided is skipped and not counted as a batch, but its vertices are still discarded below.
    if (!m_batchTexture || sdlTexture) {
        applyBlend(sdlTexture, m_batchBlend);
        SDL_RenderGeometry(m_renderer, sdlTexture, reinterpret_cast<const SDL_Vertex*>(m_vertices.data()),
                           static_cast<int>(m_vertices.size()), m_indices.data(), quads * 6);
        ++m_batches;
    }
    m_vertices.clear();
}

void Renderer::applyClip() {
    // Needs at least one entry in the stack, which beginFrame() provides.
    const Rect& r = m_clips.back();
    // Rounds outwards so that partly covered pixels stay visible: x 10.3 with width 5 covers
    // pixels 10 up to 16, a width of 6.
    const int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
    const int x1 = static_cast<int>(std::ceil(r.x + r.width)), y1 = static_cast<int>(std::ceil(r.y + r.height));
    const SDL_Rect clip{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    SDL_RenderSetClipRect(m_renderer, &clip);
}

void Renderer::pushClip(const Rect& pixels) {
    // The queued quads belong to the old clip and must be drawn before it changes; popClip()
    // flushes for the same reason.
    flush();
    const Rect& top = m_clips.empty() ? pixels : m_clips.back();
    // The edges are worked out before push_back, which may move the stack and leave top dangling.
    const float x0 = std::max(top.x, pixels.x), y0 = std::max(top.y, pixels.y);
    const float x1 = std::min(top.getMaxX(), pixels.getMaxX()), y1 = std::min(top.getMaxY(), pixels.getMaxY());
    // Rectangles that do not overlap give a size of zero, never a negative one.
    m_clips.push_back({x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)});
    applyClip();
}

void Renderer::popClip() {
    flush();
    // The bottom entry stays, so a surplus call falls back to the viewport.
    if (m_clips.size() > 1) m_clips.pop_back();
    applyClip();
}

void Renderer::endFrame() {
    flush();
    // The target holds the whole frame when this returns (headless reads it directly).
    SDL_RenderFlush(m_renderer);
    // The pointer is not owned, so it is not carried beyond the frame in which the texture was
    // used.
    m_batchTexture = nullptr;
    // Copies the finished totals, which stay readable while the next frame counts from zero.
    m_lastQuads = m_quads;
    m_lastBatches = m_batches;
}

void Renderer::present() {
    // A headless renderer has no window, so there is nothing to show.
    if (m_window) SDL_RenderPresent(m_renderer);
}

// The caller frees the surface. With a window, call this before present(), since SDL does not keep
// the back buffer's contents defined afterwards.
SDL_Surface* Renderer::readPixels() const {
    const Size size = getOutputSize();
    SDL_Surface* surface = Image::createSurface(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!surface) return nullptr;
    if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) != 0) {
        log("Renderer: cannot read pixels: %s", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

bool Renderer::saveScreenshot(const std::string& fullPath) const {
    SDL_Surface* surface = readPixels();
    if (!surface) return false;
    // The frame is opaque: drop the alpha that blending left in the target.
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(surface);
    if (!rgb) return false;
    const bool ok = Image::savePNG(rgb, fullPath);
    SDL_FreeSurface(rgb);
    return ok;
}

}  // namespace engine
