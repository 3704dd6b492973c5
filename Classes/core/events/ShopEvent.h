#pragma once

#include "core/WQEvent.h"

/// Shop notifications (names as the shop's rows post them; "CLCIKED" is spelled so).
class ShopEvent : public WQEvent {
public:
    /// A card offer's buy button: [SysShopCardInfo].
    static constexpr const char* BUYBTN_CLCIKED = "buyBtnClicked";
    /// An item offer's buy button: [SysShopItemInfo].
    static constexpr const char* BUYITEMBTN_CLICKED = "buyItemBtnClicked";
    /// An item offer's use button: [SysShopItemInfo].
    static constexpr const char* USEITEMBTN_CLICKED = "useItemBtnClicked";

    /// A new autoreleased event of this class; null when initialisation fails.
    static ShopEvent* create(const std::string& name, engine::Array* data = nullptr) {
        return createEvent<ShopEvent>(name, data);
    }
};
