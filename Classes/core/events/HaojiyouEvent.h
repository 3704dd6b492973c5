#pragma once

#include "core/WQEvent.h"

/// Friend notifications.
class HaojiyouEvent : public WQEvent {
public:
    /// A new autoreleased event of this class; null when initialisation fails.
    static HaojiyouEvent* create(const std::string& name, engine::Array* data = nullptr) {
        return createEvent<HaojiyouEvent>(name, data);
    }
};
