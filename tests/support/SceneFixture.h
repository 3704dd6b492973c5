#pragma once

#include <ostream>
#include <string>

#include "engine/scene/Geometry.h"
#include "support/EngineFixture.h"

struct SDL_Surface;

namespace engine {
class Node;
class Renderer;
class Scene;

// Readable failure messages.
inline std::ostream& operator<<(std::ostream& out, const Color4B& c) {
    return out << "rgba(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}
inline std::ostream& operator<<(std::ostream& out, const Point& p) { return out << "(" << p.x << "," << p.y << ")"; }
}  // namespace engine

namespace testing_support {

/// EngineTest with drawing: a headless 640 x 960 renderer on the director (design 640 x 960,
/// show-all), and at the end every engine registry emptied (scenes, actions, touch and key
/// receivers, sprite frames, textures) before the leak check.
class SceneTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    /// A new scene, running on the director.
    engine::Scene* runScene();
    /// Draws the running scene and returns the frame (the caller frees it).
    SDL_Surface* drawFrame();
    /// The colour of one pixel of `frame` (origin top-left).
    static engine::Color4B pixel(SDL_Surface* frame, int x, int y);
    /// Draws and reads one pixel at a design point (origin bottom-left).
    engine::Color4B pixelAtDesign(const engine::Point& point);
    /// A full path in the test's writable folder.
    static std::string writablePath(const std::string& name);
    /// Writes a PNG of `width` x `height` whose pixels `fill(x, y)` gives (0xAARRGGBB).
    static bool writePng(const std::string& fullPath, int width, int height, unsigned int (*fill)(int x, int y));
};

/// True when two colours differ by at most `tolerance` per channel.
bool near(const engine::Color4B& a, const engine::Color4B& b, int tolerance = 8);

}  // namespace testing_support
