/*
 * Runs the tower screen against the game's servers over a loopback. A test writes the climber's
 * records into the server state, signs in, opens the screen and then acts by posting events or
 * calling the handlers directly. It checks three sides: the requests that reached the server, the
 * user's local data and what the screen shows. Requests are never cleared during a test, so the
 * helpers wait for the n-th request of a command instead of any one. The second fixture goes on to
 * the team tab, where the server also pushes changes without being asked.
 */
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <string>

#include "cards/BaseCardSlot.h"
#include "core/ErrorStringUtil.h"
#include "core/GlobalData.h"
#include "core/TextManager.h"
#include "core/events/ChuangGuanEvent.h"
#include "data/UserResourceExchangeInfo.h"
#include "data/UserTowerData.h"
#include "data/UserTowerInfo.h"
#include "data/UserTowerLimitInfo.h"
#include "data/ZuduiTeam.h"
#include "engine/widget/TableView.h"
#include "managers/SysDataConfig.h"
#include "pve/ChuangGuanUI.h"
#include "pve/ChuzhanHeroUI.h"
#include "pve/SingleChoujiangUI.h"
#include "pve/SingleFloorListUI.h"
#include "pve/SingleLayerSlot.h"
#include "pve/ZuduiChoujiangUI.h"
#include "pve/ZuduiTeamSlot.h"
#include "shell/MainUI.h"
#include "shell/PushFixture.h"
#include "ui/CardGridSlot.h"
#include "ui/List.h"
#include "ui/MainDialog.h"
#include "ui/PageSplitUI.h"
#include "ui/TabButton.h"
#include "ui/WQButton.h"
#include "ui/WQLabel.h"
#include "ui/WarningDialog.h"

namespace {

// The player whose state setTowers() and recordWin() edit; it has to be the one that open() signs
// in as "climber".
constexpr int kClimber = 20021;
// A wheel of eight cells with four numbers each, in the JSON form of a tower record's fourth
// field. A record that carries it has a reward not yet claimed.
constexpr const char* kWheel =
    "[[2, 20, 0, 0], [24, 3, 0, 0], [26, 5, 0, 0], [5, 1, 10004, 0], [10, 1, 14002, 1], [2, 50, 0, 0], "
    "[24, 6, 0, 0], [26, 12, 0, 0]]";

/// The tower climber of the sample world in the game, with the tower screen open.
class ChuangGuanUITest : public push_testing::PushTest {
protected:
    void SetUp() override {
        PushTest::SetUp();
        SysDataConfig::loadSysCardInfos();  // what the logo scene loads at start
        // The card grid gets its cells from this function. The setting is global, so TearDown()
        // takes it back for the tests that follow.
        CardGridSlot::setMaker(&BaseCardSlot::makeGridCell);
    }
    void TearDown() override {
        CardGridSlot::setMaker(nullptr);
        // The layer rows read the boss file into a table of its own.
        SysDataConfig::setSysBossInfos(nullptr);
        PushTest::TearDown();
        // The tables are reset after the base fixture is down, so the screens are not left running
        // on emptied tables.
        SysDataConfig::resetTables();
    }

