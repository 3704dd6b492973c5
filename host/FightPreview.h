#pragma once

#include <string>

/// Test tooling: the host script's `fight normal|boss-won|boss-lost|arena`. Builds the fight
/// view over the scene layer from the player's formation 1 and sample enemies, lets the
/// figures in and replays the given result. It logs its stages ("fight preview: KIND ready",
/// "... striking", "... ended"; after the lost popup's attack again "... ready" once more) for
/// the script's waitlog lines.
namespace fight_preview {

/// True for the four kinds.
[[nodiscard]] bool isKind(const std::string& kind);
/// Starts a preview of `kind` (a running one is removed first); false (logged) without the
/// game layers.
bool start(const std::string& kind);

}  // namespace fight_preview
