// The team tower's hero pick on a running scene, on the manual clock.
#include <string>
#include <vector>

#include "cards/BaseCardSlot.h"
#include "core/events/ChuangGuanEvent.h"
#include "data/UserFormationData.h"
#include "engine/event/TouchDispatcher.h"
#include "pve/ChuzhanHeroUI.h"
#include "pve/FightFixture.h"
#include "ui/CardGridSlot.h"
#include "ui/WQButton.h"

namespace {

using fight_test::FightTest;

/// What the pick hands back, and how often it closed.
class Caller : public engine::Object {
public:
    // Registers for the close event as soon as the object exists; the destructor takes the
    // registration back, so releasing a Caller is enough to stop it counting.
    Caller() {
        engine::NotificationCenter::getInstance()->addObserver(this, engine::callfuncO(&Caller::onClose),
                                                               ChuzhanHeroUI::CLOSE);
    }
    ~Caller() override { engine::NotificationCenter::getInstance()->removeAllObservers(this); }
    void onPicked(engine::Object* data) {
        auto* array = engine::as<engine::Array>(data);
        // -1 records an answer that was not an array, which keeps it apart from 0 for an empty
        // array.
        picks.push_back(array ? static_cast<int>(array->count()) : -1);
        if (array && array->count() > 0) position = engine::as<engine::Integer>(array->objectAt(0))->getValue();
        // The pointer is kept without a retain, so it serves for an identity check while the test
        // still holds the object, not for reading it later.
        userData = array && array->count() > 1 ? array->objectAt(1) : nullptr;
    }
    void onClose(engine::Object* event) {
        ++closed;
        // The observer gives up the event it was handed, the same duty EventLog fulfils in the
        // fight fixture.
        if (event) event->release();
    }
    std::vector<int> picks;  // element counts of the answers
    int position = 0;
    engine::Object* userData = nullptr;
    int closed = 0;
};

class ChuzhanHeroUITest : public FightTest {
protected:
    void SetUp() override {
        FightTest::SetUp();
        // The return and OK pictures come with the "login" sheet, which stays loaded in the game.
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("texture/login.plist");
        // The cell maker is static and outlives a test, so TearDown sets it back to null before
        // the base fixture is taken down.
        CardGridSlot::setMaker(&BaseCardSlot::makeGridCell);
        caller = new Caller();
    }
    void TearDown() override {
        engine::safeRelease(caller);
        CardGridSlot::setMaker(nullptr);
        FightTest::TearDown();
    }
    /// Formation 1 with heroes at positions 1..n.
    void heroes(int n) {
        // All five positions are written whatever n is. For n = 3 the hero ids are 1001, 1002,
        // 1003, 0, 0, and the card id is 0 wherever the hero id is 0.
        std::string slots;
        for (int p = 1; p <= 5; ++p)
            slots += std::string(p > 1 ? ", " : "") + "[0, " + std::to_string(p) + ", 1, " +
                     std::to_string(p <= n ? 1000 + p : 0) + ", 0, 0, 0, 0, " + (p <= n ? "10004" : "0") +
                     ", 100, 200, 0, 0, [], null]";
        user->getUserFormationData()->loadAllFromServerData(CJSONUtil::ArrayFromJSONString("[" + slots + "]"), 0);
    }
    // The pick joins the running scene before its jitter starts, and one frame is stepped so that
    // each test begins with a pick that has already run once. The user data may be left null.
    ChuzhanHeroUI* open(engine::Object* userData = nullptr) {
        ChuzhanHeroUI* pick = ChuzhanHeroUI::create(1, caller, engine::callfuncO(&Caller::onPicked), userData);
        scene->addChild(pick);
        pick->startTwitter();
        engine::Director::getInstance()->stepFrames(1);
        return pick;
    }
    // Posts the click event directly, with the position as its one element, so the choice logic is
    // tested apart from touch handling. The drag test covers the way from a touch to a choice.
    static void click(int position) {
        WQEvent::dispatchEvent(ChuangGuanEvent::create(ChuangGuanEvent::CHUZHANHERO_CLICKED,
                                                       engine::Array::createWith({engine::Integer::create(position)})));
    }
    Caller* caller = nullptr;
};

TEST_F(ChuzhanHeroUITest, FiveHeroesMakeTwoRowsAndAReTapClearsTheChoice) {
    heroes(5);
    ChuzhanHeroUI* pick = open();
    ASSERT_EQ(pick->getCells().size(), 5u);
    // Each row is 150 high: the fifth cell starts at 150, and two rows make 300.
    EXPECT_FLOAT_EQ(pick->getContentHeight(), 300);
    EXPECT_FLOAT_EQ(pick->getCells()[4]->getxas3(), 2);
    EXPECT_FLOAT_EQ(pick->getCells()[4]->getyas3(), 150);
    EXPECT_FALSE(pick->getViewButton()->getEnable());
    EXPECT_EQ(pick->getRightFrame(), "btn_fanhui_0.png");

    click(2);
    EXPECT_EQ(pick->getChosen(), 2);
    EXPECT_TRUE(pick->getViewButton()->getEnable());
    EXPECT_EQ(pick->getRightFrame(), "btn_queding_0.png");
    // A second click on the chosen position sets the choice back to 0, which stands for no hero
    // since positions start at 1.
    click(2);
    EXPECT_EQ(pick->getChosen(), 0);
    EXPECT_EQ(pick->getRightFrame(), "btn_fanhui_0.png");
    // OK turned back into return: a plain close.
    pick->onButton(pick->getRightButton(), engine::ControlEvent::kTouchUpInside);
    // The same button closes without an answer when nothing is chosen, so the caller sees a close
    // but no pick.
    EXPECT_TRUE(caller->picks.empty());
    EXPECT_EQ(caller->closed, 1);
}

TEST_F(ChuzhanHeroUITest, OkHandsBackThePositionWithTheUserDataAndTheChosenHeroStandsStill) {
    heroes(3);
    engine::Array* team = engine::Array::createWith({engine::Integer::create(7)});
    ChuzhanHeroUI* pick = open(team);
    // Cells are indexed from 0 and positions from 1, so index 2 is the hero at position 3.
    ChuzhanHeroSlot* third = pick->getCells()[2];
    advance(0.1);
    const float first = third->getIcon()->getRotation();
    // The first swing may go either way, so the size is checked here and the sign is kept to test
    // the reversal 0.1 s later.
    EXPECT_FLOAT_EQ(std::abs(first), 1.0f);
    advance(0.1);
    EXPECT_FLOAT_EQ(third->getIcon()->getRotation(), -first);  // one degree each way

    click(3);
    click(1);  // another choice: the first one jitters again
    EXPECT_TRUE(third->isTwittering());
    EXPECT_FALSE(pick->getCells()[0]->isTwittering());
    // 0.35 s covers several of the 0.1 s swings seen above, so a rotation of 0 here means standing
    // still and not a moment between two swings.
    advance(0.35);
    EXPECT_FLOAT_EQ(pick->getCells()[0]->getIcon()->getRotation(), 0.0f);
    pick->onButton(pick->getRightButton(), engine::ControlEvent::kTouchUpInside);
    // One answer with two elements: the chosen position first, then the caller's user data, handed
    // back as the same object.
    EXPECT_EQ(caller->picks, std::vector<int>{2});
    EXPECT_EQ(caller->position, 1);
    EXPECT_EQ(caller->userData, team);
    EXPECT_EQ(caller->closed, 1);
}

TEST_F(ChuzhanHeroUITest, ADragAcrossACellChoosesNothingATapChoosesIt) {
    heroes(1);
    ChuzhanHeroUI* pick = open();
    ChuzhanHeroSlot* cell = pick->getCells()[0];
    const engine::Point inside = cell->convertToWorldSpace({45, cell->getContentSize().height - 60});
    auto* touches = engine::TouchDispatcher::getInstance();
    touches->touchBegan(1, inside);
    // A move of 8 is taken as a drag, while the later one of 3 and -3, about 4.2 in length, still
    // counts as a tap. A changed tolerance has to stay between these two.
    touches->touchEnded(1, {inside.x + 8, inside.y});
    engine::Director::getInstance()->stepFrames(1);
    EXPECT_EQ(pick->getChosen(), 0);
    touches->touchBegan(2, inside);
    touches->touchEnded(2, {inside.x + 3, inside.y - 3});
    engine::Director::getInstance()->stepFrames(1);
    EXPECT_EQ(pick->getChosen(), 1);
}

TEST_F(ChuzhanHeroUITest, WithoutHeroesOnlyReturnAndCloseRemain) {
    // The formation still holds five slots, all with hero id 0, so this checks that empty slots
    // make no cells.
    heroes(0);
    ChuzhanHeroUI* pick = open();
    EXPECT_TRUE(pick->getCells().empty());
    EXPECT_FLOAT_EQ(pick->getContentHeight(), 0);
    pick->returnHandler();
    EXPECT_EQ(caller->closed, 1);
    EXPECT_TRUE(caller->picks.empty());
}

}  // namespace
