/*
 * Answers card and cost questions from the logged-in player's data and the configuration tables,
 * keeping no state of its own. A cost entry is sorted by its type into counted resources, cards or
 * the rest, and the affordability check and the display name share that sorting, so a new type
 * must be added to the helpers for both to follow.
 */
#include "data/FuncLogic.h"

#include <algorithm>
#include <climits>

#include "core/GlobalData.h"
#include "data/GameConfigManager.h"
#include "data/ResValueSetting.h"
#include "data/ResourceType.h"
#include "data/SysCardInfo.h"
#include "data/SysRareInfo.h"
#include "data/SysShopCardInfo.h"
#include "data/UserCardData.h"
#include "data/UserCardInfo.h"
#include "data/UserData.h"
#include "data/UserResourceData.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "managers/SysDataConfig.h"

namespace {

bool isCountedResource(int type) { return type == 1 || type == 2 || type == 24 || type == 26; }
bool isCardType(int type) { return type >= 5 && type <= 9; }

}  // namespace

int FuncLogic::getCardlistPrice(const engine::Array* cards) {
    const UserCardData* store = GlobalData::user ? GlobalData::user->getUserCardData() : nullptr;
    if (!cards || !store) return 0;
    // Summed in 64 bits and clamped at the end, so a large sale can't wrap around.
    long long total = 0;
    for (const engine::Object* element : *cards) {
        int userCardId = 0;
        if (const auto* card = engine::as<UserCardInfo>(element))
            userCardId = card->getUserCardId();
        else if (const auto* id = engine::as<engine::Integer>(element))
            userCardId = id->getValue();
        else
            continue;
        // The price comes from the player's own record, not the element passed in, so a card no
        // longer held adds nothing. An id listed twice is counted twice.
        const UserCardInfo* held = store->get_CardInfoByUserCardId(userCardId);
        const SysRareInfo* rarity = held ? SysDataConfig::getRareInfo(held->getRareLevel()) : nullptr;
        if (rarity) total += rarity->getPrice();
    }
    return static_cast<int>(std::clamp<long long>(total, INT_MIN, INT_MAX));
}

bool FuncLogic::isCardMaxLevel(const UserCardInfo* card) {
    return card && card->getLevel() >= SysDataConfig::getCardMaxLevel(card->getStage());
}

int FuncLogic::getDuihuanReward() {
    // Without a player the level is 0 and is raised to 1, giving the base amount. Level 10 gives
    // 1000 + 9 x 60 = 1540.
    const long long level = std::max(1, GameConfigManager::playerLevel());
    const long long reward = ResValueSetting::DUIHUAN_BASEKEDE + (level - 1) * ResValueSetting::DUIHUAN_ADDPERLEVEL;
    return static_cast<int>(std::min<long long>(reward, INT_MAX));
}

bool FuncLogic::checkResEnough(const UserResourceData* entry) {
    if (!entry) return true;
    const UserData* user = GlobalData::user;
    const int type = entry->getType();
    // With no player logged in this is false even for an amount of 0, unlike the card case below.
    if (isCountedResource(type)) return user && user->getValue(type) >= entry->getAmount();
    if (isCardType(type)) {
        if (!user) return entry->getAmount() <= 0;
        const engine::Array* idle = user->getUserCardData()->get_SameNameXianzhiCards(type, entry->getId(), INT_MIN);
        // Each idle copy counts as one, so an amount of 3 needs three idle cards of that id.
        return static_cast<long long>(idle->count()) >= entry->getAmount();
    }
    return true;
}

std::string FuncLogic::getResName(const UserResourceData* entry) {
    if (!entry) return std::string();
    const int type = entry->getType();
    if (isCountedResource(type)) return std::to_string(entry->getAmount()) + ResourceType::getResName(type);
    if (isCardType(type)) {
        const SysCardInfo* row = SysDataConfig::getSysCardInfo(entry->getId());
        return row ? row->getName() : std::string();
    }
    if (type == 30) {
        const SysShopCardInfo* row = SysDataConfig::getShopcardInfoById(entry->getId());
        return row ? row->getName() : std::string();
    }
    return std::string();
}
