/*
 * Works out what an upgrade or a rebirth costs and yields, and which rule forbids it. Material ids
 * are resolved to owned cards through GlobalData, while level limits, coin costs and stat ratios
 * come from the row of a stage. The refusal functions return the text id of the first broken rule,
 * so the order of their checks decides which message wins. The shared data is only read here.
 */
#include "cards/EnhanceRules.h"

#include <climits>
#include <cmath>
#include <sstream>

#include "core/GlobalData.h"
#include "core/NullObject.h"
#include "data/SysCardExp.h"
#include "data/SysCardInfo.h"
#include "data/SysJieShuInfo.h"
#include "data/SysJinJieDanInfo.h"
#include "data/SysRareInfo.h"
#include "data/UserCardData.h"
#include "data/UserCardInfo.h"
#include "data/UserData.h"
#include "data/UserZhuJiaoData.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Value.h"
#include "managers/SysDataConfig.h"

namespace enhance {
namespace {
// Null without a table or a row for the stage; callers then skip the limits that depend on the
// row.
const SysJieShuInfo* stageRow(int stage) {
    const SysDataConfig::Table* table = SysDataConfig::sysjieshuinfos();
    return table ? engine::as<SysJieShuInfo>(table->get(stage)) : nullptr;
}

// Saturates instead of wrapping: 3000000000 becomes INT_MAX.
int clampInt(long long value) {
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

UserCardInfo* cardOf(const engine::Object* element) {
    const auto* id = engine::as<engine::Integer>(element);
    UserCardData* cards = GlobalData::user ? GlobalData::user->getUserCardData() : nullptr;
    return id && cards ? cards->get_CardInfoByUserCardId(id->getValue()) : nullptr;
}
}  // namespace

bool hasElements(const engine::Object* list) {
    const auto* array = engine::as<engine::Array>(list);
    return array && array->count() > 0;
}

int levelAt(int totalExp, int stage) {
    int level = SysDataConfig::getLevel(totalExp);
    if (level == 0 && totalExp > 0) {
        // Past the table: the highest level it has.
        if (const SysDataConfig::Table* rows = SysDataConfig::syscardexp())
            for (const auto& entry : *rows)
                if (const auto* row = engine::as<SysCardExp>(entry.value); row && row->getLevel() > level)
                    level = row->getLevel();
    }
    // The cap comes last: a total worth level 45 at a stage limited to 40 gives 40. Without a
    // stage row the level stays uncapped.
    if (const SysJieShuInfo* row = stageRow(stage); row && static_cast<float>(level) > row->getCardLevelLimit())
        level = static_cast<int>(row->getCardLevelLimit());
    return level;
}

UpgradePreview upgradePreview(const UserCardInfo* target, const engine::Array* materials) {
    UpgradePreview preview;
    long long low = 0;
    long long high = 0;
    long long cost = 0;
    if (materials)
        for (const engine::Object* element : *materials) {
            const UserCardInfo* material = cardOf(element);
            const SysRareInfo* rarity = material ? SysDataConfig::getRareInfo(material->getRareLevel()) : nullptr;
            // Skipped for gain and cost alike: an element that is no owned card, or a card whose
            // rarity has no row.
            if (!rarity) continue;
            long long carried = 0;
            // A material not at level 1 also passes on 80% of its collected experience, cut to a
            // whole number: 300 for its level plus 3 of its own gives 303 x 0.8 = 242. A level 1
            // material gives only its rarity's range.
            if (material->getLevel() != 1)
                carried = static_cast<long long>(
                    (static_cast<double>(SysDataConfig::getCardNeedExp(material->getLevel())) + material->getExp()) *
                    0.8);
            low += carried + rarity->getMinExp();
            high += carried + rarity->getMaxExp();
            cost += rarity->getCostYin();
        }
    preview.low = clampInt(low);
    preview.high = clampInt(high);
    preview.cost = clampInt(cost);
    if (target) {
        // The target's own experience counts from its current level, so that level's base is added
        // to get the total levelAt expects. Without a target newLevel stays 0.
        const long long total = low + target->getExp() + SysDataConfig::getCardNeedExp(target->getLevel());
        preview.newLevel = levelAt(clampInt(total), target->getStage());
    }
    return preview;
}

std::string upgradeRefusal(int targetId, const engine::Array* materials) {
    const bool withMaterials = hasElements(materials);
    // Absent materials are reported before a bad target, so with neither chosen the answer is
    // tqd_586.
    if (targetId <= 0 || !withMaterials) {
        if (!withMaterials) return "tqd_586";
        return targetId == 0 ? "tqd_578" : "tqd_587";
    }
    for (const engine::Object* element : *materials)
        if (const auto* id = engine::as<engine::Integer>(element); id && id->getValue() == targetId) return "tqd_584";
    UserCardData* cards = GlobalData::user ? GlobalData::user->getUserCardData() : nullptr;
    const UserCardInfo* target = cards ? cards->get_CardInfoByUserCardId(targetId) : nullptr;
    const SysJieShuInfo* row = target ? stageRow(target->getStage()) : nullptr;
    if (target && row && static_cast<float>(target->getLevel()) >= row->getCardLevelLimit()) return "tqd_585";
    return "";
}

int copiesNeeded(const UserCardInfo* target) { return target ? target->getStage() : 0; }

int pillType(const UserCardInfo* target) { return target && target->getCardType() == 5 ? kHeroPill : kGearPill; }

int pillsNeeded(const UserCardInfo* target, int chosenCopies) {
    // At stage 3 with one copy chosen two are lacking, and a rarity row with num 10 makes that 20
    // pills.
    const int missing = copiesNeeded(target) - chosenCopies;
    if (missing < 0 || !target) return 0;
    const SysDataConfig::Table* table = SysDataConfig::sysJinJieDanInfos();
    const auto* row = table ? engine::as<SysJinJieDanInfo>(table->get(target->getRareLevel())) : nullptr;
    return row ? clampInt(static_cast<long long>(row->getNum()) * missing) : 0;
}

std::string rebirthRefusal(const UserCardInfo* target, int chosenCopies, int pillsOwned, int pillsNeeded) {
    if (!target || target->getUserCardId() == 0) return "tqd_600";
    // Enough copies or enough pills will do; only falling short of both refuses. The name
    // pillsNeeded is the parameter here, not the function above.
    if (chosenCopies < copiesNeeded(target) && pillsOwned < pillsNeeded) return "tqd_352";
    const SysJieShuInfo* row = stageRow(target->getStage());
    const float limit = row ? row->getCardLevelLimit() : 0.0f;
    if (static_cast<float>(target->getLevel()) < limit) return "tqd_603";
    if (target->getStage() >= ZONG_JIE_SHU) return "tqd_601";
    // Absent user or hero data counts as 0 coins and level 0.
    const float coins = GlobalData::user ? static_cast<float>(GlobalData::user->getValue(kCoins)) : 0.0f;
    if (row && coins < row->getCostYinLiang()) return "tqd_550";
    const UserZhuJiaoData* hero = GlobalData::user ? GlobalData::user->getUserZhuJiaoData() : nullptr;
    const float playerLevel = hero ? static_cast<float>(hero->getLevel()) : 0.0f;
    if (row && playerLevel < row->getRebirthNeedPlayerLevel()) return "tqd_602";
    // Checked last, so a type 9 card that breaks an earlier rule gets that rule's text.
    if (target->getCardType() == 9) return "tqd_509";
    return "";
}

// Default formatting keeps six significant digits, so 1234567 comes out as 1.23457e+06.
std::string streamFloat(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

Stats rebornStats(const UserCardInfo* target) {
    Stats stats;
    if (!target) return stats;
    stats = {target->getAttackLower(), target->getDefenceLower(), target->getAttackUpper(), target->getDefenceUpper()};
    if (target->getStage() >= ZONG_JIE_SHU) return stats;
    const SysJieShuInfo* next = stageRow(target->getStage() + 1);
    // Stays 0 for a card type not listed or without a next row, which leaves the stats as they
    // are.
    float ratio = 0;
    if (next) switch (target->getCardType()) {
            case 5:
                ratio = next->getHeroAtkDefRatio();
                break;
            case 6:
                ratio = next->getWeaponAtkDefRatio();
                break;
            case 7:
                ratio = next->getArmorAtkDefRatio();
                break;
            case 8:
                ratio = next->getHorseAtkDefRatio();
                break;
            case 9:
                ratio = next->getBookAtkDefRatio();
                break;
            default:
                break;
        }
    // Only the gain is truncated: 105 at ratio 0.5 gains 52 and becomes 157.
    const auto grow = [ratio](int value) {
        return clampInt(static_cast<long long>(value) + static_cast<long long>(ratio * static_cast<float>(value)));
    };
    return {grow(stats.attackLower), grow(stats.defenceLower), grow(stats.attackUpper), grow(stats.defenceUpper)};
}

// An index past the end, a null list or an element of another type counts as not consumed.
bool consumed(const engine::Array* description, unsigned index) {
    if (!description || index >= description->count()) return false;
    const engine::Object* element = description->objectAt(index);
    if (const auto* row = engine::as<SysCardInfo>(element)) return row->getId() != 0;
    if (const auto* value = engine::as<engine::Integer>(element)) return value->getValue() != 0;
    return false;
}

}  // namespace enhance
