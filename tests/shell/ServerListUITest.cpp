#include "shell/ServerListUI.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/CJSONUtil.h"
#include "core/GlobalData.h"
#include "core/TextManager.h"
#include "core/WQEvent.h"
#include "data/SysServerInfo.h"
#include "data/UserLoginData.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "engine/platform/Director.h"
#include "engine/platform/SceneDriver.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "support/SceneFixture.h"
#include "support/TextTableFixture.h"
#include "ui/List.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQLabel.h"

using engine::Array;
using engine::Integer;
using engine::SceneDriver;
using engine::String;

namespace {

/// What the login screen would hear: the names posted, and the server ids chosen.
class LoginScreenStandIn : public engine::Object {
public:
    // Both callbacks add to the same posts list, which is what lets a test check that the choice
    // comes before the close. Each releases the event it is handed, so the data is read first.
    void onSelected(engine::Object* event) {
        auto* e = engine::as<WQEvent>(event);
        posts.push_back(ServerListUI::SERVER_SELECTED);
        if (e && e->getData()) chosen.push_back(engine::as<Integer>(e->getData()->objectAt(0))->getValue());
        if (event) event->release();
    }
    void onClose(engine::Object* event) {
        posts.push_back(ServerListUI::CLOSE);
        if (event) event->release();
    }
    std::vector<std::string> posts;
    std::vector<int> chosen;
};

// The state is at index 8. The id also goes into two of the numbers, so rows differ: id 5 gives
// 9105 and 9205.
Array* serverRow(int id, const std::string& name, int state) {
    return Array::createWith({Integer::create(id), String::create(name), String::create("127.0.0.1"),
                              Integer::create(9100 + id), Integer::create(0), Integer::create(9200 + id),
                              Integer::create(0), String::create("offline"), Integer::create(state),
                              String::create("")});
}

/// An account reply after its code: servers 1..count named "S<id>" (server 2 refuses entry, the
/// others are open), and `recent`.
Array* accountReply(int count, const std::vector<int>& recent) {
    Array* servers = Array::create();
    for (int id = 1; id <= count; ++id) servers->add(serverRow(id, "S" + std::to_string(id), id == 2 ? 2 : 1));
    Array* ids = Array::create();
    for (int id : recent) ids->add(Integer::create(id));
    Array* account = Array::createWith({Integer::create(10001), String::create("wanderer"), String::create(""),
                                        String::create(""), Integer::create(1), Integer::create(0)});
    // The order matters to callers: account at index 0, servers at 1, recent ids at 2. One test
    // swaps in its own servers by replacing index 1.
    return Array::createWith({account, servers, ids});
}

/// The sample account reply of the fixtures, as the login screen hands it on (after its code).
Array* sampleAccountReply() {
    std::ifstream in(std::string(TEST_FIXTURE_DIR) + "/account_reply.json");
    std::stringstream text;
    text << in.rdbuf();
    Array* reply = CJSONUtil::ArrayFromJSONString(text.str());
    // A missing or unreadable fixture ends up here too, and the caller asserts on the null.
    if (!reply || reply->empty()) return nullptr;
    // The code is cut from a copy, so the parsed reply itself stays whole.
    Array* rest = Array::createCopy(reply);
    rest->removeAt(0);
    return rest;
}

// Keeps the order of the children, so tests can compare placement order and not just content. A
// null box gives an empty list, and children that aren't entries are skipped.
std::vector<int> idsIn(const WQLayer* box) {
    std::vector<int> ids;
    if (!box) return ids;
    for (engine::Node* child : box->getChildren())
        if (auto* item = engine::as<ServerItem>(child)) ids.push_back(item->getServerId());
    return ids;
}

class ServerListUITest : public testing_support::SceneTest {
protected:
    void SetUp() override {
        {
            // The capture lasts for this block only, so the log of loading the text table stays
            // out of the way while later messages are not held back. Draining the pool clears what
            // the load left before the scene fixture starts.
            testing_support::LogCapture quiet;
            TextManager::getInstance()->initConfig("language/language.xml");
            engine::drainAutoreleasePool();
        }
        SceneTest::SetUp();
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("texture/login.plist");
        scene = runScene();
        screen = new LoginScreenStandIn();
        auto* centre = engine::NotificationCenter::getInstance();
        centre->addObserver(screen, engine::callfuncO(&LoginScreenStandIn::onSelected), ServerListUI::SERVER_SELECTED);
        centre->addObserver(screen, engine::callfuncO(&LoginScreenStandIn::onClose), ServerListUI::CLOSE);
    }
    void TearDown() override {
        // The observer is taken off the centre before its release, so no registration for it is
        // left behind. The text table goes last, after the scene that used its texts.
        engine::NotificationCenter::getInstance()->removeAllObservers(screen);
        screen->release();
        GlobalData::clearUserLoginData();
        SceneTest::TearDown();
        text_test::unloadTextTable();
    }