    /// Replaces the climber's tower records (JSON) and daily resets before the screen opens.
    void setTowers(const std::string& records, int resetsUsed = 0) {
        // Runs on the server's copy of the state, so an open screen does not notice the change
        // until it loads the records again.
        servers->world().changeState(kClimber, [&](rapidjson::Document& state) {
            rapidjson::Document parsed;
            // Wraps the records with the daily counts. For one fresh record and no resets this
            // gives [[[1, 2, 3, [], [], 0, 0]], [0, 0], []].
            const std::string json = "[" + records + ", [" + std::to_string(resetsUsed) + ", 0], []]";
            parsed.Parse(json.c_str());
            while (state.Size() <= 45) state.PushBack(rapidjson::Value(rapidjson::kArrayType), state.GetAllocator());
            // Entry 45 exists because the loop above pads the state to at least 46 entries. The
            // value is copied with the state's own allocator, since the parsed document and its
            // memory end with this lambda.
            state[45].CopyFrom(parsed, state.GetAllocator());
            return true;
        });
    }
    /// A win of the fight data of `boss` as the server records it.
    void recordWin(int boss) {
        servers->world().changeState(kClimber, [&](rapidjson::Document& state) {
            // The allocator belongs to the state, so the keys and values made with it below stay
            // valid after this lambda returns.
            auto& a = state.GetAllocator();
            while (state.Size() <= 41) state.PushBack(rapidjson::Value(rapidjson::kArrayType), a);
            rapidjson::Value records(rapidjson::kObjectType), results(rapidjson::kObjectType);
            // For boss 103 the key is "2_103". The string is local, which is why the member name
            // is made as a copy through the allocator.
            const std::string key = "2_" + std::to_string(boss);
            results.AddMember(rapidjson::Value(key.c_str(), a), rapidjson::Value(1), a);
            records.AddMember("results", results, a);
            records.AddMember("wins", 0, a);
            // The entry is replaced as a whole, so a win recorded by an earlier call is lost.
            state[41].SetArray();
            state[41].PushBack(records, a);
            return true;
        });
    }
    /// Signs in once, then opens the tower screen (anew), which loads the records.
    ChuangGuanUI* open() {
        if (!m_inGame) {
            startRoot();
            if (!enterGame("climber", "jianghu") || !runUntil(inGame)) return nullptr;
            if (!runUntil([] { return !Global::render->isRpcMask(); })) return nullptr;
            m_inGame = true;
        }
        MainUI::current()->showChuangguanUI();
        // Each opening asks for the records once, so the n-th opening waits for the n-th request.
        // Waiting for the first again would succeed at once with the old data.
        if (!answered("CGO.GET_CGDATA", ++m_opened)) return nullptr;
        return screen();
    }
    bool m_inGame = false;
    std::size_t m_opened = 0;
    static ChuangGuanUI* screen() {
        return dynamic_cast<ChuangGuanUI*>(MainUI::current()->getPanel(MainUI::CHUANGGUAN));
    }
    // Null while no wheel is shown, which the tests use to check that it has closed or has not
    // dropped.
    static SingleChoujiangUI* wheel() {
        return dynamic_cast<SingleChoujiangUI*>(MainUI::current()->getPanel(MainUI::SINGLE_CHOUJIANG));
    }
    // Gives the parameters of each request for the command, oldest first, since the server
    // started. front() is thus the first one sent and back() the latest.
    std::vector<std::string> sent(const std::string& command) const {
        std::vector<std::string> out;
        for (const auto& [client, request] : servers->gameData().loopback().requests())
            if (request.command == command) out.push_back(request.paramsJson);
        return out;
    }
    // Two conditions together stand for an answer: the n-th request has reached the server, and
    // the mask that covers the screen during a call is gone. The first alone would let a test look
    // before the reply is applied.
    bool answered(const std::string& command, std::size_t n = 1) {
        return runUntil([&] { return sent(command).size() >= n && !masked(); });
    }
    // Posts the event with its numbers directly, so a test does not have to find and tap the
    // button that would send it.
    static void post(const char* name, std::initializer_list<int> values) {
        engine::Array* data = engine::Array::create();
        for (int v : values) data->add(engine::Integer::create(v));
        WQEvent::dispatchEvent(ChuangGuanEvent::create(name, data));
    }
    static UserTowerInfo* record(int tower) { return GlobalData::user->getUserTowerData()->getUserTowerInfo(tower); }
    static void setIngots(int ingots) {
        UserResourceExchangeInfo* change = UserResourceExchangeInfo::create();
        change->loadFromPack(json("[2, 0, " + std::to_string(ingots) + ", 0]"));
        GlobalData::user->exchangeResource(change);
    }
    /// The state frames of the layer rows shown, in order.
    static std::vector<std::string> stateFrames() {
        // A row without images adds an empty string instead of being skipped, so the result keeps
        // one entry per row.
        std::vector<std::string> frames;
        for (engine::Node* child : screen()->getContent()->getChildren())
            if (auto* row = dynamic_cast<SingleLayerSlot*>(child))
                frames.push_back(row->getStateButton()->getImageNames().empty()
                                     ? ""
                                     : row->getStateButton()->getImageNames().front());
        return frames;
    }
};

TEST_F(ChuangGuanUITest, ResetAsksWithThePriceThenSendsAndChecksTheResetsLeftFirst) {
    // Tower 1 at floor 2, layer 3, with no wheel waiting and nothing reset today.
    setTowers("[[1, 2, 3, [], [], 0, 0]]");
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(screen()->getHeader()->getString(), text("tqd_452") + "0/2");  // VIP 2: one extra reset

    // The first reset of the day costs the row of count 1 (0 ingots).
    post(ChuangGuanEvent::RESET_SINGLETOWER, {1});
    WarningDialog* question = MainDialog::current()->getWarningDialog();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->getMessage(), text("tqd_448") + "2" + text("tqd_449") + "0" + text("tqd_450"));
    EXPECT_EQ(question->getTitle(), text("tqd_451"));
    // The question alone must send nothing; the request goes out when the box is confirmed.
    EXPECT_TRUE(sent("CGO.RESET_TOWER").empty());
    question->quedingHandler(nullptr, 0);
    ASSERT_TRUE(answered("CGO.RESET_TOWER"));
    EXPECT_EQ(sent("CGO.RESET_TOWER").front(), "[1]");
    // The reply takes the record from floor 2, layer 3 back to 1 and 1, and the header counts one
    // of two resets as used.
    EXPECT_EQ(record(1)->getInt1(), 1);
    EXPECT_EQ(record(1)->getLayer(), 1);
    EXPECT_EQ(GlobalData::user->getUserTowerData()->getTowerLimitInfo()->getSingleResetsUsed(), 1);
    EXPECT_EQ(screen()->getHeader()->getString(), text("tqd_452") + "1/2");

