#pragma once

#include <string>

#include "engine/base/Object.h"

class UserCardInfo;
class WQLayer;
class UserResourceData;

/// What both resource cells read of one resource line: the icon's data, the name, and for a
/// card in need mode whether the player holds enough idle copies and which one to give.
namespace resource_cell {

constexpr int kShopCardType = 30;

[[nodiscard]] inline bool isCard(int type) { return type >= 5 && type <= 9; }
/// The configuration row or boxed type the icon shows (null for a card or draw without row).
[[nodiscard]] engine::Object* iconData(const UserResourceData* line);
/// The card's or draw's name ("tqd_331" for a draw without its row), or the resource name.
[[nodiscard]] std::string name(const UserResourceData* line);
/// `text` + "x" + count.
[[nodiscard]] std::string withCount(const std::string& text, int count);
/// The count directly followed by the resource name.
[[nodiscard]] std::string resInfo(const UserResourceData* line);

struct Holding {
    bool enough = true;
    UserCardInfo* selected = nullptr;  // not retained
};
/// For a card line: enough unless in need mode with fewer idle copies than the count, and in
/// need mode the first idle copy. For a draw always enough. For any other type: in need mode
/// enough when the player's value reaches the count.
[[nodiscard]] Holding holding(const UserResourceData* line, bool needMode);
/// The icon cell of `data` (a configuration row or a boxed resource type) from the card
/// features' cell maker, its own tap event off; an empty layer while no maker is installed.
[[nodiscard]] WQLayer* makeIcon(engine::Object* data);
/// Posts "exchangeSlotClicked" [card id] for a card line.
void postTouched(const UserResourceData* line);

}  // namespace resource_cell
