#pragma once

#include <string>
#include <vector>

#include "ShopFixture.h"
#include "core/events/QuestEvent.h"
#include "data/SysQuestInfo.h"
#include "data/UserQuestBean.h"
#include "engine/platform/SceneDriver.h"
#include "rewards_shop/QuestLinks.h"
#include "shell/MainUI.h"

namespace quest_testing {

/// Where the go-tos led, in order, while recording.
inline std::vector<QuestLinks::Target>& opened() {
    static std::vector<QuestLinks::Target> targets;
    return targets;
}

/// The sample player in the game: the main quest 6 finished and current, quest 2 finished.
class QuestTest : public shop_testing::ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        enterSampleGame();
        ASSERT_TRUE(runUntil([] { return !Global::render->isRpcMask(); }));
        opened().clear();
        events->watch(QuestEvent::QUEST_CHANGED);
    }
    /// Replaces the hub's go-tos with a recorder (the questions keep the hub's answers).
    void recordGoTos() {
        m_hubLinks = QuestLinks::installed();
        QuestLinks::Hooks hooks = m_hubLinks;
        hooks.open = [](QuestLinks::Target target, WQLayer*) { opened().push_back(target); };
        QuestLinks::install(hooks);
    }
    /// "QuestChanged" posts: a plain notification, which the counter files under no name.
    int questChanges() const { return events->counts[""]; }
    /// The hub's own go-tos again.
    void restoreGoTos() const { QuestLinks::install(m_hubLinks); }
    static UserQuestBean* quests() { return user()->getUserQuestBean(); }
    static std::vector<int> current() {
        std::vector<int> ids;
        if (engine::Array* list = quests()->getCurrentQuests())
            for (engine::Object* id : *list) ids.push_back(engine::as<engine::Integer>(id)->getValue());
        return ids;
    }
    static void setQuests(const std::string& bean) { quests()->fillFromServerData(json(bean)); }
    static SysQuestInfo* row(int id) { return SysDataConfig::getSysQuestInfo(id); }
    /// A floating message on screen containing `part`.
    static bool floatedPart(const std::string& part) {
        return engine::SceneDriver::findLabel(engine::SceneDriver::root(), part, false) != nullptr;
    }
    /// Lets the floating messages on screen run out.
    static void clearFloats() { frames(60); }

private:
    QuestLinks::Hooks m_hubLinks;
};

}  // namespace quest_testing