    // The second costs 20: without the ingots the top-up box opens and nothing is asked.
    frames(5);
    // 10 ingots do not cover the price of 20, so the request count checked below has to stay at 1.
    setIngots(10);
    post(ChuangGuanEvent::RESET_SINGLETOWER, {1});
    EXPECT_NE(MainDialog::current()->getPayWnd(), nullptr);
    EXPECT_EQ(sent("CGO.RESET_TOWER").size(), 1u);
    MainDialog::current()->hidePayWnd();

    // None left: the text of code 24, and no top-up box even without the ingots.
    GlobalData::user->getUserTowerData()->getTowerLimitInfo()->setSingleResetsUsed(2);
    frames(60);
    // Both checks would refuse now, with 2 of 2 resets used and 10 ingots against the price. The
    // limit has to be looked at first, or the player would be asked to pay for a reset that cannot
    // be had.
    post(ChuangGuanEvent::RESET_SINGLETOWER, {1});
    EXPECT_TRUE(floated(ErrorStringUtil::getErrorString(24)));
    EXPECT_EQ(MainDialog::current()->getPayWnd(), nullptr);
    EXPECT_EQ(sent("CGO.RESET_TOWER").size(), 1u);
}

TEST_F(ChuangGuanUITest, AWonFightDropsTheWheelOnlyAfterTheServersOwnWin) {
    setTowers("[[1, 2, 3, [], [], 0, 0]]");
    ASSERT_NE(open(), nullptr);
    post(ChuangGuanEvent::LOGIN_SINGLETOWER, {1});
    ASSERT_TRUE(screen()->isInSubview());
    EXPECT_EQ(screen()->getShownFloor(), 2);

    // A win the server did not record gets nothing.
    screen()->onSingleBattleEnd(json("[1, [1]]"));
    ASSERT_TRUE(answered("CGO.CG_DIAOLUO"));
    EXPECT_EQ(wheel(), nullptr);
    EXPECT_TRUE(record(1)->getRewards()->empty());

    recordWin(103);  // the boss of floor 2, layer 3
    // Read just before the second attempt, so the 1300 expected below can be told apart from what
    // the player already had.
    const int coins = GlobalData::user->getValue(1);
    screen()->onSingleBattleEnd(json("[1, [1]]"));
    // The refused attempt already sent one request, so this one is the second.
    ASSERT_TRUE(answered("CGO.CG_DIAOLUO", 2));
    EXPECT_EQ(sent("CGO.CG_DIAOLUO").back(), "[1]");
    ASSERT_NE(wheel(), nullptr);
    EXPECT_TRUE(wheel()->isFirst());
    EXPECT_EQ(wheel()->getCells().size(), 8u);
    EXPECT_EQ(record(1)->getRewards()->count(), 8u);
    EXPECT_EQ(GlobalData::user->getValue(1), coins + 1300);
    // A wheel that has just dropped cannot be claimed yet. The next tests on claiming use a wheel
    // left over from before, which is not a first showing.
    EXPECT_FALSE(wheel()->getClaimButton()->getEnable());
}

