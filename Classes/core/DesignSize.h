#pragma once

#include "engine/scene/Geometry.h"

/// The design screen every layout of the game is written for, in points: shown whole on any
/// window by the director's show-all mapping.
namespace design_size {

inline constexpr float kWidth = 640.0f;
inline constexpr float kHeight = 960.0f;
inline constexpr engine::Size kSize{kWidth, kHeight};

}  // namespace design_size
