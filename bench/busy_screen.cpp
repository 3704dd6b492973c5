// A busy screen: 300 sprites from a sheet and 100 labels, drawn headless by our scene graph
// and renderer, against a bare SDL loop drawing the same 400 textured quads with the same
// software renderer.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/FontCache.h"
#include "engine/platform/Image.h"
#include "engine/platform/Renderer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace {

// Times one 640x960 frame of 300 sprites and 100 labels in two ways, so that the cost of the scene
// graph can be told from the cost of the pixels. BM_BusyScreen builds a scene through buildScene
// and has the director draw it; BM_BusyFloor turns the same positions, frame names and texts into
// SDL vertices before its loop and then only submits them. The position and text helpers depend on
// the index alone, which keeps both pictures alike. Setup and teardown stay outside the timed
// loops.
constexpr int kSprites = 300;
constexpr int kLabels = 100;
constexpr int kFontSize = 18;
const char* const kSheet = "texture/test.plist";
const char* const kFrames[] = {"test_icon.png", "test_badge.png", "test_button.png"};

// Steps of 37 and 53 wrapped at 600 and 900 scatter the sprites without random numbers: x stays
// within 20 to 619 and y within 30 to 929. Sprite 17 lands at (49, 31), from 629 % 600 + 20 and
// 901 % 900 + 30.
engine::Point spritePosition(int i) {
    return {static_cast<float>(20 + (i * 37) % 600), static_cast<float>(30 + (i * 53) % 900)};
}

engine::Point labelPosition(int i) {
    return {static_cast<float>(60 + (i * 71) % 520), static_cast<float>(20 + (i * 89) % 920)};
}

std::string labelText(int i) { return "Label " + std::to_string(i); }

engine::Scene* buildScene() {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
    engine::Scene* scene = engine::Scene::create();
    for (int i = 0; i < kSprites; ++i) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(kFrames[i % 3]);
        // A frame name that the sheet did not supply shows up here as null, and the whole build
        // fails instead of timing a thinner scene.
        if (!sprite) return nullptr;
        sprite->setPosition(spritePosition(i));
        scene->addChild(sprite);
    }
    for (int i = 0; i < kLabels; ++i) {
        engine::Label* label = engine::Label::create(labelText(i), "Arial", kFontSize);
        label->setPosition(labelPosition(i));
        scene->addChild(label);
    }
    return scene;
}

void BM_BusyScreen(benchmark::State& state) {
    auto* director = engine::Director::getInstance();
    director->setDesignResolution({640, 960});
    director->setRenderer(engine::Renderer::createHeadless(640, 960));
    engine::Scene* scene = buildScene();
    if (!scene || !director->getRenderer()) {
        state.SkipWithError("no scene (are the generated sheets built?)");
        return;
    }
    director->runWithScene(scene);
    director->drawScene();  // labels render their text once, before timing
    for (auto _ : state) {
        director->drawScene();
        benchmark::ClobberMemory();
    }
    state.counters["quads"] = director->getRenderer()->getQuadCount();
    state.counters["calls"] = director->getRenderer()->getBatchCount();
    // The scene goes and the pool drains while the renderer is still set; the counters above also
    // have to be read before it is dropped.
    director->clearScenes();
    engine::drainAutoreleasePool();
    director->setRenderer(nullptr);
}

