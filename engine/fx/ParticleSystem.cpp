/*
 * Emits, ages and draws particles. update first starts new particles at the emission rate through
 * addParticle, then takes dt off each life and either moves the particle with step or removes it,
 * and draw turns the survivors into quads. addParticle makes all the random choices at birth and
 * stores rates of change per second, so step only has to apply them. Emission ends through
 * stopSystem while living particles carry on; resetSystem starts over.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/platform/PropertyList.h"
#include "engine/platform/Renderer.h"
#include "engine/scene/Texture.h"
#include "engine/scene/TextureCache.h"

namespace engine {

namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Rounds to nearest, so 0.5 gives 128 and 1 gives 255.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255.0f)); }

// Keeps the trailing slash so a file name can be appended directly: "fx/fire.plist" gives "fx/",
// and a bare "fire.plist" gives an empty string.
std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    Dictionary* dict = PropertyList::dictionaryFromFile(plistFile);
    ParticleConfig config;
    if (!dict || !ParticleConfig::fromDictionary(*dict, config)) {
        log("ParticleSystem: %s holds no usable emitter", plistFile.c_str());
        return nullptr;
    }
    Texture* texture = nullptr;
    if (!config.textureFileName.empty()) {
        const std::string name =
            config.textureFileName[0] == '/' ? config.textureFileName : folderOf(plistFile) + config.textureFileName;
        texture = TextureCache::getInstance()->addImage(name);
        if (!texture) log("ParticleSystem: %s: no texture %s, drawing squares", plistFile.c_str(), name.c_str());
    }
    return createWithConfig(config, texture);
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config, Texture* texture) {
    auto* system = new ParticleSystem();
    if (!system->initWithConfig(config, texture)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

bool ParticleSystem::initWithConfig(const ParticleConfig& config, Texture* texture) {
    // A config with no life is accepted here, but its emission rate is 0, so it emits nothing
    // until setEmissionRate is called, and addParticle still drops particles without life.
    if (!init() || config.maxParticles <= 0) return false;
    m_config = config;
    m_emissionRate = config.emissionRate();
    // update never lets the pool grow past maxParticles, so with this room reserved push_back does
    // not reallocate while the system runs.
    m_particles.reserve(static_cast<std::size_t>(config.maxParticles));
    // Each system its own sequence, the same from run to run.
    static unsigned int s_systemsMade = 0;
    m_random.seed(++s_systemsMade);
    setTexture(texture);
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

ParticleSystem::~ParticleSystem() { safeRelease(m_texture); }

void ParticleSystem::setTexture(Texture* texture) { assignRetained(m_texture, texture); }

void ParticleSystem::setBlendAdditive(bool additive) {
    // BlendFunc{} is the default pair, source alpha and one minus source alpha.
    m_config.blend = additive ? BlendFunc{BlendFunc::kSrcAlpha, BlendFunc::kOne} : BlendFunc{};
}

void ParticleSystem::stopSystem() {
    m_active = false;
    m_elapsed = m_config.duration;
    m_emitCounter = 0;
}

// The random sequence is not seeded again, so a restarted effect goes on with new values rather
// than repeating its first run.
void ParticleSystem::resetSystem() {
    m_active = true;
    m_elapsed = 0;
    m_emitCounter = 0;
    m_particles.clear();
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

float ParticleSystem::random11() { return std::uniform_real_distribution<float>(-1.0f, 1.0f)(m_random); }

// Each value is its base plus its variance times a number from -1 to 1, so a life of 2 with
// variance 0.5 falls between 1.5 and 2.5. The order of the random11 calls is part of the result:
// moving one changes how every seeded effect looks.
void ParticleSystem::addParticle() {
    const ParticleConfig& c = m_config;
    Particle p;
    // Life is drawn first because the rates below divide by it. A variance larger than the life
    // can bring it to zero, and such a particle is dropped.
    p.life = std::max(0.0f, c.life + c.lifeVariance * random11());
    if (p.life <= 0) return;
    p.pos = {c.sourceVarianceX * random11(), c.sourceVarianceY * random11()};
    p.start = {0, 0};

    const Color4F start{clamp01(c.startColor.r + c.startColorVariance.r * random11()),
                        clamp01(c.startColor.g + c.startColorVariance.g * random11()),
                        clamp01(c.startColor.b + c.startColorVariance.b * random11()),
                        clamp01(c.startColor.a + c.startColorVariance.a * random11())};
    const Color4F end{clamp01(c.endColor.r + c.endColorVariance.r * random11()),
                      clamp01(c.endColor.g + c.endColorVariance.g * random11()),
                      clamp01(c.endColor.b + c.endColorVariance.b * random11()),
                      clamp01(c.endColor.a + c.endColorVariance.a * random11())};
    p.color = start;
    // Change per second: a channel going from 1 to 0 over a life of 2 gets -0.5.
    p.deltaColor = {(end.r - start.r) / p.life, (end.g - start.g) / p.life, (end.b - start.b) / p.life,
                    (end.a - start.a) / p.life};

    p.size = std::max(0.0f, c.startSize + c.startSizeVariance * random11());
    if (c.endSize < 0) {
        p.deltaSize = 0;
    } else {
        const float endSize = std::max(0.0f, c.endSize + c.endSizeVariance * random11());
        p.deltaSize = (endSize - p.size) / p.life;
    }
    const float startSpin = c.startSpin + c.startSpinVariance * random11();
    const float endSpin = c.endSpin + c.endSpinVariance * random11();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) / p.life;

    const float angle = (c.angle + c.angleVariance * random11()) * kDegToRad;
    if (c.mode == ParticleConfig::Mode::Gravity) {
        const float speed = c.speed + c.speedVariance * random11();
        p.dir = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.radialAccel = c.radialAccel + c.radialAccelVariance * random11();
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVariance * random11();
    } else {
        const float startRadius = c.startRadius + c.startRadiusVariance * random11();
        const float endRadius = c.endRadius + c.endRadiusVariance * random11();
        p.radius = startRadius;
        p.deltaRadius = (endRadius - startRadius) / p.life;
        p.angle = angle;
        // Despite the field's name the stored value is radians per second, as step adds it
        // straight to the angle in radians.
        p.degreesPerSecond = (c.rotatePerSecond + c.rotatePerSecondVariance * random11()) * kDegToRad;
        // The position must include the starting radius offset, since step subtracts that offset
        // to find the centre again.
        p.pos = p.pos + Point{std::cos(angle) * startRadius, std::sin(angle) * startRadius};
    }
    m_particles.push_back(p);
}

void ParticleSystem::step(Particle& p, float dt) const {
    if (m_config.mode == ParticleConfig::Mode::Gravity) {
        // Directions are taken from p.start, the node's origin. At (3, 4) the length is 5, radial
        // is (0.6, 0.8) and tangential, a quarter turn counter-clockwise, is (-0.8, 0.6). At the
        // origin itself there is no direction, and the zero vector avoids a division by zero.
        Point radial = p.pos - p.start;
        const float length = std::hypot(radial.x, radial.y);
        radial = length > 0 ? radial * (1.0f / length) : Point{};
        const Point tangential{-radial.y, radial.x};
        const Point accel =
            radial * p.radialAccel + tangential * p.tangentialAccel + Point{m_config.gravityX, m_config.gravityY};
        // Velocity changes before position, so this step already moves with the new speed.
        p.dir = p.dir + accel * dt;
        p.pos = p.pos + p.dir * dt;
    } else {
        // Taking away the current offset gives the centre of the circle, which is not stored. It
        // has to happen before angle and radius change.
        const Point base = p.pos - Point{std::cos(p.angle) * p.radius, std::sin(p.angle) * p.radius};
        p.angle += p.degreesPerSecond * dt;
        p.radius = std::max(0.0f, p.radius + p.deltaRadius * dt);
        p.pos = base + Point{std::cos(p.angle) * p.radius, std::sin(p.angle) * p.radius};
    }
    p.color = {clamp01(p.color.r + p.deltaColor.r * dt), clamp01(p.color.g + p.deltaColor.g * dt),
               clamp01(p.color.b + p.deltaColor.b * dt), clamp01(p.color.a + p.deltaColor.a * dt)};
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

void ParticleSystem::update(float dt) {
    if (m_active && m_emissionRate > 0) {
        // The counter carries leftover time between frames. With 100 particles and a life of 2 the
        // rate is 50 and the interval 0.02, so a dt of 0.05 starts two particles and leaves 0.01.
        const float interval = 1.0f / m_emissionRate;
        const std::size_t capacity = static_cast<std::size_t>(m_config.maxParticles);
        m_emitCounter += dt;
        while (m_particles.size() < capacity && m_emitCounter > interval) {
            addParticle();
            // Paid even when addParticle dropped the particle; otherwise the loop might not end.
            m_emitCounter -= interval;
        }
        // A full pool does not save up particles for later.
        m_emitCounter = std::min(m_emitCounter, interval);
        m_elapsed += dt;
        if (m_config.duration >= 0 && m_elapsed > m_config.duration) stopSystem();
    }
    for (std::size_t i = 0; i < m_particles.size();) {
        Particle& p = m_particles[i];
        p.life -= dt;
        if (p.life > 0) {
            step(p, dt);
            ++i;
        } else {
            // The last particle fills the gap, which avoids shifting the rest but changes the
            // drawing order. The index stays put so that the moved particle is aged in this frame
            // too.
            p = m_particles.back();
            m_particles.pop_back();
        }
    }
    if (!m_active && m_particles.empty() && m_autoRemove && getParent()) {
        unscheduleUpdate();
        removeFromParent();  // the scheduler holds us for the rest of this call
    }
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToPixel) {
    if (m_particles.empty()) return;
    const std::uint8_t opacity = getDisplayedOpacity();
    if (opacity == 0) return;
    const Color3B& tint = getDisplayedColor();
    // Only the destination factor counts here: anything but one is drawn as normal alpha blending.
    const BlendMode blend = m_config.blend.isAdditive() ? BlendMode::Additive : BlendMode::Alpha;
    for (const Particle& p : m_particles) {
        const float half = p.size / 2;
        if (half <= 0) continue;
        // Spin is clockwise, as node rotations are.
        const float a = -p.rotation * kDegToRad;
        // Sine and cosine already contain the half size, so each corner is a plain sum. Unrotated,
        // the corners run low left, low right, high left, high right, and the low ones take v = 1.
        const float c = std::cos(a) * half, s = std::sin(a) * half;
        const Point corners[4] = {{p.pos.x - c + s, p.pos.y - s - c},
                                  {p.pos.x + c + s, p.pos.y + s - c},
                                  {p.pos.x - c - s, p.pos.y - s + c},
                                  {p.pos.x + c - s, p.pos.y + s + c}};
        // The product is computed as int, so it cannot overflow a byte: 128 with a tint of 128
        // gives 16384 / 255, which is 64.
        const std::uint8_t r = static_cast<std::uint8_t>(toByte(p.color.r) * tint.r / 255);
        const std::uint8_t g = static_cast<std::uint8_t>(toByte(p.color.g) * tint.g / 255);
        const std::uint8_t b = static_cast<std::uint8_t>(toByte(p.color.b) * tint.b / 255);
        const std::uint8_t alpha = static_cast<std::uint8_t>(toByte(p.color.a) * opacity / 255);
        static constexpr float kU[4] = {0, 1, 0, 1};
        static constexpr float kV[4] = {1, 1, 0, 0};
        Vertex quad[4];
        for (int i = 0; i < 4; ++i) {
            const Point px = nodeToPixel.apply(corners[i]);
            quad[i] = {px.x, px.y, r, g, b, alpha, kU[i], kV[i]};
        }
        renderer.drawQuad(m_texture, quad, blend);
    }
}

}  // namespace engine
