#pragma once

#include "core/WQEvent.h"

/// Timed-event notifications.
class HuodongEvent : public WQEvent {
public:
    /// A card cell of the resource cells was touched: [card id].
    static constexpr const char* EXCHANGESLOT_CLICKED = "exchangeSlotClicked";
    /// Opens the event hub on an event: [event id].
    static constexpr const char* SHOW_HUODONGLIST = "showHuodongList";

    /// A new autoreleased event of this class; null when initialisation fails.
    static HuodongEvent* create(const std::string& name, engine::Array* data = nullptr) {
        return createEvent<HuodongEvent>(name, data);
    }
};
