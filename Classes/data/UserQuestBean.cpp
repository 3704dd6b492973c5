/*
 * Holds the quest id lists sent by the server and tells the rest of the game about them through
 * events. Filling and posting are separate steps, and loadFromServerData joins them, posting only
 * after the lists are in place. The main quest is looked up on each call from the current ids and
 * the quest table, so no cached row can go stale.
 */
#include "data/UserQuestBean.h"

#include "core/ArrayFactory.h"
#include "core/events/QuestEvent.h"
#include "data/RecordReader.h"
#include "data/SysQuestInfo.h"
#include "engine/base/Value.h"
#include "managers/SysDataConfig.h"

namespace {

/// Main quests are those of category 0.
constexpr int MAIN_QUEST_CATEGORY = 0;

// Wraps the value in a one-element array, the payload form of both quest events.
void postQuestEvent(const char* name, int value) {
    engine::Array* data = engine::Array::createWith({ArrayFactory::objectMake(value)});
    WQEvent::dispatchEvent(QuestEvent::create(name, data));
}

}  // namespace

void UserQuestBean::loadFromServerData(const engine::Object* data) {
    if (fillFromServerData(data)) postQuestEvents();
}

bool UserQuestBean::fillFromServerData(const engine::Object* data) {
    RecordReader reader(data);
    if (!reader.valid()) return false;
    reader.read(0, m_int0);
    // An element that is no array empties its list, whereas int 0 keeps its old value when its
    // element is no int.
    m_finished.reset(reader.arrayAt(1));
    m_current.reset(reader.arrayAt(2));
    m_list3.reset(reader.arrayAt(3));
    return true;
}

void UserQuestBean::postQuestEvents() const {
    checkMainQuest();
    checkFinishedQuest();
}

bool UserQuestBean::isQuestFinished(int id) const { return ArrayFactory::IndexOf(m_finished.get(), id) >= 0; }

int UserQuestBean::getFinishQuestCount() const { return m_finished ? static_cast<int>(m_finished->count()) : 0; }

SysQuestInfo* UserQuestBean::getCurMainQuest() const {
    if (!m_current) return nullptr;
    for (engine::Object* element : *m_current) {
        auto* id = engine::as<engine::Integer>(element);
        if (!id) continue;
        SysQuestInfo* row = SysDataConfig::getSysQuestInfo(id->getValue());
        // The order of the current ids decides: with two main quests in the list, the earlier one
        // is returned.
        if (row && row->getCategory() == MAIN_QUEST_CATEGORY) return row;
    }
    return nullptr;
}

void UserQuestBean::checkMainQuest() const {
    if (const SysQuestInfo* row = getCurMainQuest()) postQuestEvent(QuestEvent::QUEST_MAIN_CHANGED, row->getId());
}

// Posted even when the count is 0, so observers also learn that nothing is waiting.
void UserQuestBean::checkFinishedQuest() const { postQuestEvent(QuestEvent::QUEST_FINISHED, getFinishQuestCount()); }
