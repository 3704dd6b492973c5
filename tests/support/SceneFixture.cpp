/*
 * Adds drawing to the engine fixture: tests run a scene, draw it without a window and read colours
 * back from the frame. SetUp makes sure the director has a renderer of the design size, and
 * TearDown empties the game's shared state before the base class counts objects. pixelAtDesign()
 * joins the steps by drawing, converting the point, reading the pixel and freeing the frame.
 */
#include "support/SceneFixture.h"

#include <SDL.h>

#include <cstdlib>

#include "core/DesignSize.h"
#include "core/GameShutdown.h"
#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/platform/Renderer.h"
#include "engine/scene/Scene.h"

namespace testing_support {

void SceneTest::SetUp() {
    EngineTest::SetUp();
    auto* director = engine::Director::getInstance();
    director->setDesignResolution(design_size::kSize);
    engine::Renderer* renderer = director->getRenderer();
    // A renderer left by an earlier test is reused if its size fits; a new one is made only when
    // there is none or the size differs.
    if (!renderer || renderer->getOutputSize() != design_size::kSize)
        director->setRenderer(engine::Renderer::createHeadless(static_cast<int>(design_size::kWidth),
                                                               static_cast<int>(design_size::kHeight)));
    director->setFrameSize(design_size::kSize);
    ASSERT_NE(director->getRenderer(), nullptr);
}

void SceneTest::TearDown() {
    // Must run before the base TearDown, whose leak check would otherwise count objects that are
    // still registered.
    GameShutdown::run();
    EngineTest::TearDown();
}

engine::Scene* SceneTest::runScene() {
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    return scene;
}

SDL_Surface* SceneTest::drawFrame() {
    auto* director = engine::Director::getInstance();
    director->drawScene();
    return director->getRenderer()->readPixels();
}

engine::Color4B SceneTest::pixel(SDL_Surface* frame, int x, int y) {
    // A missing frame or a point outside it gives transparent black instead of a read out of
    // bounds.
    if (!frame || x < 0 || y < 0 || x >= frame->w || y >= frame->h) return {0, 0, 0, 0};
    Uint8 r = 0, g = 0, b = 0, a = 0;
    // The pitch is the row length in bytes and may include padding, so the row is found by bytes
    // and only then indexed as 32-bit pixels.
    const auto* row = static_cast<const Uint8*>(frame->pixels) + y * frame->pitch;
    SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], frame->format, &r, &g, &b, &a);
    return {r, g, b, a};
}

engine::Color4B SceneTest::pixelAtDesign(const engine::Point& point) {
    SDL_Surface* frame = drawFrame();
    // Design points count from the bottom left and frame pixels from the top left, hence the
    // conversion.
    const engine::Point px = engine::Director::getInstance()->convertToWindow(point);
    const engine::Color4B c = pixel(frame, static_cast<int>(px.x), static_cast<int>(px.y));
    SDL_FreeSurface(frame);
    return c;
}

std::string SceneTest::writablePath(const std::string& name) {
    return engine::FileUtils::getInstance()->getWritablePath() + name;
}

bool SceneTest::writePng(const std::string& fullPath, int width, int height, unsigned int (*fill)(int x, int y)) {
    SDL_Surface* surface = engine::Image::createSurface(width, height);
    if (!surface) return false;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < width; ++x) row[x] = fill(x, y);
    }
    // The result is kept so that the surface is freed whether or not saving worked.
    const bool ok = engine::Image::savePNG(surface, fullPath);
    SDL_FreeSurface(surface);
    return ok;
}

// Compares red, green and blue but not alpha. With a tolerance of 8, 200 and 208 are near, while
// 200 and 209 are not.
bool near(const engine::Color4B& a, const engine::Color4B& b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

}  // namespace testing_support
