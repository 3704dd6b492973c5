#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Geometry.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace engine {

class Texture;
struct ViewportMapping;

/// How a quad's colour combines with what is below it: `Alpha` covers it by the quad's
/// opacity, `Additive` adds the quad's colour (weighted by its opacity) to it.
enum class BlendMode { Alpha, Additive };

/// One corner of a drawn quad: position in window pixels, colour (straight alpha: colour and
/// opacity modulate the texture), texture coordinates 0..1. Laid out as SDL_Vertex.
struct Vertex {
    float x, y;
    std::uint8_t r, g, b, a;
    float u, v;
};

/// Draws transformed textured quads with SDL_RenderGeometry, into a window (hardware renderer
/// when available, else software) or, headless, into a memory surface with the software
/// renderer.
///
/// A frame: beginFrame (clear, show-all mapping, clip to the design area), quads in drawing
/// order (consecutive quads of one texture go out in one call), endFrame, present. Nothing
/// is allocated per frame once the buffers have grown to the scene's size.
class Renderer {
public:
    /// Opens a resizable window of `width` x `height` pixels; null (logged) on failure.
    /// SDL's video subsystem must be initialised.
    static std::unique_ptr<Renderer> createWindow(const std::string& title, int width, int height);
    /// A software renderer into a `width` x `height` memory surface; null on failure.
    static std::unique_ptr<Renderer> createHeadless(int width, int height);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    [[nodiscard]] bool isHeadless() const { return m_window == nullptr; }
    [[nodiscard]] SDL_Window* getWindow() const { return m_window; }
    [[nodiscard]] SDL_Renderer* getSDLRenderer() const { return m_renderer; }
    /// Size of the drawing target in pixels.
    [[nodiscard]] Size getOutputSize() const;
    /// Unique id of this renderer; textures upload once per renderer.
    [[nodiscard]] unsigned int getGeneration() const { return m_generation; }
    /// True while the renderer with this id exists.
    static bool isLive(unsigned int generation);

    /// Starts a frame: clears to `clear` (opaque black unless given; off-screen pictures clear
    /// to transparent), maps design points to pixels by `mapping` (y flipped: the design's
    /// origin is bottom-left) and clips to the design area.
    void beginFrame(const ViewportMapping& mapping, Size design, const Color4B& clear = {0, 0, 0, 255});
    /// Design points (origin bottom-left) to window pixels (origin top-left) for this frame.
    [[nodiscard]] const AffineTransform& getDesignToPixel() const { return m_designToPixel; }
    /// Queues one quad (corners: bottom-left, bottom-right, top-left, top-right); a null
    /// texture draws a solid colour.
    void drawQuad(Texture* texture, const Vertex quad[4], BlendMode blend = BlendMode::Alpha);
    /// Restricts drawing to `pixels` intersected with the current clip, until popClip.
    void pushClip(const Rect& pixels);
    void popClip();
    /// Sends what is queued.
    void endFrame();
    /// Shows the frame (windows); nothing for headless rendering.
    void present();

    /// The current target as a new ARGB surface (caller frees), null on failure.
    [[nodiscard]] SDL_Surface* readPixels() const;
    /// Writes the current target as a PNG file; false (logged) on failure.
    bool saveScreenshot(const std::string& fullPath) const;

    /// Quads and draw calls of the last frame.
    [[nodiscard]] int getQuadCount() const { return m_lastQuads; }
    [[nodiscard]] int getBatchCount() const { return m_lastBatches; }

private:
    Renderer() = default;
    void flush();
    void applyClip();
    bool finishSetup();
    void drawAsTriangles(Texture* texture, const Vertex quad[4], BlendMode blend);
    void applyBlend(SDL_Texture* texture, BlendMode blend);

    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Surface* m_target = nullptr;  // headless only
    unsigned int m_generation = 0;
    AffineTransform m_designToPixel;
    std::vector<Vertex> m_vertices;
    std::vector<int> m_indices;
    std::vector<Rect> m_clips;
    Texture* m_batchTexture = nullptr;
    BlendMode m_batchBlend = BlendMode::Alpha;
    bool m_software = false;
    int m_quads = 0;
    int m_batches = 0;
    int m_lastQuads = 0;
    int m_lastBatches = 0;
};

}  // namespace engine
