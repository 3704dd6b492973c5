#pragma once

#include <initializer_list>
#include <string>

#include "engine/base/Object.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Label.h"

class WQLabel;

/// What the quest, daily-action and reward panels share: their requests, labels and texts.
namespace quest_common {

constexpr int kTimeout = 20;

/// Sends `command` with int parameters on the game-data connection, answered to (target,
/// selector); nothing without a connection.
void send(const char* command, std::initializer_list<int> params, engine::Object* target,
          engine::SelCallFuncO selector);
/// The text of a text id.
[[nodiscard]] std::string text(const char* tid);
/// A floating message of a text for 1.5 s.
void floatText(const std::string& content);
/// A label of DEFAULT_FONT at `size` in `color`, w x h at as3 (x, y), left-aligned.
WQLabel* label(float w, float h, int size, const std::string& content, const engine::Color3B& color, float x, float y,
               engine::TextHAlignment align = engine::TextHAlignment::Left);
/// Applies a reward change record; false (nothing applied) when the element is not one.
bool giveReward(engine::Object* element);
/// The display text of a change record's merged lines ("" when it is none).
[[nodiscard]] std::string rewardText(engine::Object* element);

}  // namespace quest_common
