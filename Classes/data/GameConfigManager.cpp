/*
 * Derives what a player may use from the hero's level: buildings, formation slots and disciple
 * slots. Each rule reads the level afresh through playerLevel and compares it with a fixed table,
 * so nothing is cached and a level gain counts at the next call.
 */
#include "data/GameConfigManager.h"

#include <string_view>
#include <utility>

#include "core/GlobalData.h"
#include "core/RootServices.h"
#include "core/TextManager.h"
#include "data/UserData.h"
#include "data/UserZhuJiaoData.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"

namespace {

constexpr std::pair<std::string_view, int> kBuildings[] = {
    {"jianghu", 1},  {"lilian", 1},   {"biwu", 3},    {"miji", 5},
    {"qiangqin", 6}, {"banghui", 15}, {"jingji", 20}, {"chuangguan", 30},
};

engine::Array* pairOf(const GameConfigManager::GridRow& row) {
    return engine::Array::createWith({engine::Integer::create(row.level), engine::Integer::create(row.slots)});
}

}  // namespace

int GameConfigManager::playerLevel() {
    const UserData* user = GlobalData::user;
    const UserZhuJiaoData* hero = user ? user->getUserZhuJiaoData() : nullptr;
    return hero ? hero->getLevel() : 0;
}

int GameConfigManager::buildingUnlockData(const std::string& name) {
    for (const auto& [building, level] : kBuildings) {
        if (building == name) return level;
    }
    return 0;
}

bool GameConfigManager::checkLevelUnlock(const std::string& name) {
    const int needed = buildingUnlockData(name);
    // A name outside the table needs level 0, so it passes even when no player is logged in.
    if (playerLevel() >= needed) return true;
    RootServices::floatingMsg(std::to_string(needed) + TextManager::getInstance()->getTextByTid("tqd_78"));
    return false;
}

engine::Array* GameConfigManager::getUserFormationGridMaxCount() {
    const int level = playerLevel();
    const auto& rows = formationGridsUnlockInfo;
    // The last row has no next one, so it fills both places; this also keeps the row + 1 below
    // within the table.
    if (level > rows.back().level) return engine::Array::createWith({pairOf(rows.back()), pairOf(rows.back())});
    std::size_t row = 0;  // a level below the first row counts as the first row's
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        // Both ends are inclusive and the first match wins: level 5 stops at the first row and
        // gives [1, 2] and [5, 3], while level 6 gives [5, 3] and [10, 4].
        if (rows[i].level <= level && level <= rows[i + 1].level) {
            row = i;
            break;
        }
    }
    return engine::Array::createWith({pairOf(rows[row]), pairOf(rows[row + 1])});
}

double GameConfigManager::getUserTudiMaxCount() {
    const int level = playerLevel();
    int reached = 0;
    for (int threshold : tudiGrids) {
        // Level 199 passes 69, 99 and 199, so the result is 3.
        if (level >= threshold) ++reached;
    }
    return reached;
}
