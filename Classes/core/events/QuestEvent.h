#pragma once

#include "core/WQEvent.h"

/// Quest notifications.
class QuestEvent : public WQEvent {
public:
    static constexpr const char* QUEST_NEEDCHECK = "QuestNeedCheck";
    static constexpr const char* QUEST_FINISHED = "QuestFinished";
    static constexpr const char* QUEST_MAIN_CHANGED = "QuestMainChanged";
    static constexpr const char* DAILYACTION_CHANGED = "DailyActionChanged";
    static constexpr const char* QUEST_CHANGED = "QuestChanged";

    /// A new autoreleased event of this class; null when initialisation fails.
    static QuestEvent* create(const std::string& name, engine::Array* data = nullptr) {
        return createEvent<QuestEvent>(name, data);
    }
};
