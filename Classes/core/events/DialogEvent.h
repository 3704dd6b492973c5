#pragma once

#include "core/WQEvent.h"

/// Dialog notifications.
class DialogEvent : public WQEvent {
public:
    /// A new autoreleased event of this class; null when initialisation fails.
    static DialogEvent* create(const std::string& name, engine::Array* data = nullptr) {
        return createEvent<DialogEvent>(name, data);
    }
};
