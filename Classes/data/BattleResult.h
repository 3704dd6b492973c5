#pragma once

/// Result codes of a fight.
class BattleResult {
public:
    static constexpr int WIN = 1;
    static constexpr int LOSE = 0;
};
