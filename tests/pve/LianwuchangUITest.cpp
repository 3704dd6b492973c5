/*
 * Takes the training ground from its list to a fight and back, with loopback servers answering the
 * requests. A test loads the list with open(), raises an enter event, waits until the request is
 * recorded and the mask is gone, then hands the page a fight result and checks the requests,
 * floating texts, popup and fight host that follow. Progress is kept on the server side, so
 * setProgress() has to run before open() fetches it. Recorded requests pile up over a test, which
 * is why waits compare against a running count.
 */
#include <rapidjson/document.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/ErrorStringUtil.h"
#include "core/Global.h"
#include "core/GlobalData.h"
#include "core/Render.h"
#include "core/TextManager.h"
#include "core/WQEvent.h"
#include "data/SysLianwuchangInfo.h"
#include "data/UserData.h"
#include "data/UserLianwuchangData.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "pve/JiangHuScene.h"
#include "pve/LianwuBackBarUI.h"
#include "pve/LianwuRewardUI.h"
#include "pve/LianwuchangItem.h"
#include "pve/LianwuchangUI.h"
#include "rewards_shop/LilianUI.h"
#include "shell/MainScene.h"
#include "shell/MainUI.h"
#include "shell/PushFixture.h"
#include "ui/FloatingDialog.h"
#include "ui/MainDialog.h"
#include "ui/WQButton.h"
#include "ui/WQLabel.h"
#include "ui/WarningDialog.h"

namespace {

constexpr int kWanderer = 20001;
constexpr int kTrainingEvent = 403;

/// The sample player in the game with the trials screen open on its training ground.
class LianwuchangUITest : public push_testing::PushTest {
protected:
    void SetUp() override {
        PushTest::SetUp();
        enterSampleGame();
    }

