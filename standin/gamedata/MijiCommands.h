#pragma once

namespace standin {
class World;
}

namespace standin::gamedata {

/// Moves a player's secret-manual clock (syntheses and truces) `seconds` forward, so a test
/// can let an hour pass; false without a character.
bool shiftManualClock(World& world, int playerId, int seconds);

}  // namespace standin::gamedata
