#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/fx/ArmatureData.h"

namespace engine {

class Armature;
class Bone;

enum class MovementEventType { Start, Complete, LoopComplete };

/// Movement event handler: (armature, event, movement name).
using SelMovementEvent = void (Object::*)(Armature*, MovementEventType, const std::string&);
/// Frame event handler: (bone, event name, key frame index, frame index reached).
using SelFrameEvent = void (Object::*)(Bone*, const std::string&, int, int);

template <class T>
SelMovementEvent movementEventSelector(void (T::*method)(Armature*, MovementEventType, const std::string&)) {
    return static_cast<SelMovementEvent>(method);
}
template <class T>
SelFrameEvent frameEventSelector(void (T::*method)(Bone*, const std::string&, int, int)) {
    return static_cast<SelFrameEvent>(method);
}

/// Plays an armature's movements, one at a time.
///
/// Time: a movement lasts its duration in export frames, run at
/// ArmatureExportReader::kFramesPerSecond times its own speed scale times the animation's.
/// Events are reported from the armature's frame update, never from inside play(): Start
/// on the first update after play; each frame event when the time passes its key frame;
/// for a movement played once, Complete when it reaches its end (the last pose stays and
/// the animation stops); for a looping one, LoopComplete each time it wraps. An event of a
/// movement that another play() has replaced in the meantime is dropped. Handlers are
/// (target, selector) pairs held weakly.
class ArmatureAnimation : public Object {
public:
    /// Loop setting of play(): the movement's own flag.
    static constexpr int kLoopAsExported = -1;

    explicit ArmatureAnimation(Armature* armature, std::shared_ptr<const AnimationData> data);
    ~ArmatureAnimation() override;

    /// Plays the named movement from its start: loop -1 as exported, 0 once, above 0 looping.
    /// An unknown name is logged and changes nothing.
    void play(const std::string& movement, int loop = kLoopAsExported);
    /// Stops where it is (the pose stays; no more events).
    void stop();
    void pause();
    void resume();
    [[nodiscard]] bool isPlaying() const { return m_playing && !m_paused; }
    [[nodiscard]] bool isPaused() const { return m_paused; }
    /// True once a movement played once has reached its end.
    [[nodiscard]] bool isComplete() const { return m_complete; }
    [[nodiscard]] const std::string& getCurrentMovementID() const;
    /// Time into the current movement, in export frames.
    [[nodiscard]] float getCurrentFrame() const { return m_time; }
    [[nodiscard]] bool hasMovement(const std::string& movement) const;
    [[nodiscard]] int getMovementCount() const;
    /// Multiplies the speed of every movement (1 by default).
    void setSpeedScale(float scale);
    [[nodiscard]] float getSpeedScale() const { return m_speedScale; }

    void setMovementEventCallFunc(Object* target, SelMovementEvent selector);
    void setFrameEventCallFunc(Object* target, SelFrameEvent selector);

    /// Advances by `dt` seconds and reports what happened (the armature calls it).
    void update(float dt);
    /// Forgets the armature (it is being destroyed).
    void detach() { m_armature = nullptr; }

private:
    struct Event {
        bool movement = true;
        MovementEventType type = MovementEventType::Start;
        std::string name;  // movement or frame event name
        Bone* bone = nullptr;
        int keyFrame = 0;
        int frame = 0;
        unsigned int generation = 0;
    };

    void applyPose(float time);
    void collectFrameEvents(float from, float to, bool includeEnd, std::vector<Event>& out) const;
    void dispatch(const Event& event);

    Armature* m_armature;  // the owner
    std::shared_ptr<const AnimationData> m_data;
    const MovementData* m_movement = nullptr;
    std::string m_movementName;
    bool m_loop = false;
    bool m_playing = false;
    bool m_paused = false;
    bool m_complete = false;
    float m_time = 0;
    float m_eventTime = -1;  // frame events up to here have been reported
    float m_speedScale = 1;
    unsigned int m_generation = 0;
    std::vector<Event> m_pending;  // Start events waiting for the next update
    std::vector<Event> m_scratch;

    WeakRef<Object> m_movementTarget;
    SelMovementEvent m_movementSelector = nullptr;
    WeakRef<Object> m_frameTarget;
    SelFrameEvent m_frameSelector = nullptr;
};

}  // namespace engine
