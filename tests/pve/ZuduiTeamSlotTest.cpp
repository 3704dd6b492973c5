// The hall's rows: a team row's cells and buttons by role and size, and a layer row's refusals.
#include <string>
#include <vector>

#include "cards/BaseCardSlot.h"
#include "core/events/ChuangGuanEvent.h"
#include "data/SysTowerLayerInfo.h"
#include "data/UserTowerData.h"
#include "data/ZuduiPlayer.h"
#include "data/ZuduiTeam.h"
#include "pve/FightFixture.h"
#include "pve/ZuduiTeamSlot.h"
#include "pve/ZuduiTowerSlot.h"
#include "ui/CardGridSlot.h"
#include "ui/WQButton.h"
#include "ui/WQLabel.h"

namespace {

using fight_test::FightTest;

// The id SetUp gives to the user. Rows compare it with the leader and the members to choose their
// buttons.
constexpr int kMe = 20001;
std::vector<std::string> g_floated;

/// The names of the tower events posted, with the ints of the last one (releasing each event
/// as observers must).
class Posted : public engine::Object {
public:
    // One handler serves all the names, so the record keeps the order in which events of different
    // kinds arrive.
    explicit Posted(std::initializer_list<const char*> names) {
        for (const char* name : names)
            engine::NotificationCenter::getInstance()->addObserver(this, engine::callfuncO(&Posted::onEvent), name);
    }
    ~Posted() override { engine::NotificationCenter::getInstance()->removeAllObservers(this); }
    void onEvent(engine::Object* object) {
        auto* event = engine::as<WQEvent>(object);
        // An object that is not a WQEvent is recorded as an empty name, so the number of entries
        // still equals the number of calls.
        names.push_back(event ? event->getName() : "");
        // Cleared for each event, so the ints belong to the newest one. Elements that are not
        // Integers are skipped, which moves later ints forward.
        last.clear();
        for (std::size_t i = 0; event && event->getData() && i < event->getData()->count(); ++i)
            if (auto* v = engine::as<engine::Integer>(event->getData()->objectAt(i))) last.push_back(v->getValue());
        // Released last, because the name and the data are read from the event above.
        if (object) object->release();
    }
    std::vector<std::string> names;
    std::vector<int> last;
};

/// A member [id, name, slot with hero 10004 and attack lower-upper].
std::string member(int id, int lower, int upper) {
    // The hero stands at index 8 of the slot and the attack range at 9 and 10. member(20051, 200,
    // 400) gives a player named P20051 with an attack of 200-400.
    return "[" + std::to_string(id) + ", \"P" + std::to_string(id) + "\", [0, 1, 1, 1001, 0, 0, 0, 0, 10004, " +
           std::to_string(lower) + ", " + std::to_string(upper) + ", 0, 0, [], null]]";
}

class ZuduiTeamSlotTest : public FightTest {
protected:
    void SetUp() override {
        FightTest::SetUp();
        // The maker is a static hook that the cells of a row need, so it is set before a row is
        // created and taken back in TearDown.
        CardGridSlot::setMaker(&BaseCardSlot::makeGridCell);
        user->setUserId(kMe);
        g_floated.clear();
        RootServices::Hooks hooks;
        hooks.floatingMsg = [](const std::string& text) { g_floated.push_back(text); };
        RootServices::install(hooks);
    }
    void TearDown() override {
        SysDataConfig::setSysBossInfos(nullptr);  // the layer rows read the boss file into a table
        CardGridSlot::setMaker(nullptr);
        FightTest::TearDown();
    }
    static ZuduiTeam* team(int leader, const std::vector<int>& members) {
        std::string list;
        // The member at index i attacks with 100 * (i + 1) to 200 * (i + 1). Teams of one, two and
        // three then sum to 100-200, 300-600 and 600-1200, so each size has its own total.
        for (std::size_t i = 0; i < members.size(); ++i)
            list += (i ? ", " : "") + member(members[i], 100 * static_cast<int>(i + 1), 200 * static_cast<int>(i + 1));
        ZuduiTeam* t = ZuduiTeam::create();
        // Team 7 on layer 1, then the leader's id, two zeros and the member list. The leader is
        // given apart from the list, so callers must put the same id among the members.
        t->loadFromPack(CJSONUtil::ArrayFromJSONString("[7, 1, " + std::to_string(leader) + ", 0, 0, [" + list + "]]"));
        return t;
    }
    static std::string text(const char* tid) { return TextManager::getInstance()->getTextByTid(tid); }
};

TEST_F(ZuduiTeamSlotTest, TheOwnTeamsButtonsFollowTheRoleAndTheFightNeedsTwo) {
    struct Case {
        bool leader;
        int members;
        std::vector<std::string> buttons;
        bool fightEnabled;
    };
    const Case cases[] = {
        {true, 1, {"jiesan", "yaoqing", "tiaozhan"}, false},
        {true, 2, {"jiesan", "yaoqing", "tiaozhan"}, true},
        {true, 3, {"jiesan", "yaoqing", "tiaozhan"}, true},
        {false, 2, {"likai", "yaoqing"}, false},
        {false, 3, {"likai", "yaoqing"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.leader ? "leader" : "member") + " of " + std::to_string(c.members));
        // The leader is the first id in both branches: the user, or 20051 when the user is a plain
        // member. The loop then fills up with ids made from the current size, so a leader's team
        // of three gets 20061 and 20062.
        std::vector<int> ids = c.leader ? std::vector<int>{kMe} : std::vector<int>{20051, kMe};
        while (static_cast<int>(ids.size()) < c.members) ids.push_back(20060 + static_cast<int>(ids.size()));
        ZuduiTeamSlot* row = ZuduiTeamSlot::create(team(ids.front(), ids), true);
        std::vector<std::string> names;
        for (WQButton* b : row->getButtons()) names.push_back(b->getName());
        EXPECT_EQ(names, c.buttons);
        // A plain member's row has no such button, so the fightEnabled of those cases is not
        // compared.
        if (WQButton* fight = row->getButton("tiaozhan")) {
            EXPECT_EQ(fight->getEnable(), c.fightEnabled);
        }
        // Three cells, the empty ones last; the attack is summed over the members.
        ASSERT_EQ(row->getCells().size(), 3u);
        // The expected sum is built again from the members' numbers: for three members 100 + 200 +
        // 300 = 600 and 200 + 400 + 600 = 1200.
        int lower = 0, upper = 0;
        for (int i = 0; i < 3; ++i) {
            // Members fill the cells from the front; with two members, cells 0 and 1 hold one and
            // cell 2 is empty.
            EXPECT_EQ(row->getCells()[static_cast<std::size_t>(i)]->getMember() != nullptr, i < c.members);
            if (i < c.members) lower += 100 * (i + 1), upper += 200 * (i + 1);
        }
        EXPECT_EQ(row->getAttackLabel()->getString(),
                  text("tqd_482") + std::to_string(lower) + "-" + std::to_string(upper));
        // The remove button: only the leader's, only on the others' cells.
        for (TeamPlayerSlot* cell : row->getCells()) {
            // An empty cell gives false here, so it must have no remove button even in the
            // leader's row.
            const bool other = cell->getMember() && cell->getMember()->getPlayerId() != kMe;
            EXPECT_EQ(cell->getRemoveButton() != nullptr, c.leader && other);
        }
    }
    // Another team's row has no buttons.
    EXPECT_TRUE(ZuduiTeamSlot::create(team(20051, {20051}), false)->getButtons().empty());
}

TEST_F(ZuduiTeamSlotTest, TheFightButtonRefusesAOneMemberTeamAndAnEmptyCellOffersToJoin) {
    // Has to exist before the handlers run, since it records just the events posted while it is
    // registered.
    Posted posted{ChuangGuanEvent::ZUDUI_TIAOZHAN, ChuangGuanEvent::ZUDUI_JIARU, ChuangGuanEvent::ZUDUI_JIESAN};
    ZuduiTeamSlot* row = ZuduiTeamSlot::create(team(kMe, {kMe}), true);
    scene->addChild(row);
    // The handler is called directly, so the button's disabled state does not stop it. The handler
    // must check the team's size itself: it floats a message and posts no event.
    row->onButton(row->getButton("tiaozhan"), engine::ControlEvent::kTouchUpInside);
    EXPECT_EQ(g_floated, std::vector<std::string>{text("tqd_483")});
    EXPECT_TRUE(posted.names.empty());
    row->onButton(row->getButton("jiesan"), engine::ControlEvent::kTouchUpInside);
    EXPECT_EQ(posted.names, std::vector<std::string>{ChuangGuanEvent::ZUDUI_JIESAN});
    EXPECT_EQ(posted.last, (std::vector<int>{1, 7}));  // [team's layer, team]

    ZuduiTeamSlot* other = ZuduiTeamSlot::create(team(20051, {20051}), false);
    ASSERT_NE(other->getCells()[1]->getEmptyCell(), nullptr);
    // Cell 1 of a one-member team is empty, and a tap on its picture asks to join. The event
    // carries the team's id alone, unlike the disbanding above, which also gives the layer.
    other->getCells()[1]->onPicture(nullptr);
    EXPECT_EQ(posted.names.back(), ChuangGuanEvent::ZUDUI_JIARU);
    EXPECT_EQ(posted.last, std::vector<int>{7});
    // A member change rebuilds the row in place: the second member fills the cell.
    row->setTeamInfo(team(kMe, {kMe, 20051}));
    // The button and the cell are fetched again from the row, because the rebuild may have
    // replaced those read before.
    EXPECT_TRUE(row->getButton("tiaozhan")->getEnable());
    EXPECT_EQ(row->getCells()[1]->getMember()->getPlayerId(), 20051);
}

TEST_F(ZuduiTeamSlotTest, TheLayerRowRefusesLockedClosedAndUsedUp) {
    SysTowerLayerInfo* layer = SysTowerLayerInfo::create();
    layer->loadFromJson(*CJSONUtil::FromJSONString(
        R"({"id": 1, "name": "Gate", "desc": "d", "npcbossid": 103, "unlocktowerid": 1, "unlockdesc": "u"})"));
    // Loads the user's tower data with a single record, whose last element says whether the tower
    // is passed, and with the number of entries used. It must run before the row is created, since
    // the row's button depends on it.
    auto records = [&](int passed, int entriesUsed) {
        user->getUserTowerData()->loadFromServerPacket(CJSONUtil::ArrayFromJSONString(
            "[[[1, 1, 1, [], [], 0, " + std::to_string(passed) + "]], [0, " + std::to_string(entriesUsed) + "]]"));
    };
    struct Case {
        int passed;
        bool open;
        int used;
        const char* refusal;  // null: enters
    };
    // The second case is both locked and closed and must answer tqd_491, so the lock is checked
    // before the closing. The last two differ by one entry: with 3 used the row refuses, with 2 it
    // still enters.
    const Case cases[] = {
        {0, true, 0, "tqd_491"}, {0, false, 0, "tqd_491"}, {1, false, 0, "tqd_490"},
        {1, true, 3, "tqd_489"}, {1, true, 2, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.passed) + " " + std::to_string(c.open) + " " + std::to_string(c.used));
        records(c.passed, c.used);
        g_floated.clear();
        ZuduiTowerSlot* row = ZuduiTowerSlot::create(layer, c.open, 4);
        // The picture follows the lock and the opening alone. The case with 3 entries used shows
        // the enter button although the tap is refused.
        EXPECT_EQ(row->getEnterButton()->getImageNames().front(),
                  c.passed && c.open ? "btn_enter_0.png" : "btn_unopen_0.png");
        // Created inside the loop, so each case starts with no events and its observer is gone
        // before the next one.
        Posted posted{ChuangGuanEvent::ENTER_ZUDUIHALL};
        row->onEnterButton(nullptr, engine::ControlEvent::kTouchUpInside);
        if (c.refusal) {
            EXPECT_EQ(g_floated, std::vector<std::string>{text(c.refusal)});
            EXPECT_TRUE(posted.names.empty());
        } else {
            EXPECT_TRUE(g_floated.empty());
            EXPECT_EQ(posted.last, std::vector<int>{1});
        }
    }
}

}  // namespace
