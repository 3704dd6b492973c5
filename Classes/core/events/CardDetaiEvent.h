#pragma once

#include "core/WQEvent.h"

/// Card-detail notifications.
class CardDetaiEvent : public WQEvent {
public:
    /// A new autoreleased event of this class; null when initialisation fails.
    static CardDetaiEvent* create(const std::string& name, engine::Array* data = nullptr) {
        return createEvent<CardDetaiEvent>(name, data);
    }
};
