#pragma once

#include "engine/base/Object.h"

namespace engine {
class Array;
}

namespace duel_rules {
inline constexpr int kTimeout = 20;
/// Sends `command` on the game-data connection with (target, selector) as its callback (held
/// weakly, so a screen closed meanwhile is skipped); logged and nothing without a connection.
void send(const char* command, engine::Array* params, engine::Object* target, engine::SelCallFuncO selector);
/// The opponent records of a list reply [code, records]: element 1 when it is an array, each
/// record read with `UserRankInfo::loadFromPack` (anything but an array is skipped, logged).
/// New, autoreleased; empty for any other reply.
[[nodiscard]] engine::Array* opponentsOf(engine::Object* reply, const char* what);
}  // namespace duel_rules
