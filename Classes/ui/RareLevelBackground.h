#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Action;
}

/// The slowly turning ray burst behind a card of a rarity: a disc and twelve rays around the
/// layer's origin, turning 30 degrees a second for ever. Anchored at its origin, which its
/// position places.
class RareLevelBackground : public engine::Layer {
public:
    /// An empty burst, autoreleased.
    static RareLevelBackground* create();
    ~RareLevelBackground() override;

    bool init() override;
    /// Builds the burst of rarity `level` ("itembg_<level>.png" and twelve "line_<level>.png")
    /// in place of the previous one and starts it turning.
    void setRareLevel(int level);

    [[nodiscard]] int getRareLevel() const { return m_level; }

    static constexpr int kRays = 12;
    static constexpr float kDegreesPerSecond = 30;

private:
    RareLevelBackground() = default;

    int m_level = 0;
    engine::Action* m_turning = nullptr;
};
