#pragma once

#include "data/BasicInfo.h"
#include "data/RetainPtr.h"
#include "engine/base/Array.h"

class SysQuestInfo;

/// The player's quest state: the finished quests waiting for their reward and the current
/// quests, by id. Loading it announces the main quest and the finished count.
class UserQuestBean : public BasicInfo {
public:
    RECORD_CREATE_FUNC(UserQuestBean)

    /// Fills the record (fillFromServerData), then posts its quest events (postQuestEvents).
    /// For a record already in its place, such as the player state's own.
    void loadFromServerData(const engine::Object* data);
    /// Fills [int 0, finished ids, current ids, list 3] without posting anything: the three
    /// lists are released and taken from the array (none when an element is not an array).
    /// False, with nothing changed, when `data` is no array. A new record that is to replace
    /// the player's is filled so, put in place, and only then posts its events, so that every
    /// observer reads the new state.
    bool fillFromServerData(const engine::Object* data);
    /// checkMainQuest, then checkFinishedQuest.
    void postQuestEvents() const;

    /// True when the id is among the finished quests.
    [[nodiscard]] bool isQuestFinished(int id) const;
    /// The number of finished quests (0 without a list).
    [[nodiscard]] int getFinishQuestCount() const;
    /// Posts "QuestMainChanged" [row id] for the first current quest whose row has category 0;
    /// quests without a row are skipped; nothing is posted when none qualifies.
    void checkMainQuest() const;
    /// Posts "QuestFinished" [finished count].
    void checkFinishedQuest() const;
    /// The row of the first current quest of category 0, or null.
    [[nodiscard]] SysQuestInfo* getCurMainQuest() const;

    [[nodiscard]] int getInt0() const { return m_int0; }
    /// Finished quest ids (boxed ints), or null.
    [[nodiscard]] engine::Array* getFinishedQuests() const { return m_finished.get(); }
    /// Current quest ids (boxed ints), or null.
    [[nodiscard]] engine::Array* getCurrentQuests() const { return m_current.get(); }
    [[nodiscard]] engine::Array* getList3() const { return m_list3.get(); }

private:
    int m_int0 = 0;
    RetainPtr<engine::Array> m_finished;
    RetainPtr<engine::Array> m_current;
    RetainPtr<engine::Array> m_list3;
};
