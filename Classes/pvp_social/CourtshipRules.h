#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Array;
}

/// The rules of the courtship screen that need no widget: the refusals, the gender match,
/// the countdowns, the invitation limit and the order of the notice list.
namespace courtship {

inline constexpr int kTimeout = 20;
inline constexpr int kFightType = 3;
inline constexpr int kNoticeLifetime = 10800;
inline constexpr int kContestCoolDown = 300;
inline constexpr int kNoticeItem = 16;
inline constexpr int kDivorceLetter = 17;
inline constexpr unsigned kInviteGapMs = 10000;
inline constexpr int kGenderAny = 2;

/// What "QIANGQIN.CANJIA_QIANGQIN" answers on success: the shipped table's "tqd_673" (a test
/// checks that they agree). Comparing with the loaded table would let a translation refuse
/// every join.
inline constexpr const char* JOIN_ACCEPTED_TEXT = "You have joined the courtship.";
inline constexpr const char* JOIN_ACCEPTED_TID = "tqd_673";

// The role words stored on the buttons; each pair must stay distinct.
inline constexpr const char* ROLE_CONTEST = "tqd_703";
inline constexpr const char* ROLE_VIEW = "tqd_616";
inline constexpr const char* ROLE_TAKING_PART = "canyuzhong";
inline constexpr const char* ROLE_ATTACK = "tqd_615";
inline constexpr const char* ROLE_BUY = "tqd_546";
inline constexpr const char* ROLE_USE = "tqd_353";

/// The text id refusing a join, or null: partner first, then participating, publishing, poaching.
[[nodiscard]] const char* joinRefusal(bool hasPartner, bool participating, bool publishing, bool poaching);
/// The text id refusing to publish, or null: participating, publishing, poaching.
[[nodiscard]] const char* publishRefusal(bool participating, bool publishing, bool poaching);
/// A notice wanting `wanted` (1 male, 0 female, 2 any) accepts a player of `gender`.
[[nodiscard]] bool genderMatches(int wanted, int gender);
/// The text id of a wanted gender: "tqd_209" male, "tqd_210" female, else any.
[[nodiscard]] const char* wantedGenderTid(int wanted);
/// Seconds a notice published at `published` has left at `serverNow`; never below 0.
[[nodiscard]] int noticeTimeLeft(int published, int serverNow);
/// Seconds of cool-down left after a contest `since` seconds ago; 0 when it is over.
[[nodiscard]] int coolDownLeft(int since);
/// Whether the join reply's text says the join succeeded (byte for byte).
[[nodiscard]] bool joinAccepted(const std::string& replyText);

/// The order of the notices: the player's own first, the others as the server sent them; the
/// one the player takes part in then swaps places with the first row.
[[nodiscard]] std::vector<std::size_t> noticeOrder(const std::vector<int>& publishers, int playerId, int targetId);

/// The world-chat invitation's limit: the first tap always goes, the next only 10 s later.
/// The millisecond clock wraps, so the gap is taken as an unsigned difference.
class InviteLimiter {
public:
    /// True (and the time kept) when an invitation may go at `nowMs`.
    bool tryAt(int nowMs);

private:
    bool m_sent = false;
    std::uint32_t m_last = 0;
};

}  // namespace courtship
