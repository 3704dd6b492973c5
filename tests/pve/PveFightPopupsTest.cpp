// The sweep results and the reward list, on a running scene with the shipped art.
#include <filesystem>

#include "cards/BaseCardSlot.h"
#include "data/UserResourceData.h"
#include "engine/platform/SceneDriver.h"
#include "pve/AutoAttackResultUI.h"
#include "pve/FightFixture.h"
#include "pve/LianwuRewardUI.h"
#include "rewards_shop/ExchangeItemSlot.h"
#include "ui/CardGridSlot.h"
#include "ui/List.h"
#include "ui/WQButton.h"
#include "ui/WQLabel.h"

namespace {

using fight_test::FightTest;

// Callback target for the sweep popup's OK button. It counts the calls and keeps the last argument
// as a plain pointer without retaining it.
class Caller : public engine::Object {
public:
    void onOk(engine::Object* data) {
        ++calls;
        got = data;
    }
    int calls = 0;
    engine::Object* got = nullptr;
};

// Builds n reward texts numbered from 0. The titles \"Fight 1\" and so on come from the popup, so
// they do not depend on these numbers.
engine::Array* lines(int n) {
    engine::Array* a = engine::Array::create();
    for (int i = 0; i < n; ++i) a->add(engine::String::create("Coins +150, Exp +25, item " + std::to_string(i)));
    return a;
}

// Titles in child order, which is the order of appearance; children that are not result items are
// skipped.
std::vector<std::string> titles(AutoAttackResultUI* popup) {
    std::vector<std::string> out;
    for (engine::Node* child : popup->getContent()->getChildren())
        if (auto* item = dynamic_cast<AutoAttackResultItem*>(child)) out.push_back(item->getTitleLabel()->getString());
    return out;
}

class PveFightPopupsTest : public FightTest {
protected:
    void SetUp() override {
        FightTest::SetUp();
        // Both sheets go into the shared frame cache before a test builds a popup from their art.
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("texture/jianghu.plist");
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("texture/login.plist");
        // The fixture holds the reference from new and gives it up in TearDown, so the callback
        // target outlives the popup calls within a test.
        caller = new Caller();
    }
    void TearDown() override {
        engine::safeRelease(caller);
        FightTest::TearDown();
    }
    AutoAttackResultUI* showSweep(int n) {
        AutoAttackResultUI* popup = AutoAttackResultUI::create(nullptr, nullptr, nullptr);
        scene->addChild(popup);
        // Shows the first line within this call and starts the timer for the rest, so a test can
        // check one title before any time passes.
        popup->setData(lines(n), caller, engine::callfuncO(&Caller::onOk), nullptr);
        return popup;
    }
    // Saves a picture to the \"screens\" folder beside the asset root and returns its path. It
    // steps two frames before saving, which also moves the scene on, so call it after checks that
    // depend on timing. A failed save is reported without ending the test.
    static std::string snap(const std::string& name) {
        const std::filesystem::path folder = std::filesystem::path(ENGINE_DEFAULT_ASSET_ROOT).parent_path() / "screens";
        std::filesystem::create_directories(folder);
        const std::string path = (folder / name).string();
        engine::Director::getInstance()->stepFrames(2);
        EXPECT_TRUE(engine::SceneDriver::saveScreenshot(path)) << path;
        return path;
    }
    Caller* caller = nullptr;
};

// With three lines the times are 0, 0.5 and 1.0 s. The timer is still running after the third line
// and stops on the tick at 1.5 s, which finds nothing left to show.
TEST_F(PveFightPopupsTest, SweepLinesComeEveryHalfSecondAndTheLastIsNamedSo) {
    AutoAttackResultUI* popup = showSweep(3);
    EXPECT_EQ(titles(popup), (std::vector<std::string>{"Fight 1"})) << "the first line at once";
    advance(0.5);
    EXPECT_EQ(titles(popup), (std::vector<std::string>{"Fight 1", "Fight 2"}));
    advance(0.5);
    EXPECT_EQ(titles(popup), (std::vector<std::string>{"Fight 1", "Fight 2", "Last fight"}));
    EXPECT_TRUE(popup->isTimerRunning());
    advance(0.5);
    EXPECT_FALSE(popup->isTimerRunning()) << "the tick after the last line stops the timer";
    // Line n sits 115 x n below the top of the list's content.
    std::vector<float> tops;
    // Node positions count upwards from the bottom, so each is subtracted from the content height
    // to get the distance from the top.
    const float contentTop = popup->getContent()->getContentSize().height;
    for (engine::Node* child : popup->getContent()->getChildren())
        if (auto* item = dynamic_cast<AutoAttackResultItem*>(child)) tops.push_back(contentTop - item->getPositionY());
    EXPECT_EQ(tops, (std::vector<float>{0, 115, 230}));
    snap("pve-sweep-results.png");
}

TEST_F(PveFightPopupsTest, OkStopsTheLinesAndCallsBackAtOnce) {
    AutoAttackResultUI* popup = showSweep(5);
    // By 0.6 s the lines of 0 and 0.5 s are shown and the third is due at 1.0 s. The 2 s that pass
    // after OK would be enough for all five.
    advance(0.6);
    popup->onOK(nullptr, engine::ControlEvent::kTouchUpInside);
    EXPECT_EQ(caller->calls, 1);
    EXPECT_EQ(popup->getShownCount(), 2);
    advance(2);
    EXPECT_EQ(popup->getShownCount(), 2) << "the rest never appear";
    EXPECT_NE(popup->getParent(), nullptr) << "the popup does not close itself";

    // A single line is both first and last, and the name for the last one wins.
    AutoAttackResultUI* single = showSweep(1);
    EXPECT_EQ(titles(single), (std::vector<std::string>{"Last fight"}));
}

// Packs one reward in the order type, count, id; for example (1, 5000, 0) is 5000 of resource type
// 1.
UserResourceData* reward(int type, int count, int id) {
    UserResourceData* r = UserResourceData::create();
    r->loadFromPack(fight_test::ints({type, count, id, 0}));
    return r;
}

// The finished flag matters only together with continuation: without it, both values give the same
// confirm button.
TEST_F(PveFightPopupsTest, TheRewardListsButtonFollowsItsFlagsAndItsTitleDefaults) {
    struct Case {
        bool continuation, finished;
        const char* button;
    };
    for (const Case& c : {Case{true, true, "btn_tiaozhanwancheng.png"}, Case{true, false, "btn_jixutiaozhan_0.png"},
                          Case{false, false, "btn_queding_0.png"}, Case{false, true, "btn_queding_0.png"}}) {
        LianwuRewardUI* popup = LianwuRewardUI::create(c.continuation, "", c.finished);
        EXPECT_EQ(popup->getButtonImage(), c.button);
        EXPECT_EQ(popup->getTitleLabel()->getString(), "Rewards") << "an empty title";
    }
    LianwuRewardUI* titled = LianwuRewardUI::create(false, "Gift code", false);
    EXPECT_EQ(titled->getTitleLabel()->getString(), "Gift code");
    // Its button only posts; the opener removes it.
    int closes = 0;
    struct Listener : engine::Object {
        int* n = nullptr;
        // The handler drops one reference on each event it receives, as the receiver of a posted
        // event does here.
        void on(engine::Object* e) {
            ++*n;
            if (e) e->release();
        }
    };
    auto* listener = new Listener();
    listener->n = &closes;
    engine::NotificationCenter::getInstance()->addObserver(listener, engine::callfuncO(&Listener::on),
                                                           LianwuRewardUI::CLOSE);
    scene->addChild(titled);
    titled->onButton(nullptr, engine::ControlEvent::kTouchUpInside);
    EXPECT_EQ(closes, 1);
    EXPECT_NE(titled->getParent(), nullptr);
    // Has to come before the listener goes: the notification center is shared, and a later CLOSE
    // would otherwise write through n to a local that no longer exists.
    engine::NotificationCenter::getInstance()->removeAllObservers(listener);
    listener->release();
}

TEST_F(PveFightPopupsTest, TheRewardListRendersItsCells) {
    // The cells the panel hub makes: the shop's resource cells.
    for (const char* sheet : {"othericon", "heroicon"})
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(std::string("texture/") + sheet + ".plist");
    CardGridSlot::setMaker(&BaseCardSlot::makeGridCell);
    // Turns a resource record into a shop cell, passing the count flag on, and gives null for an
    // object of another type.
    LianwuRewardUI::setCellMaker([](engine::Object* r, bool showCount) -> WQLayer* {
        auto* line = engine::as<UserResourceData>(r);
        return line ? ExchangeItemSlot::create(line, false, showCount) : nullptr;
    });
    LianwuRewardUI* popup = LianwuRewardUI::create(false, "", false);
    scene->addChild(popup);
    popup->setData(engine::Array::createWith({reward(1, 5000, 0), reward(2, 50, 0), reward(3, 10, 0)}));
    ASSERT_NE(popup->getCells(), nullptr);
    EXPECT_EQ(popup->getCells()->count(), 3u);
    const std::string path = snap("pve-reward-list.png");
    EXPECT_TRUE(std::filesystem::exists(path));
    // A second call replaces the cells.
    popup->setData(engine::Array::createWith({reward(1, 100, 0)}));
    EXPECT_EQ(popup->getCells()->count(), 1u);
    // Both makers are static and would otherwise stay set for the tests that run after this one.
    LianwuRewardUI::setCellMaker(nullptr);
    CardGridSlot::setMaker(nullptr);
}

}  // namespace
