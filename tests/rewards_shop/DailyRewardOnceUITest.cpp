/*
 * Tests the daily reward that is given once per day slot, from the list of day states to the panel
 * that claims it. A state of 1 can be claimed, 2 is already claimed and 0 is not open yet; the
 * first 1 decides which day the button claims. A good reply refills the states, pays out, floats a
 * text and closes the panel, while a bad one just closes it. The fixture watches the close and
 * resource events, so the tests can count how often each fired.
 */
#include "QuestFixture.h"
#include "core/events/ResChangeEvent.h"
#include "data/FuncLogic.h"
#include "data/ResourceType.h"
#include "data/UserDailyRewardOnce.h"
#include "data/UserResourceData.h"
#include "rewards_shop/DailyRewardOnceUI.h"
#include "ui/MainDialog.h"
#include "ui/WQButton.h"
#include "ui/WQLabel.h"

namespace {

using quest_testing::QuestTest;

class DailyRewardOnceUITest : public QuestTest {
protected:
    void SetUp() override {
        QuestTest::SetUp();
        events->watch(DailyRewardOnceUI::CLOSE);
        events->watch(ResChangeEvent::RES_CHANGED);
    }
    static UserDailyRewardOnce* once() { return user()->getUserDailyRewardOnce(); }
    // Puts the success code 0 in front, so the list passes as a server reply. It changes the data
    // only; call it before open() for the panel to be built from it.
    static void setStates(const std::string& states) { once()->loadFromServerData(json("[0, " + states + "]")); }
    static DailyRewardOnceUI* open() {
        dialogs()->showDailyRewardOnceUI();
        frames(1);
        return dialogs()->getDailyRewardOnceUI();
    }
    static std::vector<int> states() {
        std::vector<int> out;
        for (engine::Object* s : *once()->getDayStates()) out.push_back(engine::as<engine::Integer>(s)->getValue());
        return out;
    }
    // Counts up over the whole test, so a test that closes several panels has to compare with an
    // earlier value.
    int closes() { return events->counts[DailyRewardOnceUI::CLOSE]; }
};

TEST_F(DailyRewardOnceUITest, TodayIsTheFirstClaimableDay) {
    struct Case {
        const char* states;
        int today;
    };
    // The result is a zero-based index: in [2, 1, 0, 0, 0, 0] the first 1 is at index 1, the
    // second day. States 0, 2 and 3 are passed over, and a list without a 1, or an empty one,
    // gives -1.
    const Case cases[] = {
        {"[2, 1, 0, 0, 0, 0]", 1},
        {"[1, 1, 0, 0, 0, 0]", 0},
        {"[2, 3, 0, 0, 0, 1]", 5},
        {"[2, 2, 3, 0, 0, 0]", -1},
        {"[]", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.states);
        setStates(c.states);
        EXPECT_EQ(once()->getTodayRewardId(), c.today);
    }
}

TEST_F(DailyRewardOnceUITest, TheGiftIconOpensThePanelWithTheDaysAndTheirMarks) {
    auto* icon = dynamic_cast<WQLayer*>(MainUI::current()->getPanel(MainUI::DAILY_ONCE));
    ASSERT_NE(icon, nullptr);
    engine::SceneDriver::tapTopLeft(10 + 14 + 30, 640 + 10);
    DailyRewardOnceUI* panel = dialogs()->getDailyRewardOnceUI();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getTodayIndex(), 1);
    EXPECT_EQ(panel->getButtonFrame(), "btn_getreward_0.png");
    EXPECT_EQ(panel->getItem(0)->getMarkName(), "alreadygot.png");
    EXPECT_EQ(panel->getItem(1)->getMarkName(), "") << "claimable: no mark";
    EXPECT_EQ(panel->getItem(2)->getMarkName(), "unopen.png");
    // Items are indexed from 0 and labelled from 1, so item 5 reads day 6.
    EXPECT_EQ(panel->getItem(5)->getDayLabel()->getString(), text("DailyRewardDay") + "6");
    // Entering the scene again builds the item anew, not on top of the old build.
    DailyRewardOnceItem* item = panel->getItem(1);
    // Removing the item drops its parent's reference; the guard keeps it alive until it is added
    // back.
    engine::RetainGuard keep(item);
    const std::size_t children = item->getChildrenCount();
    item->removeFromParentAndCleanup(false);
    panel->addChild(item);
    EXPECT_EQ(item->getChildrenCount(), children);
}

