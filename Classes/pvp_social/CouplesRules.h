#pragma once

#include <cstddef>
#include <string>
#include <vector>

/// The rules of the couples tab that need no widget: the row roles, the heart-stone shares,
/// the result lines and the order of a poaching's competitors.
namespace couples {

inline constexpr int kPageSize = 10;

// The role words stored on a couple row's button; the three must stay distinct.
inline constexpr const char* ROLE_POACH = "tqd_688";
inline constexpr const char* ROLE_SEIZE = "tqd_625";
inline constexpr const char* ROLE_VIEW = "tqd_616";

/// What each partner of a couple stands for in a heart-seizing.
struct Shares {
    int husband = 0;
    int wife = 0;
};

/// (stones / (a + b)) x a / 3 and the same with b, each division cut toward zero. Weights
/// summing to 0 give no share at all (logged), and the products stay within the int range.
[[nodiscard]] Shares heartShares(int stones, int husbandWeight, int wifeWeight);

/// `prefix` followed by "+value" for a value of 1 or more, else the plain number.
[[nodiscard]] std::string signedLine(const std::string& prefix, int value);

/// The text id opening a poaching result: "tqd_679" for a value of 1 or more, else "tqd_680".
[[nodiscard]] const char* poachingResultTid(int value);

/// The order of competitors by score, highest first; neighbours are swapped only when the
/// left score is strictly lower, so equal scores keep the server's order.
[[nodiscard]] std::vector<std::size_t> competitorOrder(const std::vector<int>& scores);

/// Which page a pager word asks for from `page`: "pre" one back, "next" one on, any other the
/// same page. 0 when the move is refused ("pre" on the first page, "next" after the last).
[[nodiscard]] int pageAsked(const std::string& word, int page, bool lastPage);

}  // namespace couples