    // The login data has to be set before create(), which takes no argument: the list finds its
    // servers there.
    ServerListUI* show(Array* reply) {
        GlobalData::setUserLoginData(reply);
        ServerListUI* list = ServerListUI::create();
        list->setTouchPriority(-21);  // as the login layer hands it
        scene->addChild(list);
        return list;
    }
    /// as3 y of the section label showing the text of `id`, or -1.
    static float labelY(ServerListUI* list, const std::string& id) {
        const std::string text = TextManager::getInstance()->getTextByTid(id);
        for (engine::Node* child : list->getChildren())
            if (auto* label = engine::as<WQLabel>(child); label && label->getString() == text) return label->getyas3();
        return -1;
    }
    static void tapItem(const ServerItem* item) {
        // Taps the middle of the entry. Local y runs up from the bottom of a 960-high space, so
        // half the height is taken from 960: an entry 60 high is tapped at local y 930.
        SceneDriver::tap(
            item->convertToWorldSpace({item->getRealSize().width / 2, 960 - item->getRealSize().height / 2}));
    }

    engine::Scene* scene = nullptr;
    LoginScreenStandIn* screen = nullptr;
};

TEST_F(ServerListUITest, SectionsFollowTheRecentServers) {
    struct Case {
        std::vector<int> recent;
        float g;  // top of the newest section
        bool recentScrolls;
    };
    // Recent entries start at 190 and take 70 per row of two, and the newest section follows: 1
    // server gives 190 + 70 = 260, 3 give 330, 6 give 400. A fourth row no longer moves it; the
    // recent servers scroll instead. Without any, the newest section takes the top place at 140.
    const Case cases[] = {
        {{}, 140, false},
        {{2}, 260, false},
        {{1, 2, 3}, 330, false},
        {{1, 2, 3, 4, 5, 6}, 400, false},  // three rows, no scroll list
        {{1, 2, 3, 4, 5, 6, 7}, 400, true},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9}, 400, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.recent.size()) + " recent servers");
        ServerListUI* list = show(accountReply(9, c.recent));
        EXPECT_EQ(labelY(list, "tqd_297"), c.recent.empty() ? -1.0f : 140.0f);
        EXPECT_EQ(labelY(list, "tqd_298"), c.g);
        EXPECT_EQ(labelY(list, "tqd_299"), c.g + 120);
        EXPECT_EQ(idsIn(list->getRecentBox()), c.recent);
        EXPECT_EQ(list->getRecentList() != nullptr, c.recentScrolls);
        if (c.recentScrolls) {
            List* recent = list->getRecentList();
            EXPECT_EQ(recent->getViewHeight(), 200);
            EXPECT_EQ(recent->getViewWidth(), 560);
            EXPECT_EQ(recent->getyas3(), 190);
            // Every recent server can be scrolled into sight.
            EXPECT_GE(recent->getItemSize().height, 70.0f * static_cast<float>((c.recent.size() + 1) / 2));
        } else if (!c.recent.empty()) {
            EXPECT_EQ(list->getRecentBox()->getxas3(), 50);
            EXPECT_EQ(list->getRecentBox()->getyas3(), 190);
        }
        EXPECT_EQ(list->getNewestBox()->getyas3(), c.g + 50);
        List* all = list->getAllList();
        EXPECT_EQ(all->getyas3(), c.g + 170);
        // The height makes up for the moving top, so the list ends at 890 in each case: 310 + 580
        // when g is 140, 570 + 320 when it is 400.
        EXPECT_EQ(all->getViewHeight(), static_cast<int>(720 - c.g));
        // Nine servers fill five rows of 70, the last one half empty.
        EXPECT_EQ(all->getItemSize(), (engine::Size{590, 350}));
        list->removeFromParent();
    }
}

