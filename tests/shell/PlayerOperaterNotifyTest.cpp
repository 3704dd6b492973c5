/*
 * Checks what pushes about the player do to the stored player data and to the screen: charges,
 * quest state, notices and petals. Three tests sign the sample player in and hand parsed JSON
 * straight to the handler through the fixture, then read GlobalData, the event counter and the
 * scene tree. The last one stops before the game layers and pushes over the wire instead, as no
 * handler is registered yet. Floating messages, petals and event counts build up during a test, so
 * the order of clearing and checking matters.
 */
#include <gtest/gtest.h>

#include "PushFixture.h"
#include "core/events/QuestEvent.h"
#include "core/events/ResChangeEvent.h"
#include "data/SysQuestInfo.h"
#include "data/UserFormationData.h"
#include "data/UserQuestBean.h"
#include "data/UserVipInfo.h"
#include "shell/PlayerOperaterNotify.h"
#include "ui/AutoScrollMsgBar.h"
#include "ui/FloatingDialog.h"
#include "ui/WarningDialog.h"

namespace {

using push_testing::PushTest;

constexpr int kIngots = 2;

class PlayerOperaterNotifyTest : public PushTest {
protected:
    static int attackSlots() {
        return static_cast<int>(GlobalData::user->getUserFormationData()->getUserFormationData(1)->count());
    }
    // Searches the whole scene tree from the root, so floating messages left by an earlier step
    // count too; call letToastsGo() first when a test needs zero.
    static int toasts() {
        return static_cast<int>(engine::SceneDriver::findAll(engine::SceneDriver::root(), [](engine::Node* n) {
                                    return engine::as<FloatingDialog>(n) != nullptr;
                                }).size());
    }
    /// Lets the floating messages on screen run out.
    static void letToastsGo() { engine::Director::getInstance()->advance(4.0); }
};

TEST_F(PlayerOperaterNotifyTest, AChargeIsCreditedOnlyWithBothRecords) {
    enterSampleGame();
    events->watch(ResChangeEvent::RES_CHANGED);
    const int ingots = GlobalData::user->getValue(kIngots);
    const int slots = attackSlots();
    ASSERT_GT(slots, 0);
    struct Case {
        const char* what;
        std::string data;
        bool applied;
        int slotsAfter;
    };
    // The record holds the gain and then the new total: with 500 ingots in hand it reads [2, 60,
    // 560, 0].
    const std::string change = "[2, 60, " + std::to_string(ingots + 60) + ", 0]";
    // The three-element row must stay last. It empties attack formation 1, and nothing in the loop
    // fills the slots again, so a row after it would no longer find its starting count.
    const Case cases[] = {
        {"no change record", "[7, [0, 1000, 3, [1], 0]]", false, slots},
        {"no VIP record", "[" + change + "]", false, slots},
        {"nothing", "[]", false, slots},
        {"two elements", "[" + change + ", [0, 1000, 3, [1], 0]]", true, slots},
        {"three elements", "[" + change + ", [0, 1000, 3, [1], 0], []]", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        letToastsGo();
        // Puts the ingots back to the starting total, so a credit from the row before can't pass
        // for one from this row.
        GlobalData::user->setValue(kIngots, ingots);
        events->counts.clear();
        // Both commands carry the same data. The second push sets the same total again, so the
        // ingots stay at 60 above the start, while each push posts its own event: two for an
        // applied row.
        for (const char* command : {PlayerOperaterNotify::CHARGE_NOTIFY, PlayerOperaterNotify::TEST_CHONGZHI_NOTIFY}) {
            SCOPED_TRACE(command);
            handle(command, json(c.data));
            EXPECT_EQ(GlobalData::user->getValue(kIngots), c.applied ? ingots + 60 : ingots);
            EXPECT_EQ(attackSlots(), c.slotsAfter);
        }
        EXPECT_EQ(events->counts[ResChangeEvent::RES_CHANGED], c.applied ? 2 : 0);
        // The message joins the gain from the change record (60) and the VIP level from the second
        // record (3).
        const std::string toast = text("tqd_69") + "60" + text("tqd_70") + text("tqd_71") + "3";
        EXPECT_EQ(floated(toast), c.applied);
        if (c.applied) {
            EXPECT_EQ(GlobalData::user->getUserVipInfo()->getVipLevel(), 3);
        }
    }
    // The counter still holds the 2 of the last row, so an unchanged 2 means that null data posted
    // nothing.
    handle(PlayerOperaterNotify::CHARGE_NOTIFY, nullptr);
    EXPECT_EQ(events->counts[ResChangeEvent::RES_CHANGED], 2);
}

TEST_F(PlayerOperaterNotifyTest, TheQuestRecordIsReplacedAndOnlyTheFirstNewMainQuestFloats) {
    enterSampleGame();
    SysDataConfig::Table* rows = SysDataConfig::sysQuestInfos();
    // These rows go into the shared quest table, which outlives this test, so the last line takes
    // them out again.
    for (int id : {906, 907, 908}) {
        SysQuestInfo* row = SysQuestInfo::create();
        auto document = CJSONUtil::FromJSONString(R"({"id": )" + std::to_string(id) + R"(, "category": 0, "name": "Q)" +
                                                  std::to_string(id) + "\"}");
        row->loadFromJson(*document);
        rows->set(id, row);
    }
    events->watch(QuestEvent::QUEST_CHANGED);
    // A weak reference doesn't keep the record alive; it turns null once the handler has replaced
    // and released it.
    engine::WeakRef<UserQuestBean> old(GlobalData::user->getUserQuestBean());

    // Quest 4 is of another category; 906 to 908 and 6 are of the main line.
    handle(PlayerOperaterNotify::QUEST_STATE_NOTIFY, json("[0, [0, [1, 4, 907, 906, 908, 6], [2], []]]"));
    // Push order decides, not the lowest id: quest 4 is passed over for its category, and 907
    // comes before 906.
    EXPECT_TRUE(floated(text("tqd_72") + "Q907" + text("tqd_73")));
    for (const char* other : {"Q906", "Q908", "The Road to the Capital"})
        EXPECT_FALSE(floated(text("tqd_72") + other + text("tqd_73"))) << other;
    EXPECT_EQ(events->counts[""], 1) << "posted once, with no object";
    UserQuestBean* fresh = GlobalData::user->getUserQuestBean();
    EXPECT_EQ(old.get(), nullptr) << "the old record was released";
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->isQuestFinished(908));

