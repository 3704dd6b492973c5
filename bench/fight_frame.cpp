// One frame of a running fight: the battlefield, twelve fighters with their animations, damage
// digits on the enemies, the attack effect and the total damage, updated and drawn headless by
// our scene graph and renderer, against bare SDL drawing the same textured quads (taken from
// that frame: each visible sprite's corners and texture rectangle) with the same software
// renderer. Names and bars stay hidden: the floor draws sprites only.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <map>
#include <vector>

#include "core/SoundPlayer.h"
#include "engine/base/Array.h"
#include "engine/base/Object.h"
#include "engine/base/Value.h"
#include "engine/fx/Armature.h"
#include "engine/fx/ArmatureAnimation.h"
#include "engine/fx/ArmatureDataManager.h"
#include "engine/platform/Director.h"
#include "engine/platform/Image.h"
#include "engine/platform/Renderer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/Texture.h"
#include "engine/scene/TextureCache.h"
#include "pve/CharacterUI.h"
#include "pve/FightArt.h"
#include "pve/JianghuMagicSpUI.h"
#include "pve/JianghuMapUI.h"
#include "pve/JianghuTotalShanghaiUI.h"

namespace {

// Compares the cost of updating and drawing a fight with the cost of its pixels alone. startFight
// prepares the director, builds the tree with buildFight and steps it into the middle of a strike;
// both benchmarks begin from that point. BM_FightFrame goes on stepping and restarts the
// animations at intervals, while BM_FightFloor has collect flatten the tree once into quads,
// batches them by texture and redraws that still picture. endFight must come after the last use of
// the tree, its textures or the director's renderer.
constexpr int kReplayEvery = 20;  // frames between the figures' strikes

// The record is positional, so the order of the eleven values matters; hp goes into two
// neighbouring slots, 8 and 9 counting from 0.
engine::Array* figure(int kind, int index, int hp, const char* picture) {
    return engine::Array::createWith(
        {engine::Bool::create(false), engine::Integer::create(kind), engine::Integer::create(index),
         engine::Bool::create(false), engine::String::create("Fighter"), engine::Integer::create(0),
         engine::Integer::create(1), engine::Integer::create(0), engine::Integer::create(hp),
         engine::Integer::create(hp), engine::String::create(picture)});
}

struct Fight {
    // Null means the build failed; startFight and both benchmarks test this one pointer. The other
    // members are nodes in its tree.
    engine::Scene* scene = nullptr;
    std::vector<CharacterUI*> figures;
    JianghuMagicSpUI* magic = nullptr;
    JianghuTotalShanghaiUI* total = nullptr;
};

Fight buildFight() {
    Fight f;
    SoundPlayer::yinxiao = false;
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("texture/card.plist");
    if (!FightArt::registerExports()) return f;
    f.scene = engine::Scene::create();
    JianghuMapUI* map = JianghuMapUI::create(false);
    map->initJianghuMapUI(1, "jj_1");
    f.scene->addChild(map);
    const char* pictures[] = {"icon/hero/hero_10001.png", "icon/hero/hero_10002.png", "icon/hero/hero_10003.png",
                              "icon/hero/hero_10004.png"};
    for (int i = 0; i < 4; ++i) f.figures.push_back(CharacterUI::create(1, figure(0, i, 0, pictures[i])));
    for (int i = 0; i < 4; ++i) f.figures.push_back(CharacterUI::create(1, figure(4, i, 3000, pictures[i])));
    // The third group of four has 2 as its first argument, with kind 2 for the first figure and 3
    // for the rest. With kinds 0 and 4 above that makes twelve, of which the eight of a kind other
    // than 0 get digits below.
    for (int i = 0; i < 4; ++i)
        f.figures.push_back(CharacterUI::create(2, figure(i == 0 ? 2 : 3, i, 3000, pictures[i])));
    for (CharacterUI* c : f.figures) {
        f.scene->addChild(c);
        c->getArmature()->setPosition(c->standingSlot());
        if (c->getKind() != 0) c->refreshTiliBar(1000, 3000, nullptr, nullptr, false, false);  // digits 666
    }
    f.magic = JianghuMagicSpUI::create();
    f.scene->addChild(f.magic);
    f.total = JianghuTotalShanghaiUI::create();
    f.scene->addChild(f.total);
    return f;
}

/// Restarts every animation, as the strikes of a fight do.
void strike(const Fight& f) {
    for (CharacterUI* c : f.figures)
        c->getArmature()->getAnimation()->play(c->getKind() == 0 ? "h_jinzhan" : "n_xiaoshanghai", 0);
    f.magic->playMagicMovie(1, nullptr, nullptr);
    f.total->playTotalShanghai(7, 123456, nullptr, nullptr, 2);
}

void startFight(Fight& f) {
    auto* director = engine::Director::getInstance();
    director->setDesignResolution({640, 960});
    director->setRenderer(engine::Renderer::createHeadless(640, 960));
    // With the manual clock, time moves through stepFrames, so the animation state at a given
    // frame does not depend on how fast the machine runs.
    director->useManualClock();
    f = buildFight();
    if (!f.scene) return;
    director->runWithScene(f.scene);
    director->stepFrames(20);  // the bars settle and the digits go up
    strike(f);
    director->stepFrames(10);
}

void endFight() {
    auto* director = engine::Director::getInstance();
    // The tree goes and the pool drains first, while the renderer, the exports and the armature
    // data it was built with are still there.
    director->clearScenes();
    engine::drainAutoreleasePool();
    director->setRenderer(nullptr);
    FightArt::removeExports();
    engine::ArmatureDataManager::destroyInstance();
}

void BM_FightFrame(benchmark::State& state) {
    Fight f;
    startFight(f);
    if (!f.scene) {
        state.SkipWithError("no fight (are the generated exports built?)");
        return;
    }
    auto* director = engine::Director::getInstance();
    int frame = 0;
    for (auto _ : state) {
        // Counting starts at 1, so the first restart falls in iteration 20, 29 frames after the
        // one in startFight (10 stepped there, 19 here); later ones are 20 frames apart. Their
        // cost is part of the timing.
        if (++frame % kReplayEvery == 0) strike(f);
        director->stepFrames(1);
        benchmark::ClobberMemory();
    }
    state.counters["quads"] = director->getRenderer()->getQuadCount();
    state.counters["calls"] = director->getRenderer()->getBatchCount();
    endFight();
}

struct Quad {
    engine::Texture* texture;
    SDL_Vertex v[4];
};

/// The visible sprites of the tree as window quads, in drawing order.
void collect(engine::Node* node, std::vector<Quad>& out) {
    if (!node->isVisible()) return;
    // Children with a negative z order are drawn behind their parent and so come first; the others
    // follow after the node itself.
    for (engine::Node* child : node->getChildren())
        if (child->getZOrder() < 0) collect(child, out);
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    // A sprite that fails this test adds no quad, yet its children are still visited.
    if (sprite && sprite->getTexture() && sprite->getDisplayedOpacity() > 0) {
        const engine::Rect r = sprite->getTextureRect();
        const float tw = static_cast<float>(sprite->getTexture()->getPixelsWide());
        const float th = static_cast<float>(sprite->getTexture()->getPixelsHigh());
        const engine::Size size = sprite->getContentSize();
        const engine::Point corners[4] = {{0, 0}, {size.width, 0}, {0, size.height}, {size.width, size.height}};
        const float u[4] = {r.x / tw, (r.x + r.width) / tw, r.x / tw, (r.x + r.width) / tw};
        // Texture rows count downwards while node y counts upwards, so the two bottom corners take
        // the rectangle's lower edge. A 32 by 32 rectangle at (64, 0) in a 128 by 128 texture
        // gives u from 0.5 to 0.75, and v 0.25 at the bottom and 0 at the top.
        const float v[4] = {(r.y + r.height) / th, (r.y + r.height) / th, r.y / th, r.y / th};
        Quad q{sprite->getTexture(), {}};
        const SDL_Color colour{255, 255, 255, sprite->getDisplayedOpacity()};
        for (int i = 0; i < 4; ++i) {
            // World space brings in the position, scale and rotation of the node and its parents;
            // 960 - y then turns the height into a window row.
            const engine::Point w = sprite->convertToWorldSpace(corners[i]);
            q.v[i] = SDL_Vertex{{w.x, 960 - w.y}, colour, {u[i], v[i]}};
        }
        out.push_back(q);
    }
    for (engine::Node* child : node->getChildren())
        if (child->getZOrder() >= 0) collect(child, out);
}

void BM_FightFloor(benchmark::State& state) {
    Fight f;
    startFight(f);
    if (!f.scene) {
        state.SkipWithError("no fight (are the generated exports built?)");
        return;
    }
    std::vector<Quad> quads;
    // Nothing steps the director after this, so the quads and their texture pointers hold until
    // endFight.
    collect(f.scene, quads);
    SDL_Surface* target = engine::Image::createSurface(640, 960);
    SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    if (!renderer) {
        state.SkipWithError("no renderer");
        endFight();
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    std::map<engine::Texture*, SDL_Texture*> textures;
    for (const Quad& q : quads) {
        if (textures.count(q.texture)) continue;
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, q.texture->getSurface());
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        textures[q.texture] = t;
    }
    // Runs of one texture go out in one call, as ours do.
    struct Batch {
        SDL_Texture* texture;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };
    std::vector<Batch> batches;
    for (const Quad& q : quads) {
        SDL_Texture* t = textures[q.texture];
        // Comparing with just the last batch keeps the drawing order: textures A, A, B, A make
        // three batches, because joining the last A to the first would put it under B.
        if (batches.empty() || batches.back().texture != t) batches.push_back({t, {}, {}});
        Batch& b = batches.back();
        // Taken before the insert, as indices count within the batch: the second quad has base 4
        // and gives 4, 5, 6, 6, 5, 7.
        const int base = static_cast<int>(b.vertices.size());
        b.vertices.insert(b.vertices.end(), q.v, q.v + 4);
        b.indices.insert(b.indices.end(), {base, base + 1, base + 2, base + 2, base + 1, base + 3});
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (const Batch& b : batches)
            SDL_RenderGeometry(renderer, b.texture, b.vertices.data(), static_cast<int>(b.vertices.size()),
                               b.indices.data(), static_cast<int>(b.indices.size()));
        SDL_RenderFlush(renderer);
        benchmark::ClobberMemory();
    }
    state.counters["quads"] = static_cast<double>(quads.size());
    for (auto& [texture, t] : textures) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    endFight();
}

}  // namespace

BENCHMARK(BM_FightFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FightFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
