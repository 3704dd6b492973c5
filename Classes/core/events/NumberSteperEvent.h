#pragma once

#include "core/WQEvent.h"

/// Notifications of the number stepper widget.
class NumberSteperEvent : public WQEvent {
public:
    /// A new autoreleased event of this class; null when initialisation fails.
    static NumberSteperEvent* create(const std::string& name, engine::Array* data = nullptr) {
        return createEvent<NumberSteperEvent>(name, data);
    }
};
