#pragma once

#include "engine/base/Array.h"

/// Reads a server list of reward lines ([type, amount, id, extra] each) into `lines` as
/// `UserResourceData` records: the list ends with exactly the source's lines, in order, the
/// records held before refilled in place; elements that are not arrays are skipped and a source
/// that is not an array leaves `lines` empty.
void readRewardLines(engine::Array* lines, const engine::Object* source);
