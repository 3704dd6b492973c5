/*
 * Decides who may join or publish, what time is left and how notices are ordered, from plain
 * values passed in; only InviteLimiter keeps state between calls.
 */
#include "pvp_social/CourtshipRules.h"

#include <algorithm>

namespace courtship {

const char* joinRefusal(bool hasPartner, bool participating, bool publishing, bool poaching) {
    if (hasPartner) return "tqd_666";
    return publishRefusal(participating, publishing, poaching);
}

const char* publishRefusal(bool participating, bool publishing, bool poaching) {
    if (participating) return "tqd_667";
    if (publishing) return "tqd_668";
    if (poaching) return "tqd_669";
    return nullptr;
}

bool genderMatches(int wanted, int gender) { return wanted == kGenderAny || wanted == gender; }

const char* wantedGenderTid(int wanted) {
    if (wanted == 1) return "tqd_209";
    if (wanted == 0) return "tqd_210";
    return "qq_any_gender";
}

int noticeTimeLeft(int published, int serverNow) {
    // Published at 1000 and read at 1600, a notice has 10200 seconds left. The upper clamp covers
    // a publish time ahead of the server's clock.
    const long long left = static_cast<long long>(published) + kNoticeLifetime - serverNow;
    return static_cast<int>(std::clamp<long long>(left, 0, kNoticeLifetime));
}

// 299 seconds leave 1, 300 leave 0; a negative age counts as no cool-down.
int coolDownLeft(int since) { return since >= 0 && since < kContestCoolDown ? kContestCoolDown - since : 0; }

bool joinAccepted(const std::string& replyText) { return replyText == JOIN_ACCEPTED_TEXT; }

std::vector<std::size_t> noticeOrder(const std::vector<int>& publishers, int playerId, int targetId) {
    std::vector<std::size_t> order;
    order.reserve(publishers.size());
    for (std::size_t i = 0; i < publishers.size(); ++i)
        if (publishers[i] == playerId) order.push_back(i);
    for (std::size_t i = 0; i < publishers.size(); ++i)
        if (publishers[i] != playerId) order.push_back(i);
    // A swap, not a shift: publishers 7, 5, 9 with player 5 and target 9 go from 1, 0, 2 to 2, 0,
    // 1.
    if (targetId > 0)
        for (std::size_t i = 1; i < order.size(); ++i)
            if (publishers[order[i]] == targetId) {
                std::swap(order[0], order[i]);
                break;
            }
    return order;
}

bool InviteLimiter::tryAt(int nowMs) {
    const auto now = static_cast<std::uint32_t>(nowMs);
    // A refused tap leaves m_last alone, so repeated tapping does not lengthen the wait.
    if (m_sent && now - m_last < kInviteGapMs) return false;
    m_sent = true;
    m_last = now;
    return true;
}

}  // namespace courtship
