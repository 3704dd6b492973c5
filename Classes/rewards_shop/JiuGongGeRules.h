#pragma once

#include <array>

/// The light of the nine-grid lottery: the grid's cells (0-8, 8 the centre), their neighbours
/// and the light's steps. A cell is taken when its card was drawn already in this deal.
namespace jiugongge_rules {

constexpr int kCells = 9;
using Taken = std::array<bool, kCells>;
/// Draws an index from 0 to count - 1.
using Random = int (*)(int count);

/// The cell number at each screen position, row by row from the top left.
constexpr std::array<int, kCells> tGeZiShunXu{0, 1, 2, 3, 8, 7, 6, 5, 4};
/// Orthogonal and diagonal neighbours, four entries per cell, -1 for none.
constexpr int zonghengkezou[kCells][4] = {{1, 3, -1, -1}, {0, 2, 8, -1},  {1, 7, -1, -1}, {0, 6, 8, -1}, {5, 7, -1, -1},
                                          {4, 6, 8, -1},  {3, 5, -1, -1}, {2, 4, 8, -1},  {1, 3, 5, 7}};
constexpr int xiekezou[kCells][4] = {{8, -1, -1, -1}, {3, 7, -1, -1},  {8, -1, -1, -1}, {1, 5, -1, -1}, {8, -1, -1, -1},
                                     {3, 7, -1, -1},  {8, -1, -1, -1}, {1, 5, -1, -1},  {0, 2, 4, 6}};

/// Every neighbour of both tables taken.
[[nodiscard]] bool isolated(int cell, const Taken& taken);
/// A cell neither taken nor isolated, chosen at random; -1 when there is none.
[[nodiscard]] int randomStart(const Taken& taken, Random random);
/// The light's next cell: one of two or more free orthogonal neighbours, else a free diagonal
/// one, else the single free orthogonal one, else cell 0.
[[nodiscard]] int nextStep(int cell, const Taken& taken, Random random);
/// The first free neighbour (orthogonal ones first, in table order) whose card is `target`;
/// -1 when none is.
[[nodiscard]] int nearSearch(int cell, const Taken& taken, const std::array<int, kCells>& cards, int target);

}  // namespace jiugongge_rules
