#pragma once

#include "core/WQEvent.h"

/// Resource-change notifications.
class ResChangeEvent : public WQEvent {
public:
    /// Posted when a resource counter of the player changed (no payload).
    static constexpr const char* RES_CHANGED = "resChanged";

    /// A new autoreleased event of this class; null when initialisation fails.
    static ResChangeEvent* create(const std::string& name, engine::Array* data = nullptr) {
        return createEvent<ResChangeEvent>(name, data);
    }
};
