/*
 * Computes the couples tab's shares, result texts, competitor order and page moves from plain
 * values, with no state kept between calls.
 */
#include "pvp_social/CouplesRules.h"

#include <algorithm>
#include <climits>
#include <numeric>

#include "engine/base/Log.h"

namespace couples {
namespace {
int clampToInt(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }
}  // namespace

Shares heartShares(int stones, int husbandWeight, int wifeWeight) {
    // Widened first, so that two large weights cannot overflow the sum.
    const long long sum = static_cast<long long>(husbandWeight) + wifeWeight;
    if (sum == 0) {
        engine::log("couples: share weights %d and %d sum to 0, no share", husbandWeight, wifeWeight);
        return {};
    }
    // The division comes first and loses its remainder: 100 stones with weights 3 and 2 give a
    // unit of 20, then 20 x 3 / 3 = 20 and 20 x 2 / 3 = 13.
    const long long unit = stones / sum;
    return {clampToInt(unit * husbandWeight / 3), clampToInt(unit * wifeWeight / 3)};
}

std::string signedLine(const std::string& prefix, int value) {
    return prefix + (value >= 1 ? "+" : "") + std::to_string(value);
}

const char* poachingResultTid(int value) { return value >= 1 ? "tqd_679" : "tqd_680"; }

std::vector<std::size_t> competitorOrder(const std::vector<int>& scores) {
    std::vector<std::size_t> order(scores.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Sorts indices, not scores: 5, 9, 9 gives 1, 2, 0. Writing pass + 1 avoids an unsigned wrap
    // for an empty list.
    for (std::size_t pass = 0; pass + 1 < order.size(); ++pass)
        for (std::size_t i = 0; i + 1 < order.size() - pass; ++i)
            if (scores[order[i]] < scores[order[i + 1]]) std::swap(order[i], order[i + 1]);
    return order;
}

int pageAsked(const std::string& word, int page, bool lastPage) {
    // From page 2 this gives 1; from page 1 it gives 0, the refusal.
    if (word == "pre") return page < 2 ? 0 : page - 1;
    if (word == "next") return lastPage ? 0 : page + 1;
    return page;
}

}  // namespace couples
