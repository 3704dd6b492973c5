/*
 * Turns elapsed time into bone poses and event callbacks for one movement at a time. play() picks
 * the movement, poses its first frame and queues a Start event. After that, update() moves the
 * time on, gathers the frame events passed, poses the bones and only then calls the handlers. Two
 * times are kept: m_time drives the pose, and m_eventTime marks how far frame events have been
 * reported. Each event carries the generation it was made in, and play() and stop() raise that
 * number, so events left from before are skipped.
 */
#include "engine/fx/ArmatureAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/fx/Armature.h"
#include "engine/fx/Bone.h"

namespace engine {

namespace {

// Frame times are float sums (thirty 1/30 s steps fall just short of a second): times this
// close to a key frame or to the end count as reaching it.
constexpr float kEpsilon = 1e-3f;

// A stall long enough to wrap a short loop more often than this reports only this many.
constexpr int kMaxWrapsPerUpdate = 64;

float lerp(float a, float b, float t) { return a + (b - a) * t; }

// Rounds to nearest instead of truncating: 0 to 255 at t = 0.5 gives 127.5, stored as 128.
std::uint8_t lerpByte(std::uint8_t a, std::uint8_t b, float t) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(lerp(a, b, t)), 0L, 255L));
}

}  // namespace

ArmatureAnimation::ArmatureAnimation(Armature* armature, std::shared_ptr<const AnimationData> data)
    : m_armature(armature), m_data(std::move(data)) {}

ArmatureAnimation::~ArmatureAnimation() = default;

bool ArmatureAnimation::hasMovement(const std::string& movement) const {
    return m_data && m_data->movement(movement) != nullptr;
}

int ArmatureAnimation::getMovementCount() const { return m_data ? static_cast<int>(m_data->movements.size()) : 0; }

const std::string& ArmatureAnimation::getCurrentMovementID() const { return m_movementName; }

// A negative scale becomes 0, so time never runs backwards. At 0 the movement stands still while
// isPlaying() stays true.
void ArmatureAnimation::setSpeedScale(float scale) { m_speedScale = scale > 0 ? scale : 0; }

void ArmatureAnimation::setMovementEventCallFunc(Object* target, SelMovementEvent selector) {
    m_movementTarget.reset(target);
    m_movementSelector = selector;
}

void ArmatureAnimation::setFrameEventCallFunc(Object* target, SelFrameEvent selector) {
    m_frameTarget.reset(target);
    m_frameSelector = selector;
}

// The name is looked up before any state changes, so a failed call leaves the running movement
// alone. Playing the current movement again restarts it from frame 0.
void ArmatureAnimation::play(const std::string& movement, int loop) {
    const MovementData* data = m_data ? m_data->movement(movement) : nullptr;
    if (!data) {
        log("ArmatureAnimation: %s has no movement %s", m_armature ? m_armature->getArmatureName().c_str() : "?",
            movement.c_str());
        return;
    }
    // Points into m_data, which this object shares ownership of, so the pointer stays valid even
    // after the export is unloaded.
    m_movement = data;
    m_movementName = movement;
    m_loop = loop < 0 ? data->loop : loop > 0;
    m_time = 0;
    // Below 0 so that an event on key frame 0 still counts as newly passed; starting at 0 would
    // skip it.
    m_eventTime = -1;
    m_playing = true;
    m_paused = false;
    m_complete = false;
    ++m_generation;
    // Two plays between updates therefore report only the second one's Start.
    m_pending.clear();
    Event start;
    start.type = MovementEventType::Start;
    start.name = movement;
    start.generation = m_generation;
    m_pending.push_back(std::move(start));
    // Posed at once, so the armature doesn't show the old pose until the next update.
    applyPose(0);
}

// m_movement and m_time are kept, so getCurrentFrame() still tells where it stopped. resume()
// can't restart it because m_playing is false; only play() can.
void ArmatureAnimation::stop() {
    m_playing = false;
    m_paused = false;
    ++m_generation;  // nothing more of this movement is reported
    m_pending.clear();
}

void ArmatureAnimation::pause() {
    if (m_playing) m_paused = true;
}

void ArmatureAnimation::resume() { m_paused = false; }

// Picks, for each bone, the last key frame at or before the time and blends towards the next one
// if it tweens. With keys at 0 and 10, time 5 gives p = 0.5, so an x going from 0 to 20 is posed
// at 10. Before the first key frame that frame is used as it is, and after the last one its values
// hold.
void ArmatureAnimation::applyPose(float time) {
    if (!m_armature || !m_movement) return;
    for (Bone* bone : m_armature->getBones()) {
        const MovementBoneData* track = m_movement->bone(bone->getBoneName());
        if (!track || track->frames.empty()) continue;  // keeps its setup pose
        const auto& frames = track->frames;
        std::size_t k = 0;
        while (k + 1 < frames.size() && static_cast<float>(frames[k + 1].index) <= time + kEpsilon) ++k;
        const FrameData& f = frames[k];
        ArmatureTransform t = f.transform;
        Color3B color{f.red, f.green, f.blue};
        std::uint8_t alpha = f.alpha;
        // When the epsilon has already moved k to a key frame slightly ahead of the time, that key
        // is shown exactly, without blending.
        if (f.tween && k + 1 < frames.size() && time > f.index) {
            const FrameData& n = frames[k + 1];
            const float span = static_cast<float>(n.index - f.index);
            const float p = span > 0 ? std::clamp((time - static_cast<float>(f.index)) / span, 0.0f, 1.0f) : 0.0f;
            t = {lerp(f.transform.x, n.transform.x, p), lerp(f.transform.y, n.transform.y, p),
                 lerp(f.transform.scaleX, n.transform.scaleX, p), lerp(f.transform.scaleY, n.transform.scaleY, p),
                 lerp(f.transform.rotation, n.transform.rotation, p)};
            color = {lerpByte(f.red, n.red, p), lerpByte(f.green, n.green, p), lerpByte(f.blue, n.blue, p)};
            alpha = lerpByte(f.alpha, n.alpha, p);
        }
        // The picture isn't blended: it switches when its key frame is reached.
        bone->applyPose(t, color, alpha, f.displayIndex);
    }
}