TEST_F(ServerListUITest, EntriesStandTwoARow) {
    ServerListUI* list = show(accountReply(5, {3, 1, 4}));
    std::vector<engine::Point> places;
    for (engine::Node* child : list->getRecentBox()->getChildren()) {
        auto* item = static_cast<ServerItem*>(child);
        places.push_back({item->getxas3(), item->getyas3()});
    }
    // Columns stand 290 apart and rows 70 apart, filled left to right, so the third entry starts
    // the second row.
    EXPECT_EQ(places, (std::vector<engine::Point>{{0, 0}, {290, 0}, {0, 70}}));
    EXPECT_EQ(idsIn(list->getAllBox()), (std::vector<int>{1, 2, 3, 4, 5}));
    // Index 4 is the first entry of the third row: 2 * 70 = 140 down, back in the left column.
    auto* fifth = static_cast<ServerItem*>(list->getAllBox()->getChildren()[4]);
    EXPECT_EQ(fifth->getxas3(), 0);
    EXPECT_EQ(fifth->getyas3(), 140);
}

TEST_F(ServerListUITest, NewestAreTheLastTwoLastFirst) {
    struct Case {
        std::vector<int> servers;
        std::vector<int> newest;
    };
    const Case cases[] = {
        {{3, 11, 7}, {7, 11}},
        {{4}, {4}},  // one server, shown once
        {{}, {}},    // none: nothing read past the end
    };
    for (const Case& c : cases) {
        Array* servers = Array::create();
        for (int id : c.servers) servers->add(serverRow(id, "S", 1));
        // Starts from a reply without servers or recent ids, then puts this row's servers at index
        // 1.
        Array* reply = accountReply(0, {});
        reply->replace(1, servers);
        ServerListUI* list = show(reply);
        EXPECT_EQ(idsIn(list->getNewestBox()), c.newest);
        EXPECT_EQ(idsIn(list->getAllBox()), c.servers);
        list->removeFromParent();
    }
}

TEST_F(ServerListUITest, WithoutAnAccountRecordOrKnownRecentServers) {
    GlobalData::clearUserLoginData();
    ServerListUI* bare = ServerListUI::create();
    scene->addChild(bare);
    EXPECT_TRUE(idsIn(bare->getNewestBox()).empty());
    EXPECT_TRUE(idsIn(bare->getAllBox()).empty());
    // With no account record the headings are still drawn, and the newest section stands where it
    // does for an empty recent list.
    EXPECT_EQ(labelY(bare, "tqd_298"), 140);
    bare->removeFromParent();

    // Recent ids the server list no longer holds are left out, and do not take a place.
    ServerListUI* list = show(accountReply(3, {9, 2, 12}));
    EXPECT_EQ(idsIn(list->getRecentBox()), (std::vector<int>{2}));
    EXPECT_EQ(static_cast<ServerItem*>(list->getRecentBox()->getChildren()[0])->getxas3(), 0);
}