TEST_F(ChuangGuanUITest, ALostFightSaysSoAndSendsNothing) {
    setTowers("[[1, 2, 3, [], [], 0, 0]]");
    ASSERT_NE(open(), nullptr);
    post(ChuangGuanEvent::LOGIN_SINGLETOWER, {1});
    screen()->onSingleBattleEnd(json("[0, [1]]"));
    WarningDialog* box = MainDialog::current()->getWarningDialog();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getMessage(), text("tqd_445"));
    // Gives a request sent by mistake time to arrive; checked at once, the empty list would prove
    // little.
    frames(10);
    EXPECT_TRUE(sent("CGO.CG_DIAOLUO").empty());
}

TEST_F(ChuangGuanUITest, AClaimMovesOnAndSwitchesTheFloor) {
    struct Case {
        const char* name;
        int floor, layer;
        int shownAfter;
        std::size_t rowsAfter;
    };
    // After a claim at floor 2, layer 3 the same floor stays on view; at layer 5, the last of a
    // floor, the view moves to floor 3. At floor 5, layer 5 there is nothing further, so the five
    // rows stay, all marked as passed.
    const Case cases[] = {
        {"within the floor", 2, 3, 2, 5},
        {"the fifth layer opens the next floor", 2, 5, 3, 5},
        {"the last layer passes the tower and keeps the rows", 5, 5, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setTowers("[[1, " + std::to_string(c.floor) + ", " + std::to_string(c.layer) + ", " + kWheel + ", [], 0, 0]]");
        ASSERT_NE(open(), nullptr);
        post(ChuangGuanEvent::LOGIN_SINGLETOWER, {1});
        ASSERT_NE(wheel(), nullptr);  // an unclaimed wheel opens again with the floor view
        EXPECT_FALSE(wheel()->isFirst());
        // Counted before the click because claims of the earlier cases are still in the list.
        const std::size_t claims = sent("CGO.LINGQU").size();
        wheel()->onButton(wheel()->getClaimButton(), 0);
        ASSERT_TRUE(answered("CGO.LINGQU", claims + 1));
        EXPECT_EQ(wheel(), nullptr);
        EXPECT_EQ(sent("CGO.LINGQU").back(), "[1]");
        EXPECT_TRUE(floated(text("tqd_444")));
        EXPECT_EQ(screen()->getShownFloor(), c.shownAfter);
        ASSERT_EQ(screen()->getLayerRows()->count(), c.rowsAfter);
        if (c.floor == 5 && c.layer == 5) {
            // A tower climbed to the end is kept with 0 here instead of a floor number, so code
            // reading this value must not take it for a floor to show.
            EXPECT_EQ(record(1)->getInt1(), 0);
            for (const std::string& frame : stateFrames()) EXPECT_EQ(frame, "btn_passed_0.png");
        }
        frames(60);  // the floating texts go
    }
}

TEST_F(ChuangGuanUITest, TheLayerListScrollsToTheCurrentLayer) {
    for (int layer = 1; layer <= 5; ++layer) {
        SCOPED_TRACE(layer);
        setTowers("[[1, 2, " + std::to_string(layer) + ", [], [], 0, 0]]");
        ASSERT_NE(open(), nullptr);
        post(ChuangGuanEvent::LOGIN_SINGLETOWER, {1});
        engine::TableView* table = screen()->getList()->getTable();
        ASSERT_NE(table, nullptr);
        // The list is 545 high and its content 1433, so the top of the content is at offset -888.
        // Each layer moves it by 287: layer 2 wants -601 and layer 4 wants -27. Layer 5 would give
        // 260, past the end, so the offset stops at 0.
        const float top = 545.0f - 1433.0f;
        const float want = layer == 5 ? 0.0f : top + 287.0f * static_cast<float>(layer - 1);
        EXPECT_FLOAT_EQ(table->getContentOffset().y, want);
    }
}

}  // namespace