// Appends the events with key frames after `from` and up to `to`: from 10 to 12 gives 11 and 12,
// since 10 went out last time. Without includeEnd, a key frame at `to` itself is left out.
void ArmatureAnimation::collectFrameEvents(float from, float to, bool includeEnd, std::vector<Event>& out) const {
    if (!m_armature || !m_movement) return;
    const std::size_t first = out.size();
    for (Bone* bone : m_armature->getBones()) {
        const MovementBoneData* track = m_movement->bone(bone->getBoneName());
        if (!track) continue;
        for (const FrameData& f : track->frames) {
            const auto at = static_cast<float>(f.index);
            if (f.event.empty() || at <= from + kEpsilon || at > to + kEpsilon || (!includeEnd && at >= to - kEpsilon))
                continue;
            Event e;
            e.movement = false;
            e.name = f.event;
            e.bone = bone;
            e.keyFrame = f.index;
            e.frame = static_cast<int>(to);
            e.generation = m_generation;
            out.push_back(std::move(e));
        }
    }
    // Events were gathered bone by bone, so they are put in time order here. Only the new ones are
    // sorted, which keeps a Start or LoopComplete already in the list in its place; ties keep bone
    // order.
    std::stable_sort(out.begin() + static_cast<long>(first), out.end(),
                     [](const Event& a, const Event& b) { return a.keyFrame < b.keyFrame; });
}

void ArmatureAnimation::update(float dt) {
    if (!m_armature) return;
    // A handler may drop the last reference to this animation while the loop below still uses it.
    RetainGuard self(this);
    std::vector<Event> events;
    // Taken before the playing check, so a Start is reported even when the movement is paused. A
    // play() made by a handler queues into m_pending, not into the list being walked.
    events.swap(m_pending);

    if (m_playing && !m_paused && m_movement) {
        const float fps = ArmatureExportReader::kFramesPerSecond * m_movement->speedScale * m_speedScale;
        // At least one frame, so a movement of duration 0 still ends or wraps and the loop below
        // always takes something off t.
        const auto length = static_cast<float>(std::max(1, m_movement->duration));
        float t = m_time + dt * fps;
        if (!m_loop) {
            const bool done = t + kEpsilon >= length;
            if (done) t = length;
            collectFrameEvents(m_eventTime, t, true, events);
            m_time = m_eventTime = t;
            applyPose(t);
            if (done) {
                m_playing = false;
                m_complete = true;
                Event e;
                e.type = MovementEventType::Complete;
                e.name = m_movementName;
                e.generation = m_generation;
                events.push_back(std::move(e));
            }
        } else {
            float from = m_eventTime;
            // One pass per wrap. With length 30, time 29 and a step of 2, t is 31: the rest of the
            // old pass is reported, then LoopComplete, then t = 1 and key frames 0 and 1 follow.
            for (int wraps = 0; t + kEpsilon >= length; ++wraps) {
                if (wraps == kMaxWrapsPerUpdate) {
                    // Past the limit the remaining whole passes are dropped unreported, and only
                    // the position within the last one is kept.
                    t = std::fmod(t, length);
                    if (t + kEpsilon >= length) t = 0;
                    from = -1;
                    break;
                }
                collectFrameEvents(from, length, false, events);
                Event e;
                e.type = MovementEventType::LoopComplete;
                e.name = m_movementName;
                e.generation = m_generation;
                events.push_back(std::move(e));
                // A t that wrapped just short of the length, such as 29.9995 of 30, would go
                // negative without the max.
                t = std::max(0.0f, t - length);
                from = -1;
            }
            collectFrameEvents(from, t, true, events);
            m_time = m_eventTime = t;
            applyPose(t);
        }
    }

    for (const Event& e : events) {
        // A handler that played another movement, stopped this one or let the armature go
        // ends the reports of this one.
        if (e.generation != m_generation || !m_armature) continue;
        dispatch(e);
    }
}

// The armature and the target are both retained for the call, since the handler may release
// either. A missing target or selector drops the event silently.
void ArmatureAnimation::dispatch(const Event& event) {
    RetainGuard armature(m_armature);
    if (event.movement) {
        Object* target = m_movementTarget.get();
        if (!target || !m_movementSelector) return;
        RetainGuard guard(target);
        (target->*m_movementSelector)(m_armature, event.type, event.name);
    } else {
        Object* target = m_frameTarget.get();
        if (!target || !m_frameSelector) return;
        RetainGuard guard(target);
        (target->*m_frameSelector)(event.bone, event.name, event.keyFrame, event.frame);
    }
}

}  // namespace engine
