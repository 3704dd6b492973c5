#pragma once

#include "core/WQEvent.h"

/// Quest notifications.
class QuestEvent : public WQEvent {
public:
    /// A new autoreleased event of this class; null when initialisation fails.
    static QuestEvent* create(const std::string& name, engine::Array* data = nullptr) {
        return createEvent<QuestEvent>(name, data);
    }
};
