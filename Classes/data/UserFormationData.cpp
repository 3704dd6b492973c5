#include "data/UserFormationData.h"

#include <algorithm>
#include <array>
#include <climits>

#include "core/GlobalData.h"
#include "data/GameConfigManager.h"
#include "data/UserData.h"
#include "data/UserFormationUnit.h"
#include "data/UserRankInfo.h"
#include "data/UserZhuJiaoData.h"
#include "engine/base/Value.h"

namespace {

int clampToInt(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)); }

// Whether the slots are the logged-in player's own, so that the player's partner bonus applies.
bool ownedByPlayer(const engine::Array* slots) {
    const UserData* user = GlobalData::user;
    if (!user || !user->getUserFormationData()) return false;
    const UserFormationData* own = user->getUserFormationData();
    for (const engine::Object* slot : *slots) {
        if (!own->getUserFormationData(1)->contains(slot) && !own->getUserFormationData(2)->contains(slot))
            return false;
    }
    return true;
}

std::array<long long, 4> valuesOf(const engine::Array* fight) {
    std::array<long long, 4> values{};
    if (!fight) return values;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const auto* value = engine::as<engine::Integer>(fight->objectAt(i));
        values[i] = value ? value->getValue() : 0;
    }
    return values;
}

}  // namespace

bool UserFormationData::init() {
    m_formation1.reset(engine::Array::create());
    m_formation2.reset(engine::Array::create());
    return m_formation1 && m_formation2;
}

void UserFormationData::loadAllFromServerData(const engine::Object* list, int mode) {
    if (mode != 2) m_formation1->clear();
    if (mode != 1) m_formation2->clear();
    const auto* slots = engine::as<engine::Array>(list);
    if (!slots) return;
    for (engine::Object* element : *slots) {
        if (!engine::as<engine::Array>(element)) continue;
        UserFormationUnit* unit = UserFormationUnit::create();
        if (!unit) continue;
        unit->loadFromPacket(element);
        putNewFormUnit(unit);
    }
}

void UserFormationData::putNewFormUnit(UserFormationUnit* unit) {
    if (!unit) return;
    (unit->getFormation() == 1 ? m_formation1 : m_formation2)->add(unit);
}

engine::Array* UserFormationData::getUserFormationData(int n) const {
    return n == 1 ? m_formation1.get() : m_formation2.get();
}

engine::Array* UserFormationData::getUserFormationDataFightValue(const engine::Array* slots) const {
    if (!slots || slots->empty()) return nullptr;
    std::array<long long, 4> sums{};
    for (const engine::Object* element : *slots) {
        const auto* slot = engine::as<UserFormationUnit>(element);
        if (!slot) continue;
        sums[0] += slot->getAttackLower();
        sums[1] += slot->getAttackUpper();
        sums[2] += slot->getDefenceLower();
        sums[3] += slot->getDefenceUpper();
    }
    long long addition = 0;
    long long attackBonus = 0;
    long long defenceBonus = 0;
    if (ownedByPlayer(slots)) {
        const UserData::PartnerBonus bonus = GlobalData::user->getXiaLvBonus();
        addition = bonus.addition;
        attackBonus = bonus.attack;
        defenceBonus = bonus.defence;
    }
    const float x = static_cast<float>(addition) / 10000.0f;
    const auto withBonus = [x](long long sum, long long bonus) {
        return engine::Integer::create(clampToInt(sum + static_cast<long long>(static_cast<float>(sum) * x) + bonus));
    };
    return engine::Array::createWith({withBonus(sums[0], attackBonus), withBonus(sums[1], attackBonus),
                                      withBonus(sums[2], defenceBonus), withBonus(sums[3], defenceBonus)});
}

UserFormationUnit* UserFormationData::getUserFormationUnitByCardId(const engine::Array* slots, int userCardId) {
    if (!slots) return nullptr;
    for (engine::Object* element : *slots) {
        auto* slot = engine::as<UserFormationUnit>(element);
        if (slot && slot->getHeroUserCardId() == userCardId) return slot;
    }
    return nullptr;
}

UserFormationUnit* UserFormationData::getUserFormationByPos(int n, int pos) const {
    if (pos < 1) return nullptr;
    return engine::as<UserFormationUnit>(getUserFormationData(n)->objectAt(static_cast<std::size_t>(pos - 1)));
}

engine::Array* UserFormationData::getHeroUpFormationDataList(int n) const {
    engine::Array* out = engine::Array::create();
    for (engine::Object* element : *getUserFormationData(n)) {
        auto* slot = engine::as<UserFormationUnit>(element);
        if (slot && slot->getHeroUserCardId() > 0) out->add(slot);
    }
    return out;
}

int UserFormationData::getUserAtkPower(const UserRankInfo* other) const {
    long long power = 0;
    if (other) {
        power = other->getPowerSum() / 100;
    } else {
        const UserZhuJiaoData* hero = GlobalData::user ? GlobalData::user->getUserZhuJiaoData() : nullptr;
        const std::array<long long, 4> f1 = valuesOf(getUserFormationDataFightValue(m_formation1.get()));
        long long defence = f1[0] + f1[1];
        if (hero && hero->getLevel() >= GameConfigManager::unlockDefFormationLv) {
            const std::array<long long, 4> f2 = valuesOf(getUserFormationDataFightValue(m_formation2.get()));
            defence = f2[2] + f2[3];
        }
        const long long heroValues =
            hero ? 2 * (static_cast<long long>(hero->getAttackBonus()) + hero->getDefenceBonus()) : 0;
        power = (f1[0] + f1[1] + defence + heroValues) / 200;
    }
    return power < 1 ? 1 : clampToInt(power);
}
