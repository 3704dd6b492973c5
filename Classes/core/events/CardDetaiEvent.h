#pragma once

#include "core/WQEvent.h"

/// Card-detail notifications.
class CardDetaiEvent : public WQEvent {
public:
    /// The hub opens the detail screen: [card, return layer].
    static inline const std::string SHOW_CARDDETAILUI = "showCardDetailUI";
    /// Posted by the detail screen after any of its buttons; the hub removes the screen.
    static inline const std::string CLOSE_CARDDETAILUI = "closeCardDetailUI";
    /// The hub binds button names and opens the screen: [tag, card, names, argument, return layer].
    static inline const std::string PREPARE_SHOW_CARDDETAILUI = "prepareShowCardDetailUI";
    /// A tap on the picture of a big card: [card].
    static inline const std::string CARDDETAILIMAGE_CLICKED = "cardDetailImageClicked";

    /// A new autoreleased event of this class; null when initialisation fails.
    static CardDetaiEvent* create(const std::string& name, engine::Array* data = nullptr) {
        return createEvent<CardDetaiEvent>(name, data);
    }
};
