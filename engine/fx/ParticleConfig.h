#pragma once

#include <string>

namespace engine {

class Dictionary;

/// Colour with float channels 0..1 (particle colours and their variances).
struct Color4F {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;
};

/// Source and destination blend factors, as the particle format writes them (the GL enum
/// values: 0 zero, 1 one, 770 source alpha, 771 one minus source alpha, ...).
struct BlendFunc {
    static constexpr int kZero = 0;
    static constexpr int kOne = 1;
    static constexpr int kSrcAlpha = 770;
    static constexpr int kOneMinusSrcAlpha = 771;

    int src = kSrcAlpha;
    int dst = kOneMinusSrcAlpha;

    /// True when the destination factor is one: colours add up (glow, fire).
    [[nodiscard]] bool isAdditive() const { return dst == kOne; }
    bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
};

/// An emitter as the common XML property-list particle format describes it.
struct ParticleConfig {
    enum class Mode { Gravity = 0, Radius = 1 };

    int maxParticles = 0;
    float duration = -1;  // seconds; -1 emits for ever
    Mode mode = Mode::Gravity;
    float angle = 0;  // degrees, counter-clockwise from +x
    float angleVariance = 0;
    float life = 0;  // seconds
    float lifeVariance = 0;
    float sourceVarianceX = 0;  // particles start this far around the node's origin
    float sourceVarianceY = 0;
    Color4F startColor;
    Color4F startColorVariance;
    Color4F endColor;
    Color4F endColorVariance;
    float startSize = 0;
    float startSizeVariance = 0;
    float endSize = -1;  // -1: the start size
    float endSizeVariance = 0;
    float startSpin = 0;  // degrees
    float startSpinVariance = 0;
    float endSpin = 0;
    float endSpinVariance = 0;
    BlendFunc blend;
    std::string textureFileName;

    // gravity mode
    float gravityX = 0;
    float gravityY = 0;
    float speed = 0;
    float speedVariance = 0;
    float radialAccel = 0;
    float radialAccelVariance = 0;
    float tangentialAccel = 0;
    float tangentialAccelVariance = 0;

    // radius mode
    float startRadius = 0;
    float startRadiusVariance = 0;
    float endRadius = 0;
    float endRadiusVariance = 0;
    float rotatePerSecond = 0;
    float rotatePerSecondVariance = 0;

    /// Particles started per second: as many as keep the pool full over one life.
    [[nodiscard]] float emissionRate() const { return life > 0 ? static_cast<float>(maxParticles) / life : 0; }

    /// Reads the keys of a particle property list; absent or mistyped keys keep their
    /// defaults. False when the dictionary holds no usable emitter (no particles or no life).
    static bool fromDictionary(const Dictionary& dict, ParticleConfig& out);
};

}  // namespace engine
