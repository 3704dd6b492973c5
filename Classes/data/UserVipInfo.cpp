/*
 * Holds the VIP state from the server and answers questions about it from the VIP table. Privilege
 * queries look up the current level's row on each call, so they follow a level change at once and
 * fall back to 0 without a row. The progress queries look one level ahead instead.
 */
#include "data/UserVipInfo.h"

#include <climits>

#include "core/ArrayFactory.h"
#include "data/RecordReader.h"
#include "data/SysVipInfo.h"
#include "engine/base/Value.h"
#include "managers/SysDataConfig.h"

bool UserVipInfo::init() {
    m_claimed.reset(engine::Array::create());
    return static_cast<bool>(m_claimed);
}

void UserVipInfo::loadFromServerData(const engine::Object* data) {
    const RecordReader reader(data);
    if (!reader.valid()) return;
    reader.readInts(0, {&m_int0, &m_totalPaid, &m_vipLevel});
    engine::Array* claimed = reader.arrayAt(3);
    // Keeps the pack's own array, not a copy.
    m_claimed.reset(claimed ? claimed : engine::Array::create());
    reader.read(4, m_int4);
}

const SysVipInfo* UserVipInfo::currentRow() const { return SysDataConfig::getSysVipInfo(m_vipLevel); }

engine::Array* UserVipInfo::get_VipProgress() const {
    // The INT_MAX test keeps level + 1 from overflowing.
    const SysVipInfo* next = m_vipLevel < INT_MAX ? SysDataConfig::getSysVipInfo(m_vipLevel + 1) : nullptr;
    // With no next row, 500 paid reads as 500 of 500.
    const int goal = next ? next->getPayGoldTotal() : m_totalPaid;
    return engine::Array::createWith({engine::Integer::create(m_totalPaid), engine::Integer::create(goal)});
}

int UserVipInfo::getNextLvNeed() const {
    const SysVipInfo* next = m_vipLevel < INT_MAX ? SysDataConfig::getSysVipInfo(m_vipLevel + 1) : nullptr;
    if (!next) return 0;
    // The 64-bit subtraction cannot overflow, and the result is clamped to int. A goal of 1000
    // with 300 paid gives 700; a total already past the goal gives a negative need.
    const long long need = static_cast<long long>(next->getPayGoldTotal()) - m_totalPaid;
    return need < INT_MIN ? INT_MIN : (need > INT_MAX ? INT_MAX : static_cast<int>(need));
}

int UserVipInfo::canGetRewards(int level) const {
    // At VIP level 3, asking for 4 gives 0, and asking for 2 gives 2 if it is in the claimed list,
    // else 1.
    if (m_vipLevel < level) return 0;
    return ArrayFactory::IndexOf(m_claimed.get(), level) >= 0 ? 2 : 1;
}

int UserVipInfo::getBuyItemLimit(int resourceType) const {
    const SysVipInfo* row = currentRow();
    if (!row) return 0;
    if (resourceType == 1) return row->getBuyYinLiangItem();
    if (resourceType == 11) return row->getBuyTiLiItem();
    if (resourceType == 12) return row->getBuyNeiLiItem();
    return 0;
}

int UserVipInfo::canResetChuangguan() const {
    const SysVipInfo* row = currentRow();
    return row ? row->getAddResetSingleEmigrateCount() : 0;
}

int UserVipInfo::getZiduiChuangguanAdditionCount() const {
    const SysVipInfo* row = currentRow();
    return row ? row->getAddTeamEmigrateCount() : 0;
}

int UserVipInfo::getYuanbaofanhuanLimit() const {
    const SysVipInfo* row = currentRow();
    return row ? row->getYuanbaofanhuan() : 0;
}

int UserVipInfo::getNextVipUnlockForm() const {
    const SysVipInfo* current = currentRow();
    const SysDataConfig::Table* rows = SysDataConfig::getSysVipInfos();
    if (!current || !rows) return -1;
    int found = -1;
    // Scans the whole table and keeps the lowest match, so row order does not matter. If level 2
    // has 1 extra slot and levels 3, 4 and 5 have 1, 2 and 3, level 3 fails the strict comparison
    // and 4 wins over 5.
    for (const auto& entry : *rows) {
        const auto* row = engine::as<SysVipInfo>(entry.value);
        if (!row || row->getLevel() == m_vipLevel || row->getLevel() >= 100) continue;
        if (row->getAddFormationHeroNumber() <= current->getAddFormationHeroNumber()) continue;
        if (found < 0 || row->getLevel() < found) found = row->getLevel();
    }
    return found;
}
