/*
 * Decides where the light may start and step on the nine-cell grid, using only the neighbour
 * tables and the taken flags passed in. Each query first filters a table row down to its free
 * cells, then picks from what is left. It keeps no state, so the caller holds the current cell and
 * supplies the random source.
 */
#include "rewards_shop/JiuGongGeRules.h"

#include <vector>

namespace jiugongge_rules {
namespace {
// The range check also rejects the -1 entries that pad the neighbour tables.
bool free(int cell, const Taken& taken) { return cell >= 0 && cell < kCells && !taken[static_cast<std::size_t>(cell)]; }

std::vector<int> freeOf(const int (&table)[kCells][4], int cell, const Taken& taken) {
    std::vector<int> out;
    if (cell < 0 || cell >= kCells) return out;
    for (int n : table[cell])
        if (free(n, taken)) out.push_back(n);
    return out;
}

int pick(const std::vector<int>& cells, Random random) {
    // The list must not be empty, which the callers check first. A null source or an index out of
    // range gives the first entry.
    const int i = random ? random(static_cast<int>(cells.size())) : 0;
    return cells[static_cast<std::size_t>(i >= 0 && i < static_cast<int>(cells.size()) ? i : 0)];
}
}  // namespace

bool isolated(int cell, const Taken& taken) {
    return freeOf(zonghengkezou, cell, taken).empty() && freeOf(xiekezou, cell, taken).empty();
}

int randomStart(const Taken& taken, Random random) {
    std::vector<int> cells;
    for (int c = 0; c < kCells; ++c)
        if (free(c, taken) && !isolated(c, taken)) cells.push_back(c);
    return cells.empty() ? -1 : pick(cells, random);
}

int nextStep(int cell, const Taken& taken, Random random) {
    const std::vector<int> orthogonal = freeOf(zonghengkezou, cell, taken);
    // From cell 0 with 1 and 3 free, either is drawn. With 1 taken the light goes diagonally to 8,
    // and only when 8 is taken too does it move to 3.
    if (orthogonal.size() >= 2) return pick(orthogonal, random);
    const std::vector<int> diagonal = freeOf(xiekezou, cell, taken);
    if (!diagonal.empty()) return pick(diagonal, random);
    return orthogonal.empty() ? 0 : orthogonal.front();
}

int nearSearch(int cell, const Taken& taken, const std::array<int, kCells>& cards, int target) {
    for (const auto* table : {&zonghengkezou, &xiekezou})
        for (int n : freeOf(*table, cell, taken))
            if (cards[static_cast<std::size_t>(n)] == target) return n;
    return -1;
}

}  // namespace jiugongge_rules