TEST_F(ServerListUITest, StateTextAndColour) {
    struct Case {
        int state;
        const char* textId;
        engine::Color3B color;
    };
    // State 9 is not one of the known values and gets the same text and colour as state 1.
    const Case cases[] = {
        {0, "tqd_194", TextFieldManager::RED_TEXT_COLOR},   {2, "tqd_195", TextFieldManager::RED_TEXT_COLOR},
        {3, "tqd_196", TextFieldManager::GREEN_TEXT_COLOR}, {1, "tqd_197", TextFieldManager::GREEN_TEXT_COLOR},
        {9, "tqd_197", TextFieldManager::GREEN_TEXT_COLOR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("state " + std::to_string(c.state));
        auto* row = SysServerInfo::create();
        row->parseData(serverRow(5, "Five", c.state));
        ServerItem* item = ServerItem::create(row);
        // The labels are reached by child index, name at 1 and state at 2, so a change in the
        // order in which an entry adds its children breaks this test.
        auto* name = static_cast<WQLabel*>(item->getChildAt(1));
        auto* state = static_cast<WQLabel*>(item->getChildAt(2));
        EXPECT_EQ(name->getString(), "Five");
        EXPECT_EQ(state->getString(), TextManager::getInstance()->getTextByTid(c.textId));
        EXPECT_EQ(state->getColor(), c.color);
        EXPECT_EQ(state->getStrokeWidth(), 1.0f);
        EXPECT_EQ(state->getStrokeColor(), engine::colors::kBlack);
        EXPECT_EQ(state->gethAlign(), engine::TextHAlignment::Right);
        EXPECT_EQ(name->gethAlign(), engine::TextHAlignment::Left);
    }
    // Without a server row no entry is made, so callers have to be ready for null.
    EXPECT_EQ(ServerItem::create(nullptr), nullptr);
}

TEST_F(ServerListUITest, TappingAnEntryChoosesItThenCloses) {
    ServerListUI* list = show(accountReply(9, {2, 5}));
    // A refused server (state 2) is listed and selectable: the login screen refuses it.
    auto* iron = static_cast<ServerItem*>(list->getRecentBox()->getChildren()[0]);
    tapItem(iron);
    EXPECT_EQ(screen->chosen, (std::vector<int>{2}));
    EXPECT_EQ(screen->posts, (std::vector<std::string>{ServerListUI::SERVER_SELECTED, ServerListUI::CLOSE}));

    // The newest entries and the all-servers list: one choice per tap.
    tapItem(static_cast<ServerItem*>(list->getNewestBox()->getChildren()[1]));
    tapItem(static_cast<ServerItem*>(list->getAllBox()->getChildren()[3]));
    EXPECT_EQ(screen->chosen, (std::vector<int>{2, 8, 4}));

    // Neighbours never share a tap: the gap between two entries chooses none.
    screen->chosen.clear();
    // Local y 960 is the top edge, so this is the entry's top left corner in world space. The
    // points below are offsets from it, with negative y going down.
    const engine::Point left = iron->convertToWorldSpace({0, 960});
    // Lands 8 points past the right edge of the first entry, short of the second column at 290.
    SceneDriver::tap(left + engine::Point{iron->getRealSize().width + 8, -20});
    EXPECT_TRUE(screen->chosen.empty());

    // A drag is no tap.
    SceneDriver::drag(left + engine::Point{40, -20}, left + engine::Point{80, -20});
    EXPECT_TRUE(screen->chosen.empty());

    // The back button closes only.
    screen->posts.clear();
    SceneDriver::tapNode(list->getBackButton());
    EXPECT_EQ(screen->posts, (std::vector<std::string>{ServerListUI::CLOSE}));
}

TEST_F(ServerListUITest, EntriesScrolledOutOfTheListTakeNoTaps) {
    // Forty servers make 20 rows, or 1400 points, far more than the 580 the view shows, so there
    // is room to scroll by 300.
    ServerListUI* list = show(accountReply(40, {}));
    List* all = list->getAllList();
    all->autoGo(-all->getSpace() + all->getViewHeight() + 300, false);  // 300 points down the list
    auto* first = static_cast<ServerItem*>(list->getAllBox()->getChildren()[0]);
    // Without recent servers the view starts at 310 from the top of the screen. This makes sure
    // the entry really is above that edge; otherwise the tap below would prove nothing.
    ASSERT_LT(960 - first->convertToWorldSpace({0, 960}).y, 310) << "above the list's view";
    tapItem(first);
    EXPECT_TRUE(screen->chosen.empty());

    // The entry that now shows at the top of the view takes it.
    auto* shown = static_cast<ServerItem*>(list->getAllBox()->getChildren()[10]);  // row 5: 350 down
    tapItem(shown);
    EXPECT_EQ(screen->chosen, (std::vector<int>{11}));
}

TEST_F(ServerListUITest, TheSampleAccountRendersAsTheLoginScreenShowsIt) {
    Array* reply = sampleAccountReply();
    ASSERT_NE(reply, nullptr);
    ServerListUI* list = show(reply);
    EXPECT_EQ(idsIn(list->getRecentBox()), (std::vector<int>{5, 2, 1}));
    EXPECT_EQ(idsIn(list->getNewestBox()), (std::vector<int>{9, 8}));
    EXPECT_EQ(idsIn(list->getAllBox()).size(), 9u);
    ASSERT_NE(SceneDriver::findLabel(scene, "Tiger Pass", true), nullptr);
    // Lets the new list go through frames before the picture is taken.
    engine::Director::getInstance()->stepFrames(2);

    const std::filesystem::path dir = std::filesystem::path(ENGINE_DEFAULT_ASSET_ROOT).parent_path() / "screens";
    // The folder may not exist on a first run, and the picture is saved into it next.
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "serverlist.png").string();
    ASSERT_TRUE(SceneDriver::saveScreenshot(path));
    // Checks only that a picture was written, not what it shows; the content is covered by the ids
    // and the label above.
    EXPECT_GT(std::filesystem::file_size(path), 0u);
}

}  // namespace
