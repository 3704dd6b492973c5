#pragma once

#include "core/WQEvent.h"

/// Screen notifications; some are posted with a plain object instead of an event.
class UiEvent : public WQEvent {
public:
    static constexpr const char* SYSDATA_LOAD_END = "sysdataloadend";
    /// The last online reward was claimed: the hub removes its icon (no payload).
    static constexpr const char* REMOVE_ONLINEREWARDUI = "removeOnlineRewardUI";

    /// A new autoreleased event of this class; null when initialisation fails.
    static UiEvent* create(const std::string& name, engine::Array* data = nullptr) {
        return createEvent<UiEvent>(name, data);
    }
};
