#pragma once

#include <array>

/// Arena constants: the rank groups and how far up a player may challenge.
class ArenaDefine {
public:
    struct RankGroup {
        int from;
        int to;
        int step;
    };
    /// Rank groups [from rank, to rank, step], best ranks first.
    static constexpr std::array<RankGroup, 7> RANK_GROUP{{{1, 10, 5},
                                                          {11, 50, 5},
                                                          {51, 100, 5},
                                                          {101, 200, 15},
                                                          {201, 500, 40},
                                                          {501, 1000, 60},
                                                          {1001, 10000000, 400}}};
    static constexpr int MAX_CHALLENGE_POS = 5;

    /// The step of the first group holding `rank`; MAX_CHALLENGE_POS when none holds it.
    [[nodiscard]] static int getPrevRange(int rank);
};
