/*
 * Turns a particle property list into a ParticleConfig. Every numeric key goes through number,
 * which accepts several value types and falls back to a default, so one bad entry does not spoil
 * the rest. fromDictionary fills a local config and hands it over only once it has proved to have
 * particles and a life.
 */
#include "engine/fx/ParticleConfig.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/base/Dictionary.h"
#include "engine/base/Value.h"

namespace engine {

namespace {

// A pool larger than this is not a screen effect; capping it bounds the memory a file can ask.
constexpr int kMaxParticles = 10000;

// Accepts a Float, an Integer or a String holding a number. An absent key, another type, text
// without a leading number and a non-finite value all give the fallback.
float number(const Dictionary& dict, const char* key, float fallback) {
    Object* v = dict.get(key);
    double d = fallback;
    if (auto* f = as<Float>(v))
        d = f->getValue();
    else if (auto* i = as<Integer>(v))
        d = i->getValue();
    else if (auto* s = as<String>(v)) {
        // Some writers put numbers in <string> elements.
        char* end = nullptr;
        // strtod stops at the first character it cannot use, so "12px" reads as 12; for "abc" end
        // stays at the start and the fallback holds.
        const double parsed = std::strtod(s->getCString(), &end);
        if (end != s->getCString()) d = parsed;
    }
    return std::isfinite(d) ? static_cast<float>(d) : fallback;
}

// Reads four keys built from the prefix, such as startColorRed. A missing channel is 0, so a
// colour without its Alpha key is fully transparent.
Color4F color(const Dictionary& dict, const char* prefix) {
    const std::string p(prefix);
    return {number(dict, (p + "Red").c_str(), 0), number(dict, (p + "Green").c_str(), 0),
            number(dict, (p + "Blue").c_str(), 0), number(dict, (p + "Alpha").c_str(), 0)};
}

}  // namespace

bool ParticleConfig::fromDictionary(const Dictionary& dict, ParticleConfig& out) {
    ParticleConfig c;
    // The clamp comes before the cast because converting a float outside the int range is
    // undefined. A value of 50000 becomes 10000, and 0.5 truncates to 0, which the check at the
    // end rejects.
    c.maxParticles = static_cast<int>(std::clamp(number(dict, "maxParticles", 0), 0.0f, float(kMaxParticles)));
    c.duration = number(dict, "duration", -1);
    // Only exactly 1 selects radius mode; any other number means gravity.
    c.mode = number(dict, "emitterType", 0) == 1 ? Mode::Radius : Mode::Gravity;
    c.angle = number(dict, "angle", 0);
    c.angleVariance = number(dict, "angleVariance", 0);
    c.life = std::max(0.0f, number(dict, "particleLifespan", 0));
    c.lifeVariance = number(dict, "particleLifespanVariance", 0);
    // "sourcePositionx/y" is where the authoring tool showed the emitter; here the node's
    // position places it.
    c.sourceVarianceX = number(dict, "sourcePositionVariancex", 0);
    c.sourceVarianceY = number(dict, "sourcePositionVariancey", 0);
    c.startColor = color(dict, "startColor");
    c.startColorVariance = color(dict, "startColorVariance");
    c.endColor = color(dict, "finishColor");
    c.endColorVariance = color(dict, "finishColorVariance");
    c.startSize = number(dict, "startParticleSize", 0);
    c.startSizeVariance = number(dict, "startParticleSizeVariance", 0);
    // The negative fallback is a marker, not a size: the particle system then keeps each particle
    // at its start size.
    c.endSize = number(dict, "finishParticleSize", -1);
    // The format's one capitalised key; both spellings occur in the wild.
    c.endSizeVariance = number(dict, "FinishParticleSizeVariance", number(dict, "finishParticleSizeVariance", 0));
    c.startSpin = number(dict, "rotationStart", 0);
    c.startSpinVariance = number(dict, "rotationStartVariance", 0);
    c.endSpin = number(dict, "rotationEnd", 0);
    c.endSpinVariance = number(dict, "rotationEndVariance", 0);
    c.blend.src = static_cast<int>(number(dict, "blendFuncSource", BlendFunc::kSrcAlpha));
    c.blend.dst = static_cast<int>(number(dict, "blendFuncDestination", BlendFunc::kOneMinusSrcAlpha));
    if (auto* s = as<String>(dict.get("textureFileName"))) c.textureFileName = s->getString();

    c.gravityX = number(dict, "gravityx", 0);
    c.gravityY = number(dict, "gravityy", 0);
    c.speed = number(dict, "speed", 0);
    c.speedVariance = number(dict, "speedVariance", 0);
    c.radialAccel = number(dict, "radialAcceleration", 0);
    c.radialAccelVariance = number(dict, "radialAccelVariance", 0);
    c.tangentialAccel = number(dict, "tangentialAcceleration", 0);
    c.tangentialAccelVariance = number(dict, "tangentialAccelVariance", 0);

    // A particle travels from maxRadius to minRadius, so the file's maximum is the start and its
    // minimum the end.
    c.startRadius = number(dict, "maxRadius", 0);
    c.startRadiusVariance = number(dict, "maxRadiusVariance", 0);
    c.endRadius = number(dict, "minRadius", 0);
    c.endRadiusVariance = number(dict, "minRadiusVariance", 0);
    c.rotatePerSecond = number(dict, "rotatePerSecond", 0);
    c.rotatePerSecondVariance = number(dict, "rotatePerSecondVariance", 0);

    // On failure `out` is left untouched.
    if (c.maxParticles <= 0 || c.life <= 0) return false;
    out = std::move(c);
    return true;
}

}  // namespace engine