    /// The player's progress on the first ground (Bamboo Yard, bosses 101-103) as the server
    /// keeps it: entered today and at `next`.
    void setProgress(int next) {
        // The record holds a day number, not a time: whole days since the Unix epoch, so 86399 s
        // is day 0 and 86400 s is day 1.
        const int today = static_cast<int>(
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                .count() /
            86400);
        servers->world().changeState(kWanderer, [&](rapidjson::Document& state) {
            // Slot 72 exists only once the array has 73 entries, so a shorter state is padded with
            // empty arrays first. The padding uses the state's own allocator because the values
            // stay in that document.
            auto& a = state.GetAllocator();
            while (state.Size() <= 72) state.PushBack(rapidjson::Value(rapidjson::kArrayType), a);
            // The parsed tree owns its memory and dies with the lambda. CopyFrom clones it into
            // the state's allocator, so slot 72 does not end up pointing at freed memory.
            rapidjson::Document parsed;
            const std::string json = "[1, [[1, 1, " + std::to_string(next) + ", " + std::to_string(today) + "]]]";
            parsed.Parse(json.c_str());
            state[72].CopyFrom(parsed, a);
            return true;
        });
    }
    // Gives the raw parameter text of one command's requests in recording order and across
    // clients, so back() is the newest and size() is the number sent so far.
    std::vector<std::string> sent(const std::string& command) const {
        std::vector<std::string> out;
        for (const auto& [client, request] : servers->gameData().loopback().requests())
            if (request.command == command) out.push_back(request.paramsJson);
        return out;
    }
    // Waits for the n-th request of the command and for the mask to lift. n counts from the start
    // of the recording, not from this call: with n left at 1, a command that was sent earlier
    // satisfies the count at once.
    bool answered(const std::string& command, std::size_t n = 1) {
        return runUntil([&] { return sent(command).size() >= n && !masked(); });
    }
    static LilianUI* trials() { return dynamic_cast<LilianUI*>(MainScene::current()->getSlot(MainScene::LILIAN)); }
    // Null while the trials slot is empty or holds another page, so wait conditions can poll it
    // before the page exists.
    static LianwuchangUI* page() { return trials() ? dynamic_cast<LianwuchangUI*>(trials()->getPage()) : nullptr; }
    // A scene that still sits in the slot but is detached or hidden counts as no host: the tests
    // ask whether the fight is on screen, not whether the object exists.
    static JiangHuScene* host() {
        auto* fight = dynamic_cast<JiangHuScene*>(MainScene::current()->getSlot(MainScene::JIANGHU));
        return fight && fight->getParent() && fight->isVisible() ? fight : nullptr;
    }
    static LianwuRewardUI* popup() {
        return dynamic_cast<LianwuRewardUI*>(MainUI::current()->getPanel(MainUI::LIANWU_REWARD));
    }
    /// Opens the trials screen and its training ground; null when it did not load.
    LianwuchangUI* open() {
        // The waits build on each other: first the screen is attached and unmasked, then the list
        // request is answered, then the page holds its three rows. Tests index those rows and
        // items straight after this call.
        MainScene::current()->showLilianScene(kTrainingEvent);
        if (!runUntil([] { return trials() && trials()->getParent() && !masked(); })) return nullptr;
        // The strip preselects the training ground, whose page asks for its list.
        if (!answered("HD.GET_LIANWUCHANGINFO")) return nullptr;
        if (!runUntil([] { return page() && page()->getRows() && page()->getRows()->count() == 3; })) return nullptr;
        return page();
    }
    // Raises the list item's enter event directly instead of tapping, so locked grounds and
    // grounds outside the list can be tried as well.
    static void enter(int ground) {
        WQEvent::dispatchEvent(WQEvent::create(LianwuchangItem::ENTER_LIANWUCHANG,
                                               engine::Array::createWith({engine::Integer::create(ground)})));
    }
    /// Enters the first ground and waits for the fight host to show.
    bool enterFight() {
        enter(1);
        // Asks for one request more than before; with a fixed count, a second enter would be
        // satisfied by the record of the first.
        if (!answered("HD.USER_ENTERLIANWUCHANG", ++m_enters)) return false;
        return runUntil([] { return host() && !masked(); });
    }
    // Null for an index past the children or a child of another type; the bounds check has to
    // stand before the indexing.
    static LianwuchangItem* item(std::size_t i) {
        return page() && page()->getContent() && i < page()->getContent()->getChildrenCount()
                   ? dynamic_cast<LianwuchangItem*>(page()->getContent()->getChildren()[i])
                   : nullptr;
    }
    /// The texts of the floating messages on the dialog hub, oldest first.
    static std::vector<std::string> floatedTexts() {
        std::vector<std::string> texts;
        if (MainDialog* hub = Global::render->getMainDialog())
            for (engine::Node* child : hub->getChildren())
                if (auto* toast = engine::as<FloatingDialog>(child)) texts.push_back(toast->getText());
        return texts;
    }
    static void clearFloated() {
        MainDialog* hub = Global::render->getMainDialog();
        if (!hub) return;
        // Loops over a copy, because removing a child changes the hub's own list and would upset
        // an iteration over it.
        const std::vector<engine::Node*> children = hub->getChildren();
        for (engine::Node* child : children)
            if (engine::as<FloatingDialog>(child)) child->removeFromParentAndCleanup(true);
    }
    // Enter requests expected on record so far. Raise it for each enter that reaches the server,
    // and leave it alone when the page refuses by itself, as for ground 99.
    std::size_t m_enters = 0;
};

TEST_F(LianwuchangUITest, TheListShowsEachGroundItsProgressAndWhatLocksIt) {
    LianwuchangUI* training = open();
    ASSERT_NE(training, nullptr);
    EXPECT_EQ(training->getBossTiliCost(), 0) << "no ground entered yet";
    // Checking the third item first shows that the list has at least three children before items 0
    // and 1 are dereferenced.
    ASSERT_NE(item(2), nullptr);
    EXPECT_EQ(item(0)->getProgressLabel()->getString(), text("tqd_363") + "1/3");
    EXPECT_EQ(item(0)->getLockLabel(), nullptr);
    ASSERT_NE(item(1)->getLockLabel(), nullptr);
    EXPECT_EQ(item(1)->getLockLabel()->getString(), "Needs VIP 3");
    ASSERT_NE(item(2)->getLockLabel(), nullptr);
    EXPECT_EQ(item(2)->getLockLabel()->getString(), "Needs level 40");
    EXPECT_NE(training->getBackBar(), nullptr);
}

TEST_F(LianwuchangUITest, EnterErrorsFloatTheirTextsAndOtherCodesNothing) {
    LianwuchangUI* training = open();
    ASSERT_NE(training, nullptr);
    // From the server: the VIP- and the level-locked grounds.
    clearFloated();
    enter(2);
    ASSERT_TRUE(answered("HD.USER_ENTERLIANWUCHANG", ++m_enters));
    EXPECT_EQ(floatedTexts(), std::vector<std::string>{text("tqd_200")});
    clearFloated();
    enter(3);
    ASSERT_TRUE(answered("HD.USER_ENTERLIANWUCHANG", ++m_enters));
    EXPECT_EQ(floatedTexts(), std::vector<std::string>{text("tqd_201")});
    // Every code the screen knows, and one it does not.
    struct Case {
        int code;
        const char* tid;  // null: nothing shown
    };
    const Case cases[] = {{90001, "tqd_200"}, {90002, "tqd_198"}, {90003, "tqd_201"},
                          {90004, "tqd_199"}, {90005, "tqd_202"}, {7, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        clearFloated();
        // Handing the reply straight to the page sends no request, so m_enters stays as it is.
        // Clearing before each code keeps the previous case's text out of the comparison.
        training->onEnterReply(json("[" + std::to_string(c.code) + "]"));
        EXPECT_EQ(floatedTexts(), c.tid ? std::vector<std::string>{text(c.tid)} : std::vector<std::string>{});
        EXPECT_FALSE(MainScene::current()->isPreparing(MainScene::JIANGHU)) << "no fight";
    }
    // A ground the list does not hold is not asked for.
    clearFloated();
    enter(99);
    // Gives a wrongly sent request a few frames to be recorded before the count is compared.
    frames(5);
    EXPECT_EQ(floatedTexts(), std::vector<std::string>{text("tqd_366")});
    EXPECT_EQ(sent("HD.USER_ENTERLIANWUCHANG").size(), m_enters);
}

TEST_F(LianwuchangUITest, ABossIndexOutsideTheListStartsNoFight) {
    LianwuchangUI* training = open();
    ASSERT_NE(training, nullptr);
    clearFloated();
    // The order matters: the request goes out while the progress is valid, and the held record
    // changes before the wait lets the answer in. Index 3 is one past the last boss index 2, so
    // the check has to happen when the answer is handled.
    enter(1);
    // The held progress points past the three bosses when the answer comes.
    GlobalData::user->getUserLianwuchangData()->setInfo(json("[0, 1, 0, 1, 3]"));
    ASSERT_TRUE(answered("HD.USER_ENTERLIANWUCHANG", ++m_enters));
    frames(2);
    EXPECT_EQ(floatedTexts(), std::vector<std::string>{text("tqd_366")});
    EXPECT_FALSE(MainScene::current()->isPreparing(MainScene::JIANGHU));
    EXPECT_EQ(host(), nullptr);
    EXPECT_TRUE(sent("JH.LOAD_FIGHT_DATA").empty()) << "no boss 0 asked for";
    EXPECT_EQ(training->getBossTiliCost(), 0);
}

TEST_F(LianwuchangUITest, AWonMiddleBossTitlesThePopupAndLeadsToTheNextBoss) {
    // The stored progress is a zero-based boss index: 1 means boss 102 and is shown as 2/3.
    setProgress(1);
    LianwuchangUI* training = open();
    ASSERT_NE(training, nullptr);
    EXPECT_EQ(item(0)->getProgressLabel()->getString(), text("tqd_363") + "2/3");
    ASSERT_TRUE(enterFight());
    EXPECT_EQ(training->getBossTiliCost(), 6) << "the second boss's cost";
    EXPECT_EQ(sent("JH.LOAD_FIGHT_DATA").back(), "[102,4]");
    EXPECT_FALSE(trials()->isVisible()) << "the trials screen hides behind the fight";
    // The leading 1 marks a win, which is reported to the server before the popup appears. The
    // title still counts the boss just beaten, 2/3, while getBossIndex() already gives 2, the
    // index of boss 103.
    training->onSingleBattleEnd(json("[1, [1, 102]]"));
    ASSERT_TRUE(answered("HD.USER_FIGHTLIANWUCHANG"));
    ASSERT_TRUE(runUntil([] { return popup() != nullptr; }));
    EXPECT_EQ(popup()->getTitleText(), "2/3" + text("tqd_369"));
    EXPECT_EQ(popup()->getButtonImage(), "btn_jixutiaozhan_0.png");
    EXPECT_EQ(training->getBossIndex(), 2);
    // The next boss is fought in the host already shown.
    const std::size_t asked = sent("JH.LOAD_FIGHT_DATA").size();
    WQEvent::dispatchEvent(WQEvent::create(LianwuRewardUI::CLOSE, nullptr));
    ASSERT_TRUE(runUntil([&] { return sent("JH.LOAD_FIGHT_DATA").size() > asked; }));
    EXPECT_EQ(sent("JH.LOAD_FIGHT_DATA").back(), "[103,4]");
    EXPECT_EQ(popup(), nullptr);
    EXPECT_NE(host(), nullptr);
}

TEST_F(LianwuchangUITest, TheLastBossEndsTheChainAndClosingReturnsToTheList) {
    // Index 2 is boss 103, the last one. Winning leaves no next index, so getBossIndex() becomes
    // -1, and closing the popup takes the host down instead of loading another fight.
    setProgress(2);
    LianwuchangUI* training = open();
    ASSERT_NE(training, nullptr);
    ASSERT_TRUE(enterFight());
    training->onSingleBattleEnd(json("[1, [1, 103]]"));
    ASSERT_TRUE(answered("HD.USER_FIGHTLIANWUCHANG"));
    ASSERT_TRUE(runUntil([] { return popup() != nullptr; }));
    EXPECT_EQ(popup()->getTitleText(), "3/3" + text("tqd_369"));
    EXPECT_EQ(popup()->getButtonImage(), "btn_tiaozhanwancheng.png");
    EXPECT_EQ(training->getBossIndex(), -1);
    WQEvent::dispatchEvent(WQEvent::create(LianwuRewardUI::CLOSE, nullptr));
    frames(2);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(host(), nullptr) << "the fight host is closed";
    EXPECT_TRUE(trials()->isVisible());
    EXPECT_TRUE(training->isVisible());
    ASSERT_NE(item(0), nullptr);
    EXPECT_EQ(item(0)->getProgressLabel()->getString(), text("tqd_363") + "1/3") << "the chain starts over";
}

TEST_F(LianwuchangUITest, ALossAsksAndOkRefightsThatBossWhileCancelGoesBack) {
    LianwuchangUI* training = open();
    ASSERT_NE(training, nullptr);
    ASSERT_TRUE(enterFight());
    // A leading 0 marks a loss, which opens a question instead of sending a report.
    training->onSingleBattleEnd(json("[0, [1, 101]]"));
    frames(1);
    EXPECT_TRUE(sent("HD.USER_FIGHTLIANWUCHANG").empty()) << "a loss is not reported";
    MainDialog* dialogs = Global::render->getMainDialog();
    ASSERT_NE(dialogs->getWarningDialog(), nullptr);
    EXPECT_NE(host(), nullptr) << "the host stays behind the question";
    const std::size_t asked = sent("JH.LOAD_FIGHT_DATA").size();
    // The argument is the dialog's answer: 0 is OK and loads the same boss again, 1 is Cancel and
    // closes the host.
    training->onLoseQueding(json("[0]"));
    ASSERT_TRUE(runUntil([&] { return sent("JH.LOAD_FIGHT_DATA").size() > asked; }));
    EXPECT_EQ(sent("JH.LOAD_FIGHT_DATA").back(), "[101,4]") << "the same boss again";
    EXPECT_NE(host(), nullptr);
    // Cancel leads back to the list.
    training->onLoseQueding(json("[1]"));
    frames(2);
    EXPECT_EQ(host(), nullptr);
    EXPECT_TRUE(trials()->isVisible());
}

TEST_F(LianwuchangUITest, FightDataThatNeverComesLeavesNoMaskAndNoStuckHost) {
    LianwuchangUI* training = open();
    ASSERT_NE(training, nullptr);
    // A first fight against a boss the server does not know: the scene layer gives it up.
    auto* bosses = engine::as<SysLianwuchangInfo>(training->getRows()->objectAt(0))->getBossid();
    ASSERT_NE(bosses, nullptr);
    // Changes the id in the page's own row only; the enter request is still answered, and it is
    // the fight data for 999 that does not come.
    bosses->replace(0, engine::Integer::create(999));
    enter(1);
    ASSERT_TRUE(answered("HD.USER_ENTERLIANWUCHANG", ++m_enters));
    ASSERT_TRUE(runUntil([&] { return !sent("JH.LOAD_FIGHT_DATA").empty() && !masked(); }));
    frames(5);
    EXPECT_FALSE(masked());
    EXPECT_EQ(host(), nullptr);
    EXPECT_TRUE(trials()->isVisible());
    // A later try of the same boss in a shown host: back to the list, host closed.
    bosses->replace(0, engine::Integer::create(101));
    ASSERT_TRUE(enterFight());
    training->onSingleBattleEnd(json("[0, [1, 101]]"));
    bosses->replace(0, engine::Integer::create(999));
    const std::size_t asked = sent("JH.LOAD_FIGHT_DATA").size();
    training->onLoseQueding(json("[0]"));
    // Waits for both conditions, because the host is still showing when the request goes out and
    // closes only once the fight is given up.
    ASSERT_TRUE(runUntil([&] { return sent("JH.LOAD_FIGHT_DATA").size() > asked && host() == nullptr; }));
    EXPECT_FALSE(masked());
    EXPECT_TRUE(trials()->isVisible());
}

TEST_F(LianwuchangUITest, TheFightLockHoldsTheBackButton) {
    LianwuchangUI* training = open();
    ASSERT_NE(training, nullptr);
    ASSERT_NE(training->getBackBar()->getBackButton(), nullptr);
    // The lock is set on the global renderer, not on the page, and the back bar has to follow it
    // in both directions.
    Global::render->lockJianghuScene(true);
    EXPECT_FALSE(training->getBackBar()->getBackButton()->getEnable());
    Global::render->lockJianghuScene(false);
    EXPECT_TRUE(training->getBackBar()->getBackButton()->getEnable());
}

}  // namespace