// The same quads, built once, drawn by SDL alone.
void BM_BusyFloor(benchmark::State& state) {
    SDL_Surface* target = engine::Image::createSurface(640, 960);
    SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    const std::string sheetPng = engine::FileUtils::getInstance()->fullPathForFilename("texture/test.png");
    SDL_Surface* sheetSurface = IMG_Load(sheetPng.c_str());
    auto* frames = engine::SpriteFrameCache::getInstance();
    if (!renderer || !sheetSurface || !frames->addSpriteFramesWithFile(kSheet)) {
        state.SkipWithError("no renderer or sheet");
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_Texture* sheet = SDL_CreateTextureFromSurface(renderer, sheetSurface);
    SDL_SetTextureBlendMode(sheet, SDL_BLENDMODE_BLEND);
    // Read before the surface is freed below; the texture made above has its own copy of the
    // pixels.
    const float sheetW = static_cast<float>(sheetSurface->w), sheetH = static_cast<float>(sheetSurface->h);
    SDL_FreeSurface(sheetSurface);

    // Takes the lower-left corner with y upwards and emits bottom-left, bottom-right, top-left,
    // top-right. A 40 by 40 quad at y 10 covers window rows 910 to 950; v0 belongs to its top
    // edge.
    auto quad = [](std::vector<SDL_Vertex>& out, float x, float y, float w, float h, float u0, float v0, float u1,
                   float v1) {
        const SDL_Color white{255, 255, 255, 255};
        // Window pixels: design y flipped.
        const float top = 960 - (y + h), bottom = 960 - y;
        out.push_back({{x, bottom}, white, {u0, v1}});
        out.push_back({{x + w, bottom}, white, {u1, v1}});
        out.push_back({{x, top}, white, {u0, v0}});
        out.push_back({{x + w, top}, white, {u1, v0}});
    };
    std::vector<SDL_Vertex> sprites;
    std::vector<int> indices;
    for (int i = 0; i < kSprites; ++i) {
        const engine::Rect r = frames->getSpriteFrameByName(kFrames[i % 3])->getRect();
        const engine::Point p = spritePosition(i);
        quad(sprites, p.x - r.width / 2, p.y - r.height / 2, r.width, r.height, r.x / sheetW, r.y / sheetH,
             (r.x + r.width) / sheetW, (r.y + r.height) / sheetH);
        // Four vertices a sprite: sprite 2 starts at 8 and gives the triangles 8, 9, 10 and 10, 9,
        // 11.
        const int b = i * 4;
        indices.insert(indices.end(), {b, b + 1, b + 2, b + 2, b + 1, b + 3});
    }
    TTF_Font* font = engine::FontCache::getInstance()->get("Arial", kFontSize);
    std::vector<SDL_Texture*> labelTextures;
    std::vector<SDL_Vertex> labels;
    for (int i = 0; i < kLabels && font; ++i) {
        SDL_Surface* text = TTF_RenderUTF8_Blended(font, labelText(i).c_str(), SDL_Color{255, 255, 255, 255});
        // Skipping before either list grows keeps texture i paired with the four vertices from i *
        // 4, which the draw loop relies on.
        if (!text) continue;
        const engine::Point p = labelPosition(i);
        const float w = static_cast<float>(text->w), h = static_cast<float>(text->h);
        labelTextures.push_back(SDL_CreateTextureFromSurface(renderer, text));
        SDL_SetTextureBlendMode(labelTextures.back(), SDL_BLENDMODE_BLEND);
        quad(labels, p.x - w / 2, p.y - h / 2, w, h, 0, 0, 1, 1);
        SDL_FreeSurface(text);
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderGeometry(renderer, sheet, sprites.data(), static_cast<int>(sprites.size()), indices.data(),
                           static_cast<int>(indices.size()));
        // Each text has its own texture, hence one call per label. Indices count from the vertex
        // pointer passed in, so the first sprite's six (0, 1, 2, 2, 1, 3) serve for all labels.
        for (std::size_t i = 0; i < labelTextures.size(); ++i)
            SDL_RenderGeometry(renderer, labelTextures[i], &labels[i * 4], 4, indices.data(), 6);
        // SDL may queue draw commands; flushing makes this iteration pay for its own rasterising.
        SDL_RenderFlush(renderer);
        benchmark::ClobberMemory();
    }
    // Textures belong to the renderer and the renderer draws into the target, so they are released
    // in that order.
    for (SDL_Texture* t : labelTextures) SDL_DestroyTexture(t);
    SDL_DestroyTexture(sheet);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    frames->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
}

}  // namespace

BENCHMARK(BM_BusyScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BusyFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
