#pragma once

#include "engine/base/Array.h"

/// Reads a server list of reward lines ([type, amount, id, extra] each) into `lines`, which
/// ends with exactly the source's lines, in order; elements that are not arrays are skipped
/// and a source that is not an array leaves `lines` empty.
void readRewardLines(engine::Array* lines, const engine::Object* source);
