/*
 * Turns one resource line into what a cell displays: icon data, name, amount text and whether the
 * player holds enough. The lookups branch on the line's type, with 5 to 9 treated as cards, 30 as
 * a shop draw and the rest as plain resources. Functions that take a line accept null. Nothing is
 * cached, so a cell must ask again after the player's holdings change.
 */
#include "rewards_shop/ResourceCell.h"

#include "core/GlobalData.h"
#include "core/TextManager.h"
#include "core/events/HuodongEvent.h"
#include "data/ResourceType.h"
#include "data/SysCardInfo.h"
#include "data/SysShopCardInfo.h"
#include "data/UserCardData.h"
#include "data/UserCardInfo.h"
#include "data/UserData.h"
#include "data/UserResourceData.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "managers/SysDataConfig.h"
#include "ui/CardGridSlot.h"
#include "ui/WQLayer.h"

namespace resource_cell {

engine::Object* iconData(const UserResourceData* line) {
    if (!line) return nullptr;
    if (isCard(line->getType())) return SysDataConfig::getSysCardInfo(line->getId());
    if (line->getType() == kShopCardType) return SysDataConfig::getShopcardInfoById(line->getId());
    // For a plain resource the type alone picks the icon; the line's id is not read.
    return engine::Integer::create(line->getType());
}

std::string name(const UserResourceData* line) {
    if (!line) return "";
    if (isCard(line->getType())) {
        const SysCardInfo* row = SysDataConfig::getSysCardInfo(line->getId());
        return row ? row->getName() : "";
    }
    if (line->getType() == kShopCardType) {
        const SysShopCardInfo* row = SysDataConfig::getShopcardInfoById(line->getId());
        return row ? row->getName() : TextManager::getInstance()->getTextByTid("tqd_331");
    }
    return ResourceType::getResName(line->getType());
}

std::string withCount(const std::string& text, int count) { return text + "x" + std::to_string(count); }

std::string resInfo(const UserResourceData* line) {
    return line ? std::to_string(line->getAmount()) + ResourceType::getResName(line->getType()) : "";
}

// Only need mode changes the defaults. For a card line with amount 2, one idle copy makes enough
// false and leaves selected null; three copies keep enough true and select the first.
Holding holding(const UserResourceData* line, bool needMode) {
    Holding result;
    if (!line || line->getType() == kShopCardType) return result;
    const UserData* user = GlobalData::user;
    if (isCard(line->getType())) {
        const UserCardData* cards = user ? user->getUserCardData() : nullptr;
        engine::Array* idle = cards ? cards->get_SameNameXianzhiCards(line->getType(), line->getId(), 0) : nullptr;
        // A missing user or card list counts as zero copies held, so an amount of 1 or more is not
        // met.
        const int held = idle ? static_cast<int>(idle->count()) : 0;
        if (needMode && held < line->getAmount()) {
            result.enough = false;
        } else if (needMode && held > 0) {
            // The held > 0 test matters for an amount of 0, where an empty list passes the first
            // branch and has no element to take.
            result.selected = engine::as<UserCardInfo>(idle->objectAt(0));
        }
        return result;
    }
    // Without a user this is false even for an amount of 0, unlike the card case above.
    if (needMode) result.enough = user && user->getValue(line->getType()) >= line->getAmount();
    return result;
}

WQLayer* makeIcon(engine::Object* data) {
    CardGridSlot::Maker maker = CardGridSlot::getMaker();
    WQLayer* cell = maker ? maker(data) : nullptr;
    // Also covers a maker that returns null, so callers can position and add the result unchecked.
    if (!cell) return WQLayer::create();
    // The maker may return another kind of layer, whose events are then left as they are.
    if (auto* slot = dynamic_cast<CardGridSlot*>(cell)) slot->setneedEvent(false);
    return cell;
}

void postTouched(const UserResourceData* line) {
    if (!line || !isCard(line->getType())) return;
    WQEvent::dispatchEvent(HuodongEvent::create(HuodongEvent::EXCHANGESLOT_CLICKED,
                                                engine::Array::createWith({engine::Integer::create(line->getId())})));
}

}  // namespace resource_cell
