/*
 * Feeds team and tower pushes to ChuangGuanHandler and checks the event, the toast and the user
 * data that result. One table runs each command twice, cut short and whole, and the short form
 * must change nothing. Two further tests cover the reward entries that follow a change record and
 * the limit of the run count. User data, event counts and toasts last from one push to the next,
 * so the table loop resets them before each.
 */
#include <gtest/gtest.h>

#include <functional>

#include "PushFixture.h"
#include "core/events/ChuangGuanEvent.h"
#include "data/UserTowerData.h"
#include "data/UserTowerLimitInfo.h"
#include "data/ZuduiTeam.h"
#include "shell/ChuangGuanHandler.h"
#include "shell/ZuduiListState.h"
#include "ui/FloatingDialog.h"

namespace {

using push_testing::PushTest;

// A team as the server sends it, spliced into several pushes. The checks use its id, 7 at the
// front, and the two members in the last list.
constexpr const char* kTeam = "[7, 3, 20002, 0, 0, [[20002], [20001]]]";
// Key of the user value that the reward pushes alter; it matches the leading 2 of the change
// record [2, 15, total, 0].
constexpr int kIngots = 2;

// A null array or an element of another type gives -999, which no check expects, so a wrong
// payload fails the comparison instead of crashing.
int intIn(const engine::Array* array, std::size_t i) {
    auto* value = array ? engine::as<engine::Integer>(array->objectAt(i)) : nullptr;
    return value ? value->getValue() : -999;
}

int teamIdIn(const engine::Array* array, std::size_t i) {
    auto* team = array ? engine::as<ZuduiTeam>(array->objectAt(i)) : nullptr;
    return team ? team->getTeamId() : -999;
}

class ChuangGuanHandlerTest : public PushTest {
protected:
    void SetUp() override {
        PushTest::SetUp();
        // The sample game is entered before the events are watched, so events posted on the way in
        // are not recorded.
        enterSampleGame();
        for (const char* name : {ChuangGuanEvent::ZUDUI_MEMCHANGE, ChuangGuanEvent::ZUDUI_TIREN_NOTIFY,
                                 ChuangGuanEvent::ZUDUI_TEAMNUMCHANGE_NOTIFY, ChuangGuanEvent::ZUDUI_KAISHI_NOTIFY})
            events->watch(name);
    }
    static int toasts() {
        return static_cast<int>(engine::SceneDriver::findAll(engine::SceneDriver::root(), [](engine::Node* n) {
                                    return engine::as<FloatingDialog>(n) != nullptr;
                                }).size());
    }
    // Moves time on by 4 seconds so that the toast of one push is gone before the next one's
    // toasts are counted.
    static void letToastsGo() { engine::Director::getInstance()->advance(4.0); }
    static UserTowerLimitInfo* limits() { return GlobalData::user->getUserTowerData()->getTowerLimitInfo(); }
};

TEST_F(ChuangGuanHandlerTest, EachTeamPushTellsItsScreensAndAShortOneNothing) {
    const int ingots = GlobalData::user->getValue(kIngots);
    struct Case {
        const char* command;
        std::string data;
        std::string shortData;
        const char* event;  // null: none
        std::function<void(engine::Array*)> payload;
        const char* toast;  // null: none
        std::function<void()> applied;
    };
    // Short data is not always empty: "[0, 7]" has a number in the team's place and "[5, [1]]"
    // starts with no change record. In the whole reward push 15 is the gain and the third number
    // the new total, so the value must end at ingots + 15.
    const Case cases[] = {
        {ChuangGuanHandler::ZUDUI_MEMCHANGE_NOTIFY, std::string("[0, ") + kTeam + "]", "[0]",
         ChuangGuanEvent::ZUDUI_MEMCHANGE,
         [](engine::Array* p) {
             ASSERT_EQ(p->count(), 1u);
             EXPECT_EQ(teamIdIn(p, 0), 7);
             EXPECT_EQ(engine::as<ZuduiTeam>(p->objectAt(0))->getMembers()->count(), 2u);
         },
         nullptr, nullptr},
        {ChuangGuanHandler::ZUDUI_TIREN_NOTIFY, std::string("[0, ") + kTeam + "]", "[0, 7]",
         ChuangGuanEvent::ZUDUI_TIREN_NOTIFY, [](engine::Array* p) { EXPECT_EQ(teamIdIn(p, 0), 7); }, "tqd_66",
         nullptr},
        {ChuangGuanHandler::ZUDUI_TEAMCHUANGJIAN_NOTIFY, std::string("[0, ") + kTeam + "]", "[0]",
         ChuangGuanEvent::ZUDUI_TEAMNUMCHANGE_NOTIFY,
         [](engine::Array* p) {
             // Added and removed teams share one event. The first element tells them apart and
             // also what follows: the team itself here, only its id with JIANSHAO.
             EXPECT_EQ(intIn(p, 0), ZuduiListState::ZENGJIA);
             EXPECT_EQ(teamIdIn(p, 1), 7);
         },
         nullptr, nullptr},
        {ChuangGuanHandler::ZUDUI_TEAMJIANSHAO_NOTIFY, "[0, 7]", "[0]", ChuangGuanEvent::ZUDUI_TEAMNUMCHANGE_NOTIFY,
         [](engine::Array* p) {
             EXPECT_EQ(intIn(p, 0), ZuduiListState::JIANSHAO);
             EXPECT_EQ(intIn(p, 1), 7);
         },
         nullptr, nullptr},
        {ChuangGuanHandler::ZUDUI_KAISHI_NOTIFY, "[0, 1, 7]", "[0, 1]", ChuangGuanEvent::ZUDUI_KAISHI_NOTIFY,
         [](engine::Array* p) {
             // This payload is wrapped: the event's name, then the push as received, so the team
             // id 7 is at index 2 of the inner array.
             ASSERT_EQ(p->count(), 2u);
             auto* name = engine::as<engine::String>(p->objectAt(0));
             ASSERT_NE(name, nullptr);
             EXPECT_EQ(name->getString(), ChuangGuanEvent::ZUDUI_KAISHI_NOTIFY);
             EXPECT_EQ(intIn(engine::as<engine::Array>(p->objectAt(1)), 2), 7) << "the whole push";
         },
         nullptr, nullptr},
        {ChuangGuanHandler::ZUDUI_JIESAN_NOTIFY, "[0, 7]", "[0]", ChuangGuanEvent::ZUDUI_TEAMNUMCHANGE_NOTIFY,
         [](engine::Array* p) {
             EXPECT_EQ(intIn(p, 0), ZuduiListState::JIANSHAO);
             EXPECT_EQ(intIn(p, 1), 7);
         },
         "tqd_67", [] { EXPECT_FALSE(GlobalData::user->isTeamMember()); }},
        {ChuangGuanHandler::ZUDUI_GIVEREWARD_NOTIFY, "[[2, 15, " + std::to_string(ingots + 15) + ", 0]]", "[5, [1]]",
         nullptr, nullptr, nullptr,
         [ingots] { EXPECT_EQ(GlobalData::user->getValue(kIngots), ingots + 15) << "the change record applied"; }},
        {ChuangGuanHandler::ZUDUI_COSTNUM_NOTIFY, "[1]", "[]", nullptr, nullptr, nullptr,
         [] { EXPECT_EQ(limits()->getTeamEntriesUsed(), 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // The short form goes first, and the state is reset before both, so the whole push cannot
        // profit from anything the short one did.
        for (bool isShort : {true, false}) {
            SCOPED_TRACE(isShort ? "short" : "whole");
            letToastsGo();
            events->counts.clear();
            GlobalData::user->setTeamMember(true);
            GlobalData::user->setValue(kIngots, ingots);
            limits()->setTeamEntriesUsed(0);
            handle(c.command, json(isShort ? c.shortData : c.data));
            int posted = 0;
            // Adds up all watched events, so one posted under a wrong name is noticed as well.
            for (const auto& [name, count] : events->counts) posted += count;
            EXPECT_EQ(posted, isShort || !c.event ? 0 : 1);
            if (!isShort && c.event) {
                EXPECT_EQ(events->counts[c.event], 1);
                // The payload checks read this array without testing it again, so a missing one
                // has to end the test here.
                ASSERT_NE(events->last[c.event], nullptr);
                c.payload(events->last[c.event]);
            }
            EXPECT_EQ(toasts(), !isShort && c.toast ? 1 : 0);
            if (!isShort && c.toast) {
                EXPECT_TRUE(floated(text(c.toast)));
            }
            if (isShort) {
                // These are the values set just before the push, so any partial use of short data
                // shows.
                EXPECT_TRUE(GlobalData::user->isTeamMember());
                EXPECT_EQ(GlobalData::user->getValue(kIngots), ingots);
                EXPECT_EQ(limits()->getTeamEntriesUsed(), 0);
            } else if (c.applied) {
                c.applied();
            }
        }
    }
}

TEST_F(ChuangGuanHandlerTest, TheRewardsAfterTheChangeGoToTheRewardPick) {
    handle(ChuangGuanHandler::ZUDUI_GIVEREWARD_NOTIFY, json("[[2, 15, 900, 0], [[1, 500]], [20002]]"));
    handle(ChuangGuanHandler::ZUDUI_GIVEREWARD_NOTIFY, json("[[2, 15, 900, 0]]"));
    servers->stop();  // their threads log too
    // Entries are counted after the change record: the first push has three elements and leaves 2,
    // the second has one and leaves 0.
    EXPECT_TRUE(log.contains("2 reward entries dropped")) << "no pick is open";
    EXPECT_TRUE(log.contains("0 reward entries dropped")) << "only the change: an empty array";
}

TEST_F(ChuangGuanHandlerTest, TheUsedUpRunCountSaysSo) {
    const int allowed = GlobalData::user->getZuduiTowerNum();
    // With more than one run allowed, the first push below still reports a used run and yet stays
    // under the limit.
    ASSERT_GT(allowed, 1);
    handle(ChuangGuanHandler::ZUDUI_COSTNUM_NOTIFY, json("[" + std::to_string(allowed - 1) + "]"));
    EXPECT_EQ(limits()->getTeamEntriesUsed(), allowed - 1);
    EXPECT_FALSE(floated(text("tqd_68")));
    // Checks both sides of the limit: one below is stored silently, the limit itself is stored and
    // floats the text.
    handle(ChuangGuanHandler::ZUDUI_COSTNUM_NOTIFY, json("[" + std::to_string(allowed) + "]"));
    EXPECT_EQ(limits()->getTeamEntriesUsed(), allowed);
    EXPECT_TRUE(floated(text("tqd_68")));
}

}  // namespace
