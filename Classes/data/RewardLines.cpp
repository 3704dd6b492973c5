/*
 * Reloads reward records in place, handing each line to loadFromPack.
 */
#include "data/RewardLines.h"

#include "data/RecordStore.h"
#include "data/UserResourceData.h"

void readRewardLines(engine::Array* lines, const engine::Object* source) {
    // One array cannot serve as both, since refill changes lines while walking source.
    if (!lines || lines == source) return;
    RecordStore::refill<UserResourceData>(
        lines, source, [](UserResourceData* line, engine::Array* data) { line->loadFromPack(data); });
}
