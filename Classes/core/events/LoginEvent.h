#pragma once

#include "core/WQEvent.h"

/// Login-screen notifications.
class LoginEvent : public WQEvent {
public:
    /// A new autoreleased event of this class; null when initialisation fails.
    static LoginEvent* create(const std::string& name, engine::Array* data = nullptr) {
        return createEvent<LoginEvent>(name, data);
    }
};
