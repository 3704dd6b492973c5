/*
 * Checks how particle files are read, how long systems live and what they draw. Emitters are built
 * from a small generated file, from a config filled in by hand or from a sample in the particle
 * folder, then run by advancing the director's clock. The timing tests rest on one sum: the last
 * particle is born when the duration ends and dies one life later, and only then is the system
 * finished.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <string>

#include "engine/base/Dictionary.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PropertyList.h"
#include "engine/scene/Scene.h"
#include "support/SceneFixture.h"

using engine::ParticleConfig;
using engine::ParticleSystem;

namespace {

/// A particle file with the given duration and life (and a few keys of each kind).
std::string particleXml(float duration, float life, const std::string& extra = "") {
    // The extra text goes in just before the closing tags, so it has to be whole key and value
    // pairs. The cap is fixed at 20 particles, which makes the emission rate depend on the life
    // alone.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
           "<key>maxParticles</key><integer>20</integer>"
           "<key>duration</key><real>" +
           std::to_string(duration) +
           "</real>"
           "<key>particleLifespan</key><real>" +
           std::to_string(life) +
           "</real>"
           "<key>emitterType</key><integer>0</integer>"
           "<key>angle</key><real>270</real><key>angleVariance</key><real>20</real>"
           "<key>speed</key><real>100</real><key>gravityy</key><real>-50</real>"
           "<key>startParticleSize</key><real>12</real><key>finishParticleSize</key><real>4</real>"
           "<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0.7</real>"
           "<key>startColorBlue</key><real>0.8</real><key>startColorAlpha</key><real>1</real>"
           "<key>blendFuncSource</key><integer>770</integer>"
           "<key>blendFuncDestination</key><integer>771</integer>" +
           extra + "</dict></plist>";
}

class ParticleSystemTest : public testing_support::SceneTest {
protected:
    std::string writeParticles(const std::string& name, const std::string& xml) {
        const std::string path = writablePath(name);
        // Checked with EXPECT because gtest's ASSERT macros can only be used in functions that
        // return void.
        EXPECT_TRUE(engine::FileUtils::getInstance()->writeFile(path, xml));
        return path;
    }
};

TEST_F(ParticleSystemTest, ReadsTheCommonKeys) {
    engine::Dictionary* dict = engine::PropertyList::dictionaryFromString(particleXml(
        2, 0.5f, "<key>FinishParticleSizeVariance</key><real>3</real><key>maxRadius</key><string>40</string>"));
    ASSERT_NE(dict, nullptr);
    ParticleConfig c;
    ASSERT_TRUE(ParticleConfig::fromDictionary(*dict, c));
    EXPECT_EQ(c.maxParticles, 20);
    EXPECT_FLOAT_EQ(c.duration, 2);
    EXPECT_FLOAT_EQ(c.life, 0.5f);
    // The rate is the particle cap divided by the life: 20 / 0.5 is 40 a second.
    EXPECT_FLOAT_EQ(c.emissionRate(), 40);
    EXPECT_FLOAT_EQ(c.angle, 270);
    EXPECT_FLOAT_EQ(c.gravityY, -50);
    EXPECT_FLOAT_EQ(c.endSize, 4);
    // The key for this value starts with a capital letter in the file, unlike finishParticleSize.
    EXPECT_FLOAT_EQ(c.endSizeVariance, 3);
    EXPECT_FLOAT_EQ(c.startRadius, 40);  // numbers written as strings are read too
    EXPECT_FLOAT_EQ(c.startColor.g, 0.7f);
    EXPECT_FALSE(c.blend.isAdditive());

    ParticleConfig none;
    // A dictionary with none of the keys is refused instead of giving a config full of defaults.
    EXPECT_FALSE(ParticleConfig::fromDictionary(*engine::Dictionary::create(), none));
}

TEST_F(ParticleSystemTest, FiniteSystemRemovesItselfOnceItsLastParticleDies) {
    ParticleSystem* system = ParticleSystem::create(writeParticles("burst.plist", particleXml(0.5f, 0.4f)));
    ASSERT_NE(system, nullptr);
    // Removal after the end has to be asked for.
    system->setAutoRemoveOnFinish(true);
    engine::Scene* scene = runScene();
    scene->addChild(system);
    auto* director = engine::Director::getInstance();
    // At 20 / 0.4, or 50 particles a second, about 15 exist after 0.3 seconds, which is still
    // under the cap of 20.
    director->advance(0.3);
    EXPECT_TRUE(system->isActive());
    EXPECT_GT(system->getParticleCount(), 0u);
    EXPECT_LE(system->getParticleCount(), 20u);
    director->advance(0.3);  // 0.6 s: emission over, particles still alive
    EXPECT_FALSE(system->isActive());
    // Being inactive means only that emission has stopped. The system stays in the scene while its
    // particles live.
    EXPECT_EQ(system->getParent(), scene);
    director->advance(0.5);  // the last particles died by 0.9 s
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ParticleSystemTest, StaysWithoutAutoRemoveAndRunsForEverWithoutADuration) {
    engine::Scene* scene = runScene();
    // This one is over after 0.2 + 0.1 seconds. Long before the 2 seconds are up it has no
    // particles, but it keeps its place in the scene.
    ParticleSystem* kept = ParticleSystem::create(writeParticles("kept.plist", particleXml(0.2f, 0.1f)));
    // A duration of -1 means emission without end, so the automatic removal set below never gets
    // its moment.
    ParticleSystem* endless = ParticleSystem::create(writeParticles("endless.plist", particleXml(-1, 0.1f)));
    ASSERT_TRUE(kept && endless);
    endless->setAutoRemoveOnFinish(true);
    scene->addChild(kept);
    scene->addChild(endless);
    engine::Director::getInstance()->advance(2.0);
    EXPECT_EQ(kept->getParent(), scene);
    EXPECT_EQ(kept->getParticleCount(), 0u);
    EXPECT_EQ(endless->getParent(), scene);
    EXPECT_TRUE(endless->isActive());
}

TEST_F(ParticleSystemTest, RadiusModeKeepsParticlesOnTheirCircle) {
    ParticleConfig c;
    // With a life of 10 seconds this gives 20 particles a second, so about 40 are on the ring
    // after 2 seconds and none has died yet.
    c.maxParticles = 200;
    c.life = 10;
    c.mode = ParticleConfig::Mode::Radius;
    // The variance applies to both sides of the angle, so 180 covers the full circle.
    c.angleVariance = 180;  // all round
    // Equal start and end radii keep the distance from the centre constant, while the rotation
    // still moves each particle along the circle.
    c.startRadius = c.endRadius = 100;
    c.rotatePerSecond = 45;
    c.startSize = c.endSize = 4;
    c.startColor = c.endColor = {1, 1, 1, 1};
    ParticleSystem* ring = ParticleSystem::createWithConfig(c, nullptr);
    ASSERT_NE(ring, nullptr);
    ring->setPosition(320, 480);
    runScene()->addChild(ring);
    engine::Director::getInstance()->advance(2.0);
    SDL_Surface* frame = drawFrame();
    int onRing = 0, elsewhere = 0;
    for (int y = 0; y < frame->h; ++y)
        for (int x = 0; x < frame->w; ++x) {
            // The particles are white, so the red channel alone tells them from a dark background.
            // Faint edge pixels below 128 are left out.
            if (pixel(frame, x, y).r < 128) continue;
            // Half a pixel is added to measure from the pixel's centre. A particle of size 4
            // reaches less than 3 pixels from its middle, so lit pixels lie between about 97 and
            // 103, inside the band of 95 to 105.
            const float d = std::hypot(static_cast<float>(x) + 0.5f - 320, static_cast<float>(y) + 0.5f - 480);
            (d > 95 && d < 105 ? onRing : elsewhere)++;
        }
    // The caller owns the surface that drawFrame returns and has to free it.
    SDL_FreeSurface(frame);
    EXPECT_GT(onRing, 100);
    EXPECT_EQ(elsewhere, 0);
}

TEST_F(ParticleSystemTest, BlendFunctionIsSettable) {
    ParticleSystem* system = ParticleSystem::create(writeParticles("blend.plist", particleXml(1, 1)));
    ASSERT_NE(system, nullptr);
    EXPECT_FALSE(system->isBlendAdditive());
    system->setBlendAdditive(true);
    EXPECT_EQ(system->getBlendFunc(), (engine::BlendFunc{engine::BlendFunc::kSrcAlpha, engine::BlendFunc::kOne}));
    system->setBlendFunc({1, 771});
    // The answer follows the pair now in use, not the earlier call that switched additive blending
    // on.
    EXPECT_FALSE(system->isBlendAdditive());
}

TEST_F(ParticleSystemTest, AMissingOrEmptyFileMakesNoSystem) {
    testing_support::LogCapture logs;
    EXPECT_EQ(ParticleSystem::create("particle/none.plist"), nullptr);
    // The file is well formed, but with a life of 0 there is no finite emission rate, since it
    // would be 20 / 0. The config is refused and create returns null.
    EXPECT_EQ(ParticleSystem::create(writeParticles("zero.plist", particleXml(1, 0))), nullptr);
    EXPECT_TRUE(logs.contains("no usable emitter"));
}

TEST_F(ParticleSystemTest, ShippedPetalsFallFromAboveTheScreen) {
    ParticleSystem* petals = ParticleSystem::create("particle/piaohua.plist");
    ASSERT_NE(petals, nullptr);
    EXPECT_NE(petals->getTexture(), nullptr);
    // The automatic removal checked at the end only works for a system whose duration is finite.
    EXPECT_GT(petals->getDuration(), 0.0f);
    petals->setPosition(320, 980);
    petals->setAutoRemoveOnFinish(true);
    engine::Scene* scene = runScene();
    scene->addChild(petals);
    engine::Director::getInstance()->advance(1.0);
    EXPECT_GT(petals->getParticleCount(), 0u);
    // Only the drawing itself is exercised, so the picture is freed without being looked at.
    SDL_FreeSurface(drawFrame());
    // The last petal may be born right at the end of the duration and live for the life plus its
    // full variance. Half a second is added as a margin.
    engine::Director::getInstance()->advance(petals->getDuration() + petals->getConfig().life +
                                             petals->getConfig().lifeVariance + 0.5);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

}  // namespace
