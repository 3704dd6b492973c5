#pragma once

#include "core/WQEvent.h"

/// Shop notifications.
class ShopEvent : public WQEvent {
public:
    /// A new autoreleased event of this class; null when initialisation fails.
    static ShopEvent* create(const std::string& name, engine::Array* data = nullptr) {
        return createEvent<ShopEvent>(name, data);
    }
};
