/*
 * Compares places on the adventure map with the furthest point reached, part by part from the
 * chapter down, and derives the replay reward from that. The reward needs isFarming first and then
 * the scene's farm record for the count.
 */
#include "data/UserPVEInfo.h"

#include "core/GlobalData.h"
#include "data/UserData.h"

#include <algorithm>
#include <tuple>

#include "data/RecordReader.h"
#include "data/UserPVEFarmData.h"
#include "data/UserPVEFarmInfo.h"

void UserPVEInfo::loadFromServerData(const engine::Object* data) {
    RecordReader reader(data);
    if (!reader.valid()) return;
    reader.readInts(0, {&m_chapter, &m_local, &m_scene, &m_round, &m_int4, &m_allCleared});
    m_chapterCopy = m_chapter;
}

// The tuples compare the chapter first and the location only on a tie: with the furthest point at
// (3, 2), (2, 9) is not new but (3, 3) is.
bool UserPVEInfo::isNew(int c, int l) const { return std::tie(m_chapter, m_local) < std::tie(c, l); }

bool UserPVEInfo::isCurrent(int c, int l) const { return m_allCleared != 1 && c == m_chapter && l == m_local; }

bool UserPVEInfo::canEnter(int c, int l) const { return std::tie(c, l) <= std::tie(m_chapter, m_local); }

bool UserPVEInfo::canEnterScene(int c, int l, int s) const {
    return std::tie(c, l, s) <= std::tie(m_chapter, m_local, m_scene);
}

bool UserPVEInfo::isFarming(int c, int l, int s, int r) const {
    if (m_allCleared == 1) return true;
    // Strictly before, so the furthest round itself still counts as a first clear and pays the
    // plain reward.
    return std::tie(c, l, s, r) < std::tie(m_chapter, m_local, m_scene, m_round);
}

float UserPVEInfo::getRewardMultiple(int c, int l, int s, int r, const UserPVEFarmData* farms) const {
    if (!isFarming(c, l, s, r)) return 1.0f;
    const UserPVEFarmInfo* farm = farms ? farms->getUserPVEFarmInfo(c, l, s) : nullptr;
    if (!farm) return 2.0f;
    // Clamped at 0 so that the shift below never gets a negative amount; count 0 gives 2, count 1
    // gives 4.
    const int count = std::max(farm->getRoundCount(r), 0);
    if (count < UserPVEFarmInfo::MAX_FRAM_COUNT) return static_cast<float>(1 << (count + 1));
    return UserPVEFarmInfo::MAX_FRAM_MULTIPLE;
}

float UserPVEInfo::getRewardMultiple(int c, int l, int s, int r) const {
    const UserData* user = GlobalData::user;
    return getRewardMultiple(c, l, s, r, user ? user->getUserPVEFarmData() : nullptr);
}

// Leaves the all-cleared flag and the chapter copy as they are.
void UserPVEInfo::setProgress(int chapter, int local, int scene, int round, int int4) {
    m_chapter = chapter;
    m_local = local;
    m_scene = scene;
    m_round = round;
    m_int4 = int4;
}
