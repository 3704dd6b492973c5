#pragma once

#include "core/WQEvent.h"

/// Settings notifications.
class SettingEvent : public WQEvent {
public:
    /// A new autoreleased event of this class; null when initialisation fails.
    static SettingEvent* create(const std::string& name, engine::Array* data = nullptr) {
        return createEvent<SettingEvent>(name, data);
    }
};
