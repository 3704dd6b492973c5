#pragma once

#include <string>

#include "net/ReplyReader.h"

namespace engine {
class Object;
}

/// What the push handlers share: the refusal of a push that lacks what its member reads, and
/// the floating texts they show.
namespace push_data {

/// Logs that `command` came without what its member reads and is dropped; always false, so
/// that a member can `return refuse(...)`.
bool refuse(const char* command, const char* what);
/// The text of a text id.
[[nodiscard]] std::string text(const char* tid);
/// A floating message on the dialog hub on stage (none without one).
void floatText(const std::string& message, float seconds = 1.5f);

}  // namespace push_data
