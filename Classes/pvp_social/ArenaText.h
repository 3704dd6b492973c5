#pragma once

#include <string>

#include "engine/scene/Geometry.h"

class WQLabel;

/// The texts and labels the arena screens share.
namespace arena_text {

/// The text of a text id.
[[nodiscard]] std::string text(const char* tid);
/// A floating message of 1.5 s.
void floatText(const std::string& message);
/// A left-aligned label of the default font, `w` x `h`, at as3 (x, y).
WQLabel* label(float w, float h, const std::string& text, int size, const engine::Color3B& color, float x, float y);
/// The hours:minutes:seconds text of a number of seconds.
[[nodiscard]] std::string timeLeft(int seconds);

}  // namespace arena_text
