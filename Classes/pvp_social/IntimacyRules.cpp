/*
 * Answers questions about partner levels, interactions and rings from the static configuration
 * tables. The functions keep no state of their own and look the tables up on each call. Level
 * lookups build on levelCount and levelRow, while gainsOf expects a row from interactionRow and a
 * kind from kindOf. A missing table or row gives null or 0 rather than stopping.
 */
#include "pvp_social/IntimacyRules.h"

#include <algorithm>

#include "core/TextManager.h"
#include "data/SysHunJieLevelInfo.h"
#include "data/SysQinMiHuDongInfo.h"
#include "data/SysXiaLvLevelInfo.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "managers/SysDataConfig.h"

namespace intimacy {
namespace {
// Compares with the translated texts, so the name must be in the language now loaded.
bool namedBy(const std::string& name, const char* const (&tids)[3]) {
    TextManager* texts = TextManager::getInstance();
    return std::any_of(std::begin(tids), std::end(tids),
                       [&](const char* tid) { return texts->getTextByTid(tid) == name; });
}
}  // namespace

// The row count doubles as the highest level, which holds while levels run from 1 without gaps.
int levelCount() {
    const SysDataConfig::Table* rows = SysDataConfig::sysXiaLvLevelInfos();
    return rows ? static_cast<int>(rows->count()) : 0;
}

SysXiaLvLevelInfo* levelRow(int level) {
    const SysDataConfig::Table* rows = SysDataConfig::sysXiaLvLevelInfos();
    return rows ? engine::as<SysXiaLvLevelInfo>(rows->get(level)) : nullptr;
}

// Searches from the top, so the first threshold reached is the highest. With thresholds 0, 100 and
// 300, luck 250 gives level 2.
SysXiaLvLevelInfo* levelOf(int luck) {
    for (int level = levelCount(); level >= 1; --level) {
        SysXiaLvLevelInfo* row = levelRow(level);
        if (row && row->getLuckValue() <= luck) return row;
    }
    engine::log("intimacy: luck %d reaches no partner level", luck);
    return nullptr;
}

// Null means no level yet and leads to level 1. At the top, or when the next row is missing, the
// current row comes back.
SysXiaLvLevelInfo* nextLevelOf(SysXiaLvLevelInfo* current) {
    if (!current) return levelRow(1);
    if (current->getLevel() >= levelCount()) return current;
    SysXiaLvLevelInfo* next = levelRow(current->getLevel() + 1);
    return next ? next : current;
}

// Hundredths of a percent become whole percent, cut towards zero: 1250 gives 12.
int additionPercent(int addition) { return static_cast<int>(addition / 100.0); }

const SysQinMiHuDongInfo* interactionRow(const std::string& name) {
    const SysDataConfig::Table* rows = SysDataConfig::sysqinmihudong();
    const auto* row = rows ? engine::as<SysQinMiHuDongInfo>(rows->get(name)) : nullptr;
    if (!row) engine::log("intimacy: no interaction row named \"%s\"", name.c_str());
    return row;
}

InteractionKind kindOf(const std::string& name) {
    if (namedBy(name, EXPERIENCE_TIDS)) return InteractionKind::Experience;
    if (namedBy(name, COIN_TIDS)) return InteractionKind::Coins;
    return InteractionKind::Other;
}

// Scaled gains are ratio times level plus a fixed part: ratio 3, level 20 and fixed 5 give 65.
// Experience and coins depend on the kind; cost, luck and heart stones do not.
Gains gainsOf(const SysQinMiHuDongInfo& row, InteractionKind kind, int level) {
    Gains gains;
    gains.cost = row.getCost();
    gains.luck = row.getAddLuckValue();
    gains.heartStones = row.getXinshiRatio() * level + row.getShiGuding();
    if (kind == InteractionKind::Experience) gains.experience = row.getExpRatio() * level + row.getExpGuding();
    if (kind == InteractionKind::Coins) gains.coins = row.getYinRatio() * level + row.getYinGuding();
    return gains;
}

SysHunJieLevelInfo* ringRow(int ringLevel) {
    const SysDataConfig::Table* rows = SysDataConfig::sysHunJieLevelInfos();
    auto* row = rows ? engine::as<SysHunJieLevelInfo>(rows->get(ringLevel)) : nullptr;
    if (!row) engine::log("intimacy: ring level %d has no row", ringLevel);
    return row;
}

// Reads the levels in the rows instead of counting them, so gaps do no harm.
int highestRingLevel() {
    const SysDataConfig::Table* rows = SysDataConfig::sysHunJieLevelInfos();
    int highest = 0;
    if (!rows) return highest;
    for (const auto& entry : *rows)
        if (const auto* row = engine::as<SysHunJieLevelInfo>(entry.value))
            highest = std::max(highest, row->getHunjielevel());
    return highest;
}

// The first failing test wins, so a player short of both level and coins hears about the level.
// Null means forging may go ahead. With no ring rows the highest is 0, and ring level 0 already
// gets the last refusal.
const char* forgeRefusal(bool levelShort, bool stonesShort, bool coinsShort, int ringLevel, int highestRing) {
    if (levelShort) return "tqd_621";
    if (stonesShort) return "tqd_622";
    if (coinsShort) return "tqd_623";
    if (ringLevel >= highestRing) return "tqd_624";
    return nullptr;
}

}  // namespace intimacy