TEST_F(DailyRewardOnceUITest, WithNothingToClaimThePanelOnlyCloses) {
    // No state is 1, so today's index is -1 and the button turns from claiming into closing.
    setStates("[2, 2, 3, 0, 0, 0]");
    DailyRewardOnceUI* panel = open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getButtonFrame(), "btn_close_0.png");
    engine::SceneDriver::tapNode(panel->getButton());
    EXPECT_EQ(closes(), 1);
    EXPECT_EQ(dialogs()->getDailyRewardOnceUI(), nullptr);
    EXPECT_TRUE(sent("PO.DAILYREWARD_ONCE_GETREWARD").empty());
    EXPECT_FALSE(Global::render->isRpcMask()) << "nothing waits for an answer";
}

TEST_F(DailyRewardOnceUITest, AClaimRefillsTheStatesAndEndsOnce) {
    DailyRewardOnceUI* panel = open();
    ASSERT_NE(panel, nullptr);
    // Balances before the claim; the reply must add 40 to one and 10000 to the other.
    const int ingots = user()->getValue(2);
    const int coins = user()->getValue(1);
    engine::SceneDriver::tapNode(panel->getButton());
    engine::SceneDriver::tapNode(panel->getButton());  // a second tap while waiting sends nothing
    ASSERT_TRUE(answered("PO.DAILYREWARD_ONCE_GETREWARD"));
    // One entry for two taps shows that the second was held back. The argument is the zero-based
    // index of the day.
    EXPECT_EQ(sent("PO.DAILYREWARD_ONCE_GETREWARD"), std::vector<std::string>{"[1]"});
    // Index 1 went from claimable to claimed, and no later day was opened by it.
    EXPECT_EQ(states(), (std::vector<int>{2, 2, 0, 0, 0, 0}));
    EXPECT_EQ(user()->getValue(2), ingots + 40);
    EXPECT_EQ(user()->getValue(1), coins + 10000);
    EXPECT_TRUE(floatedPart(text("tqd_492")));
    // One from each resource the player state took, and the panel's own.
    EXPECT_EQ(events->counts[ResChangeEvent::RES_CHANGED], 3);
    EXPECT_EQ(closes(), 1);
    EXPECT_EQ(dialogs()->getDailyRewardOnceUI(), nullptr);
}

TEST_F(DailyRewardOnceUITest, ARefusedOrMalformedClaimClosesWithoutAWord) {
    // A refusal, a success code with nothing after it, and a reply with a number in the place of a
    // list.
    for (const char* reply : {"[1]", "[0]", "[0, 5, []]"}) {
        SCOPED_TRACE(reply);
        clearFloats();
        const int before = closes();
        DailyRewardOnceUI* panel = open();
        ASSERT_NE(panel, nullptr);
        // The reply closes the panel from within its own method; the guard keeps the object alive
        // until that call has returned.
        engine::RetainGuard keep(panel);
        panel->onGetReward(json(reply));
        EXPECT_EQ(closes(), before + 1);
        EXPECT_EQ(states(), (std::vector<int>{2, 1, 0, 0, 0, 0}));
        EXPECT_FALSE(floatedPart(text("tqd_492")));
        // Checked in each round: a reply that is turned down must not announce a change of
        // resources.
        EXPECT_EQ(events->counts[ResChangeEvent::RES_CHANGED], 0);
    }
}

TEST_F(DailyRewardOnceUITest, TheRewardTextOfADay) {
    struct Case {
        const char* entry;
        std::string shown;
    };
    // Types 1 and 24 show the bare number, and type 2 adds its name, as in name + "x20". Type 30
    // must match the name that FuncLogic gives for the same resource.
    const Case cases[] = {
        {R"({"type": 1, "number": 5000, "id": 0})", "5000"},
        {R"({"type": 24, "number": 3, "id": 0})", "3"},
        {R"({"type": 2, "number": 20, "id": 0})", ResourceType::getResName(2) + "x20"},
        {R"({"type": 30, "number": 1, "id": 1})", FuncLogic::getResName(UserResourceData::createWith(30, 1, 1, 0))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // json() hands back an array, so the single entry is wrapped in brackets and taken out
        // again as element 0.
        engine::Array* wrapped = json(std::string("[") + c.entry + "]");
        ASSERT_NE(wrapped, nullptr);
        EXPECT_EQ(DailyRewardOnceItem::rewardText(wrapped->objectAt(0)), c.shown);
    }
    // A day without an entry gives an empty text instead of failing.
    EXPECT_EQ(DailyRewardOnceItem::rewardText(nullptr), "");
}

}  // namespace
