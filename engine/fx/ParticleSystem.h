#pragma once

#include <random>
#include <string>
#include <vector>

#include "engine/fx/ParticleConfig.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture;

/// An emitter of textured particles, configured by a particle property list (gravity or
/// radius mode; see ParticleConfig and docs/engine.md).
///
/// It starts emitting when created, at maxParticles / life particles a second with at most
/// maxParticles alive. With a finite duration it stops emitting when the duration has run
/// out; once its last particle has died it is finished, and with auto-remove on it then
/// removes itself from its parent. Particles live in the node's space (moving the node moves
/// them) and are drawn as textured quads in one batch, blended by the blend function.
/// Time runs while the node is on stage.
class ParticleSystem : public Node {
public:
    /// The emitter of a particle file (asset name or full path), its texture named relative
    /// to the file; null (logged) when the file is missing or holds no usable emitter. A
    /// texture that cannot be loaded is logged and the particles are drawn as plain squares.
    static ParticleSystem* create(const std::string& plistFile);
    /// An emitter from a configuration and a texture (may be null).
    static ParticleSystem* createWithConfig(const ParticleConfig& config, Texture* texture);
    ~ParticleSystem() override;

    void setAutoRemoveOnFinish(bool autoRemove) { m_autoRemove = autoRemove; }
    [[nodiscard]] bool isAutoRemoveOnFinish() const { return m_autoRemove; }
    void setBlendFunc(const BlendFunc& blend) { m_config.blend = blend; }
    [[nodiscard]] const BlendFunc& getBlendFunc() const { return m_config.blend; }
    /// Additive (source alpha, one) or normal alpha blending.
    void setBlendAdditive(bool additive);
    [[nodiscard]] bool isBlendAdditive() const { return m_config.blend.isAdditive(); }

    /// Seconds of emission; -1 for ever.
    void setDuration(float seconds) { m_config.duration = seconds; }
    [[nodiscard]] float getDuration() const { return m_config.duration; }
    void setEmissionRate(float perSecond) { m_emissionRate = perSecond; }
    [[nodiscard]] float getEmissionRate() const { return m_emissionRate; }
    [[nodiscard]] int getTotalParticles() const { return m_config.maxParticles; }
    [[nodiscard]] std::size_t getParticleCount() const { return m_particles.size(); }
    void setTexture(Texture* texture);
    [[nodiscard]] Texture* getTexture() const { return m_texture; }
    [[nodiscard]] const ParticleConfig& getConfig() const { return m_config; }

    /// Stops emitting; the living particles go on until they die.
    void stopSystem();
    /// Kills every particle and starts emitting again from the beginning.
    void resetSystem();
    /// True while emitting.
    [[nodiscard]] bool isActive() const { return m_active; }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToPixel) override;

private:
    struct Particle {
        Point pos;
        Point start;  // where it was born (radial and tangential forces push from there)
        Color4F color;
        Color4F deltaColor;
        float size = 0;
        float deltaSize = 0;
        float rotation = 0;
        float deltaRotation = 0;
        float life = 0;
        // gravity mode
        Point dir;
        float radialAccel = 0;
        float tangentialAccel = 0;
        // radius mode
        float angle = 0;  // radians
        float degreesPerSecond = 0;
        float radius = 0;
        float deltaRadius = 0;
    };

    ParticleSystem() = default;
    bool initWithConfig(const ParticleConfig& config, Texture* texture);
    /// Uniform in [-1, 1].
    float random11();
    void addParticle();
    void step(Particle& p, float dt) const;

    ParticleConfig m_config;
    Texture* m_texture = nullptr;
    std::vector<Particle> m_particles;
    float m_emissionRate = 0;
    float m_emitCounter = 0;
    float m_elapsed = 0;
    bool m_active = true;
    bool m_autoRemove = false;
    std::minstd_rand m_random;
};

}  // namespace engine
