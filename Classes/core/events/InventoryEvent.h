#pragma once

#include "core/WQEvent.h"

/// Card-inventory notifications.
class InventoryEvent : public WQEvent {
public:
    /// A new autoreleased event of this class; null when initialisation fails.
    static InventoryEvent* create(const std::string& name, engine::Array* data = nullptr) {
        return createEvent<InventoryEvent>(name, data);
    }
};