// --- the team tab, over the loopback with the stand-in's pushes ---

namespace {

/// The climber in the first hall of the team tab (ten sample teams).
class ZuduiHallTest : public ChuangGuanUITest {
protected:
    // Each step needs the one before: the screen, then the team tab, then the first hall. Both
    // lists come from the server, and each has its own counter so that a repeated visit waits for
    // a new reply.
    ChuangGuanUI* openHall() {
        if (!open()) return nullptr;
        screen()->onTab(screen()->getTab(1), engine::ControlEvent::kTouchUpInside);
        if (!answered("CGO.ZD_GETINFO", ++m_infos)) return nullptr;
        post(ChuangGuanEvent::ENTER_ZUDUIHALL, {1});
        if (!answered("CGO.ZD_GETTEAMLIST", ++m_halls)) return nullptr;
        return screen();
    }
    // Picks the children of the wanted row type in child order. The tests treat that order as the
    // order on screen, with the first team row at the top.
    template <class T>
    static std::vector<T*> rows() {
        std::vector<T*> out;
        for (engine::Node* child : screen()->getContent()->getChildren())
            if (auto* row = dynamic_cast<T*>(child)) out.push_back(row);
        return out;
    }
    static std::vector<int> teamIds() {
        std::vector<int> ids;
        for (ZuduiTeamSlot* row : rows<ZuduiTeamSlot>()) ids.push_back(row->getTeamId());
        return ids;
    }
    /// Creates a team with the hero at position 1 through the hero pick.
    bool createTeam() {
        // Returns false when the button opens no hero pick.
        screen()->onButton(screen()->getCreateButton(), engine::ControlEvent::kTouchUpInside);
        ChuzhanHeroUI* pick = MainDialog::current()->getChuzhanHeroUI();
        if (!pick) return false;
        // Chooses the hero at position 1 as a tap on the card would; the right button then
        // confirms, and that sends the request.
        WQEvent::dispatchEvent(ChuangGuanEvent::create(ChuangGuanEvent::CHUZHANHERO_CLICKED,
                                                       engine::Array::createWith({engine::Integer::create(1)})));
        pick->onButton(pick->getRightButton(), engine::ControlEvent::kTouchUpInside);
        return answered("CGO.ZD_CHUANGJIAN", ++m_made);
    }
    std::size_t m_infos = 0, m_halls = 0, m_made = 0;
};

TEST_F(ZuduiHallTest, TenTeamsMakeTwoPagesWithTheOwnTeamFirstOnEachAndNeverTwice) {
    ASSERT_NE(openHall(), nullptr);
    EXPECT_TRUE(screen()->isInSubview());
    EXPECT_EQ(screen()->getTeams()->count(), 10u);
    ASSERT_EQ(rows<PageSplitUI>().size(), 1u);
    // Ten teams already give two pages although ten rows fit on the first. With the eleventh team
    // the number stays at two.
    EXPECT_EQ(rows<PageSplitUI>()[0]->getmp(), 2);
    EXPECT_EQ(rows<ZuduiTeamSlot>().size(), 10u);
    EXPECT_TRUE(screen()->getCreateButton()->isVisible());

    ASSERT_TRUE(createTeam());
    EXPECT_TRUE(GlobalData::user->isTeamMember());
    EXPECT_FALSE(screen()->getCreateButton()->isVisible());
    std::vector<int> page1 = teamIds();
    ASSERT_EQ(page1.size(), 11u);  // own team, then the first ten in the order kept
    const int own = page1.front();
    EXPECT_TRUE(rows<ZuduiTeamSlot>().front()->isOwnTeam());
    // The own team is placed in front of the page's regular rows and must not appear a second time
    // among them.
    EXPECT_EQ(std::count(page1.begin(), page1.end(), own), 1);
    EXPECT_EQ(rows<PageSplitUI>()[0]->getmp(), 2);  // 11 teams
    // The own team was added last, as number eleven, so it is also the only regular row of page 2.
    // It must not be put in front there as well.
    post(PageSplitUI::PAGE_CHANGED.c_str(), {2});
    EXPECT_EQ(teamIds(), std::vector<int>{own});  // page 2 holds only the own team, once

    // In a team: no second team, no join, no single tab, no way back.

    screen()->onButton(screen()->getCreateButton(), engine::ControlEvent::kTouchUpInside);
    post(ChuangGuanEvent::ZUDUI_JIARU, {2});
    EXPECT_EQ(MainDialog::current()->getChuzhanHeroUI(), nullptr);
    screen()->onTab(screen()->getTab(0), engine::ControlEvent::kTouchUpInside);
    // The tab stays at 1, the team tab: a member has to leave the team before the screen lets them
    // go elsewhere.
    EXPECT_EQ(screen()->getSelectedTab(), 1);
    screen()->onBackBarClicked(nullptr);
    EXPECT_TRUE(screen()->isInSubview());
    EXPECT_TRUE(floated(text("tqd_447")));
    EXPECT_TRUE(floated(text("tqd_446")));
}

TEST_F(ZuduiHallTest, PushesChangeOneRowTheCountAndTheFlagAndTheFightOpensThePick) {
    ASSERT_NE(openHall(), nullptr);
    ASSERT_TRUE(createTeam());
    const int own = teamIds().front();
    // The stand-in player joins: only that row is rebuilt, the fight button now on.
    ZuduiTeamSlot* ownRow = rows<ZuduiTeamSlot>().front();
    // The row pointers are kept to compare identity later. If the push rebuilt the whole list, the
    // same positions would hold new objects.
    ZuduiTeamSlot* other = rows<ZuduiTeamSlot>()[1];
    ASSERT_TRUE(runUntil([&] { return ownRow->getTeam()->getMembers()->count() == 2; }));
    EXPECT_EQ(rows<ZuduiTeamSlot>().front(), ownRow);
    EXPECT_EQ(rows<ZuduiTeamSlot>()[1], other);
    // One member alone cannot start the fight; the second one turns the button on.
    EXPECT_TRUE(ownRow->getButton("tiaozhan")->getEnable());

    // Another hall's team comes and goes.
    const std::string team =
        "[0, [300, 1, 20070, 0, 0, [[20070, \"Ma Lin\", [0, 1, 1, 0, 0, 0, 0, 0, 10002, 1, 2, "
        "0, 0, [], null]]]]]";
    // The list has 11 teams with the own one. The pushed team 300 makes it 12, and the push with
    // its id takes it back to 11; neither is the answer to a request.
    ASSERT_TRUE(pushOverWire("CGO.ZD_TEAMCHUANGJIAN_N", team, [&] { return screen()->getTeams()->count() == 12; }));
    ASSERT_TRUE(pushOverWire("CGO.ZD_TEAMJIANSHAO_N", "[0, 300]", [&] { return screen()->getTeams()->count() == 11; }));

    // The won fight opens the pick with the hall and the team.
    post(ChuangGuanEvent::ZUDUI_TIAOZHAN, {1, own});
    ASSERT_TRUE(answered("CGO.ZD_KAISHI"));
    // Starting the fight uses up the team: the flag is cleared and the list is back to the ten it
    // began with.
    EXPECT_FALSE(GlobalData::user->isTeamMember());
    ZuduiChoujiangUI* pick = MainDialog::current()->getZuduiChoujiangUI();
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(screen()->getTeams()->count(), 10u);
    // One pick is sent once; the server then settles and pushes the result.
    WQEvent::dispatchEvent(ChuangGuanEvent::create(ChuangGuanEvent::ZUDUI_REWARDSEL,
                                                   engine::Array::createWith({engine::Integer::create(2)})));
    WQEvent::dispatchEvent(ChuangGuanEvent::create(ChuangGuanEvent::ZUDUI_REWARDSEL,
                                                   engine::Array::createWith({engine::Integer::create(3)})));
    ASSERT_TRUE(runUntil([&] { return pick->isResultShown(); }));
    // Two picks were posted, 2 and then 3, but only the first may go out, as hall 1, the team and
    // pick 2. A second request would show up as another entry here.
    EXPECT_EQ(sent("CGO.ZD_XUANZE"), std::vector<std::string>{"[1," + std::to_string(own) + ",2]"});
    EXPECT_NE(pick->getTakers().at(2).find("Hua Rong"), std::string::npos);
    pick->onClaim(nullptr, engine::ControlEvent::kTouchUpInside);
    EXPECT_EQ(MainDialog::current()->getZuduiChoujiangUI(), nullptr);

    // A lost fight pushed to a member says so; a removed member loses the flag.
    GlobalData::user->setTeamMember(true);
    // The flag was set again by hand just before, since the finished fight had already cleared it;
    // otherwise the wait would be over before the push arrived.
    ASSERT_TRUE(pushOverWire("CGO.ZD_KAISHI_N", "[0, 0, 5]", [] { return !GlobalData::user->isTeamMember(); }));
    EXPECT_TRUE(floated(text("tqd_456")));
    GlobalData::user->setTeamMember(true);
    // The same preparation as above, now for the push that removes a member; it clears the flag
    // without a fight.
    ASSERT_TRUE(pushOverWire("CGO.ZD_TIREN_N", "[0, [5, 1, 20051, 0, 0, []]]",
                             [] { return !GlobalData::user->isTeamMember(); }));
}

TEST_F(ZuduiHallTest, LeavingTheHallIsSentOnTheTabChangeAndWhenTheScreenGoes) {
    ASSERT_NE(openHall(), nullptr);
    screen()->onBackBarClicked(nullptr);  // back to the layers
    EXPECT_FALSE(screen()->isInSubview());
    // Going back to the layers loads the tab's data again, hence the second request.
    ASSERT_TRUE(answered("CGO.ZD_GETINFO", 2));
    EXPECT_EQ(sent("CGO.ZD_LEAVEHALL").size(), 1u);
    screen()->onTab(screen()->getTab(0), engine::ControlEvent::kTouchUpInside);
    EXPECT_EQ(screen()->getSelectedTab(), 0);
    // The tab change sends its own leave request, even though the way back from the hall has
    // already sent one.
    ASSERT_TRUE(runUntil([&] { return sent("CGO.ZD_LEAVEHALL").size() == 2; }));
    MainUI::current()->cleanAllUI();
    // The third request is sent as the screen goes away, so references still held by the pool are
    // dropped to let that happen now.
    engine::drainAutoreleasePool();
    ASSERT_TRUE(runUntil([&] { return sent("CGO.ZD_LEAVEHALL").size() == 3; }));
}

}  // namespace
