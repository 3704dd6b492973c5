#pragma once

namespace engine {
class Object;
}

/// The answer to a VIP-level or first-charge claim: [code, VIP record, exchange records].
namespace vip_reward {

/// Applies a successful claim (the VIP record reloaded, each reward given, "tqd_351" and the
/// rewards floated) and returns true; a refused or malformed one floats "tqd_807", changes
/// nothing and returns false.
bool apply(engine::Object* data, const char* command);

}  // namespace vip_reward
