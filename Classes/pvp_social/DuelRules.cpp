/*
 * Works out what a fight can win or lose, packs it into a SysBiWuJieGuo and posts the popups'
 * events. estimateForPlayer feeds the player's level and coins into estimate, which applies the
 * three formulas.
 */
#include "pvp_social/DuelRules.h"

#include <algorithm>

#include "core/GlobalData.h"
#include "core/WQEvent.h"
#include "data/SysBiWuJieGuo.h"
#include "data/UserData.h"
#include "data/UserNeiliData.h"
#include "data/UserRankInfo.h"
#include "data/UserZhuJiaoData.h"
#include "engine/event/NotificationCenter.h"

namespace duel_rules {

// Adding 9 rounds the division up: level 10 gives 1 band and 3 points, level 11 gives 2 bands and
// 6; zero or below gives 0.
int winExp(int playerLevel) {
    const int bands = playerLevel > 0 ? (playerLevel + 9) / 10 : 0;
    return kLevelIntervalExp * bands;
}

// 15000 coins give 1500, 25000 are capped at 2000, and fewer than 10 give 0.
int coinsAtStake(int coinsHeld) { return std::clamp(coinsHeld / 10, 0, kMaxCoinsLost); }

// Bands come from plain division here: 20 against 19 compares 2 with 1 and gives 1, while 19
// against 10 gives 2.
int loseExp(int playerLevel, int opponentLevel) { return playerLevel / 10 > opponentLevel / 10 ? 1 : 2; }

SysBiWuJieGuo* estimate(const UserRankInfo* opponent, const std::string& mode, int playerLevel, int coinsHeld) {
    SysBiWuJieGuo* result = SysBiWuJieGuo::create();
    const int worth = opponent && mode != MODE_DUOJING ? opponent->getInt(14) : 0;
    const int opponentLevel = opponent ? opponent->getInt(8) : 0;
    // The loss is stored as a negative number: 15000 coins held give -1500.
    result->setValues(worth, winExp(playerLevel), -coinsAtStake(coinsHeld), loseExp(playerLevel, opponentLevel));
    return result;
}

SysBiWuJieGuo* estimateForPlayer(const UserRankInfo* opponent, const std::string& mode) {
    const UserData* user = GlobalData::user;
    const UserZhuJiaoData* hero = user ? user->getUserZhuJiaoData() : nullptr;
    return estimate(opponent, mode, hero ? hero->getLevel() : 0, user ? user->getValue(kCoins) : 0);
}

void post(const std::string& name, engine::Array* data, engine::Object* sender) {
    WQEvent* event = WQEvent::create(name, data);
    if (!event) return;
    // Holds the event until the post has returned.
    engine::RetainGuard keep(event);
    engine::NotificationCenter::getInstance()->postHandingReferences(name, event, sender);
}

int innerEnergy() {
    const UserNeiliData* energy = GlobalData::user ? GlobalData::user->getUserNeiliData() : nullptr;
    return energy ? energy->getCurrent() : 0;
}

}  // namespace duel_rules
