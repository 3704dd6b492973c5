#pragma once

#include "core/WQEvent.h"

/// Chat notifications.
class ChatEvent : public WQEvent {
public:
    /// A new autoreleased event of this class; null when initialisation fails.
    static ChatEvent* create(const std::string& name, engine::Array* data = nullptr) {
        return createEvent<ChatEvent>(name, data);
    }
};
