/*
 * Checks the rules that move a light over a nine-cell board: the next step, cut-off cells, the
 * starting cell and the search beside the light. The functions take the taken cells, and a chooser
 * where chance is involved, as arguments. The tests therefore need no screen, and g_pick fixes
 * each choice.
 */
#include <gtest/gtest.h>

#include "rewards_shop/JiuGongGeRules.h"

namespace {

namespace rules = jiugongge_rules;

int g_pick = 0;
// Caps the choice at the last candidate, so a large g_pick means the last one.
int pick(int count) { return g_pick < count ? g_pick : count - 1; }

rules::Taken takenOf(std::initializer_list<int> cells) {
    rules::Taken taken{};
    for (int c : cells) taken[static_cast<std::size_t>(c)] = true;
    return taken;
}

TEST(JiuGongGeRulesTest, TheLightStepsOrthogonallyThenDiagonally) {
    struct Case {
        const char* name;
        int from;
        std::initializer_list<int> taken;
        int choice;
        int next;
    };
    // With 0, 8 and 3 taken, cell 1 has 2 left orthogonally and 7 diagonally, and the diagonal
    // wins.
    const Case cases[] = {
        {"two free orthogonal neighbours: one of them", 1, {}, 1, 2},
        {"the first of them", 1, {}, 0, 0},
        {"one orthogonal and one diagonal free: the diagonal", 1, {0, 8, 3}, 0, 7},
        {"one orthogonal free, no diagonal: the orthogonal", 0, {1, 8}, 0, 3},
        {"nothing free: cell 0", 0, {1, 3, 8}, 0, 0},
        {"the centre picks among four", 8, {}, 3, 7},
    };
    for (const Case& c : cases) {
        g_pick = c.choice;
        EXPECT_EQ(rules::nextStep(c.from, takenOf(c.taken), &pick), c.next) << c.name;
    }
}

TEST(JiuGongGeRulesTest, IsolatedCellsAndTheRandomStart) {
    // Cell 0 has 1 and 3 orthogonally and 8 diagonally.
    EXPECT_TRUE(rules::isolated(0, takenOf({1, 3, 8})));
    EXPECT_FALSE(rules::isolated(0, takenOf({1, 3})));
    // One free neighbour, here cell 6, is enough to keep the centre from being isolated.
    EXPECT_FALSE(rules::isolated(8, takenOf({1, 3, 5, 7, 0, 2, 4})));
    // The start skips taken and isolated cells: with 1-4, 7 and 8 taken, 0 is cut off; 5 and 6 remain.
    g_pick = 0;
    EXPECT_EQ(rules::randomStart(takenOf({1, 2, 3, 4, 7, 8}), &pick), 5);
    g_pick = 1;
    EXPECT_EQ(rules::randomStart(takenOf({1, 2, 3, 4, 7, 8}), &pick), 6);
    // 0 and 6 alone free: both cut off, no start.
    EXPECT_EQ(rules::randomStart(takenOf({1, 2, 3, 4, 5, 7, 8}), &pick), -1);
    EXPECT_EQ(rules::randomStart(takenOf({0, 1, 2, 3, 4, 5, 6, 7, 8}), &pick), -1);
}

TEST(JiuGongGeRulesTest, TheNearSearchLooksOrthogonallyFirst) {
    std::array<int, rules::kCells> cards{};
    // Card numbers are 100 plus the cell, so card 107 lies on cell 7.
    for (int c = 0; c < rules::kCells; ++c) cards[static_cast<std::size_t>(c)] = 100 + c;
    EXPECT_EQ(rules::nearSearch(1, takenOf({}), cards, 102), 2);    // orthogonal
    EXPECT_EQ(rules::nearSearch(1, takenOf({}), cards, 107), 7);    // diagonal
    EXPECT_EQ(rules::nearSearch(1, takenOf({7}), cards, 107), -1);  // taken
    EXPECT_EQ(rules::nearSearch(1, takenOf({}), cards, 104), -1);   // not next to the light
}

TEST(JiuGongGeRulesTest, TheGridOrderPutsTheCentreInTheMiddle) {
    EXPECT_EQ(rules::tGeZiShunXu[4], 8);
    EXPECT_EQ(rules::tGeZiShunXu[8], 4);
}

}  // namespace
