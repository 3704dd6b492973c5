#pragma once

#include "core/WQEvent.h"

/// Mail and gift notifications.
class MsgEvent : public WQEvent {
public:
    static constexpr const char* GET_NEW_MSG = "GET_NEW_MSG";
    static constexpr const char* GIFT_LINGQU = "GIFT_LINGQU";

    /// A new autoreleased event of this class; null when initialisation fails.
    static MsgEvent* create(const std::string& name, engine::Array* data = nullptr) {
        return createEvent<MsgEvent>(name, data);
    }
};