    letToastsGo();
    // The same state again: nothing new; a push without the record changes nothing.
    handle(PlayerOperaterNotify::QUEST_STATE_NOTIFY, json("[0, [0, [1, 4, 907, 906, 908, 6], [2], []]]"));
    // This zero means something only because letToastsGo() ran out the message of the first push.
    EXPECT_EQ(toasts(), 0);
    handle(PlayerOperaterNotify::QUEST_STATE_NOTIFY, json("[0]"));
    EXPECT_TRUE(GlobalData::user->getUserQuestBean()->isQuestFinished(908)) << "kept";
    // Three pushes gave two posts. The first push accounts for one, so just one of the later two
    // posted.
    EXPECT_EQ(events->counts[""], 2);
    for (int id : {906, 907, 908}) rows->remove(id);
}

TEST_F(PlayerOperaterNotifyTest, NoticesShowTheirBarAndPetalsByContentAndType) {
    enterSampleGame();
    struct Case {
        const char* what;
        std::string data;
        bool bar;
        bool petals;
    };
    const Case cases[] = {
        {"type 0 without content", R"([[5, "", 1, 0, 1, 0]])", false, true},
        {"type 1 with content", R"([[6, "Gates open at noon.", 1, 0, 1, 1]])", true, true},
        {"type 2 with content", R"([[7, "Double rewards tonight.", 1, 0, 1, 2]])", true, false},
        {"no notice", "[5]", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Hides the bar of the row before, so a bar found after the push comes from this row.
        // Petals are not removed, so they are compared with the number before.
        MainDialog::current()->hideNotifyBar();
        const int before = petals();
        handle(PlayerOperaterNotify::SYS_NOTICE_NOTIFY, json(c.data));
        EXPECT_EQ(MainDialog::current()->getNotifyBar() != nullptr, c.bar);
        EXPECT_EQ(petals(), before + (c.petals ? 1 : 0));
    }
    const int before = petals();
    handle(PlayerOperaterNotify::SHOUHUA_NOTIFY, nullptr);
    EXPECT_EQ(petals(), before + 1) << "flowers whatever the data";
}

TEST_F(PlayerOperaterNotifyTest, APlayerPushBeforeTheGameLayersIsIgnored) {
    startRoot();
    CDataServerManager* data = network()->getDataManager();
    data->initHandlers();
    data->connect("127.0.0.1", servers->gameData().port());
    ASSERT_TRUE(runUntil([&] { return data->isServerConnected(); }));
    EXPECT_EQ(data->getHandler(PlayerOperaterNotify::MOD), nullptr);
    standin::LoopbackServer& wire = servers->gameData().loopback();
    // lastClient() needs a connected client, so the server side has to have seen the connection
    // before anything is pushed.
    ASSERT_TRUE(wire.waitForClients(1, std::chrono::seconds(2)));
    wire.push(wire.lastClient(), Global::g_version, PlayerOperaterNotify::SHOUHUA_NOTIFY, "[]");
    // A session push behind it shows when the player push has been through the dispatch.
    wire.push(wire.lastClient(), Global::g_version, "SS.LOG_S_R", "[46]");
    ASSERT_TRUE(runUntil([] { return MainDialog::current() && MainDialog::current()->getWarningDialog(); }));
    // petals() also returns 0 when there is no dialog hub; the wait above has made sure that one
    // exists.
    EXPECT_EQ(petals(), 0);
    EXPECT_TRUE(data->isServerConnected());
}

}  // namespace
