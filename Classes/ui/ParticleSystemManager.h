#pragma once

#include <string>

namespace engine {
class Node;
class ParticleSystem;
}  // namespace engine

/// The full-screen effects played over everything: the falling petals of a gift of flowers
/// and of system notices.
class ParticleSystemManager {
public:
    ParticleSystemManager() = delete;

    static inline const std::string FLOWER_FILE = "particle/piaohua.plist";
    /// The petals' place in the dialog hub's drawing order.
    static constexpr int kFlowerZ = 2;

    /// Plays the petals on the dialog hub; `value` has no effect. The emitter, or null (logged)
    /// when no hub is on stage or the file cannot be read.
    static engine::ParticleSystem* showFullScreenFlower(int value = 0);
    /// Plays the petals on `layer`: just above the top of the 640 x 960 screen, centred,
    /// blended additively, at z 2, removing themselves when done. Null (logged) when `layer`
    /// is null or the file cannot be read.
    static engine::ParticleSystem* showFullScreenFlowerOn(engine::Node* layer);
};
