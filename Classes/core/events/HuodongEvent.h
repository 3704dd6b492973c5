#pragma once

#include "core/WQEvent.h"

/// Timed-event notifications.
class HuodongEvent : public WQEvent {
public:
    /// A card cell of the resource cells was touched: [card id].
    static constexpr const char* EXCHANGESLOT_CLICKED = "exchangeSlotClicked";
    /// Opens the event hub on an event: [event id].
    static constexpr const char* SHOW_HUODONGLIST = "showHuodongList";
    /// An event strip selected an event: [the SysHuodongInfo], or empty for none; the sender
    /// is the strip.
    static constexpr const char* HUODONG_SLOT_CLICKED = "huodongSlotClicked";
    /// An exchange was answered: the event pages rebuild their rows. No payload.
    static constexpr const char* REFRESH_EXCHANGELIST = "refreshExchangeList";
    /// Named with the others; nothing posts it (the top-up page rebuilds on the exchange name).
    static constexpr const char* REFRESH_CHONGZHILIST = "refreshChongzhiList";

    /// A new autoreleased event of this class; null when initialisation fails.
    static HuodongEvent* create(const std::string& name, engine::Array* data = nullptr) {
        return createEvent<HuodongEvent>(name, data);
    }
    /// The same naming the object that posts it, so that an observer can tell its own strip's
    /// selections from another's.
    static HuodongEvent* create(const std::string& name, engine::Array* data, const engine::Object* sender) {
        HuodongEvent* event = createEvent<HuodongEvent>(name, data);
        if (event) event->m_sender = sender;
        return event;
    }
    /// Who posted it, for comparing only (never dereferenced); null when not named.
    [[nodiscard]] const void* getSender() const { return m_sender; }

private:
    const void* m_sender = nullptr;
};
