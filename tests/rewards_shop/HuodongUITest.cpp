/*
 * Drives the event hub, its strip and its pages as a player and a server would, and checks what
 * they show, send and store. The fixture freezes the clock and enters the sample game, so ids,
 * balances and time left are known numbers. A test then puts a hub or a single page on the panel
 * layer and feeds it JSON, either by calling its reply handler directly or by waiting until a
 * request has been answered. Refused or short replies come before the complete one, because the
 * complete one changes the player data the others are compared with. Process-wide state, such as
 * the clock source, link hooks and observers, is put back once a test is done with it.
 */
#include <string>
#include <typeinfo>

#include "ShopFixture.h"
#include "core/CJSONUtil.h"
#include "core/CStringUtil.h"
#include "core/Global.h"
#include "core/events/CardDetaiEvent.h"
#include "core/events/HuodongEvent.h"
#include "data/LocalClock.h"
#include "data/SysCardInfo.h"
#include "data/SysHuodongChargeInfo.h"
#include "data/SysHuodongExchangeInfo.h"
#include "data/SysHuodongInfo.h"
#include "data/SysSigninRewardInfo.h"
#include "data/UserCardData.h"
#include "data/UserCardInfo.h"
#include "data/UserNeiliData.h"
#include "data/UserResData.h"
#include "data/UserRewardData.h"
#include "data/UserTiliData.h"
#include "engine/platform/Director.h"
#include "engine/widget/EditBox.h"
#include "rewards_shop/EatUI.h"
#include "rewards_shop/FengxiangUI.h"
#include "rewards_shop/GiftCardUseUI.h"
#include "rewards_shop/HuodongChongzhiUI.h"
#include "rewards_shop/HuodongCommon.h"
#include "rewards_shop/HuodongExchangeUI.h"
#include "rewards_shop/HuodongLinks.h"
#include "rewards_shop/HuodongListUI.h"
#include "rewards_shop/HuodongNotifyUI.h"
#include "rewards_shop/HuodongUI.h"
#include "rewards_shop/JiuGongGeUI.h"
#include "rewards_shop/QiangYuanbaoUI.h"
#include "rewards_shop/ShouHuUI.h"
#include "rewards_shop/SigninRewardUI.h"
#include "rewards_shop/VipItem.h"
#include "shell/MainUI.h"
#include "support/RecordingHostBridge.h"
#include "ui/List.h"
#include "ui/ResLoader.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"
#include "ui/WarningDialog.h"

namespace {

using shop_testing::ShopTest;

// Seconds since the epoch that LocalClock reads during these tests. Only SetUp writes it, so this
// clock stands still while Director::advance runs timers, and an end time of g_now + 2 is exactly
// two seconds away when a page is built.
std::time_t g_now = 1'800'000'000;
std::time_t fakeNow() { return g_now; }

/// An event row of `type` with two list elements, a countdown to `end` when `end` is not 0.
std::string rowJson(int id, int type, int end = 0, const std::string& title = "huodong_title_exchange") {
    // rowJson(71, 7) ends in 7, [1, 2], 0, 0, 0, 0, 0, 0], while an end of 50 makes the tail [1,
    // 2], 1, 0, 50, 0, 0, 0]. The flag and the end time are thus set together. The title goes in
    // unescaped, so a quote inside it would break the JSON.
    return "[" + std::to_string(id) + ", 0, \"huodong_icon_vip\", \"" + title + "\", \"huodong_content_exchange\", " +
           std::to_string(type) + ", [1, 2], " + (end ? "1" : "0") + ", 0, " + std::to_string(end) + ", 0, 0, 0]";
}

// Builds the row through the same loader that takes server data, so a change in the element order
// has to be made in rowJson too.
SysHuodongInfo* makeRow(int id, int type, int end = 0, const std::string& title = "huodong_title_exchange") {
    SysHuodongInfo* row = SysHuodongInfo::create();
    row->loadFromServerData(CJSONUtil::ArrayFromJSONString(rowJson(id, type, end, title)));
    return row;
}

// Written by the reward-list hook and read by the gift code test. SetUp zeroes only the counter;
// boxAtPopup keeps what the last hook call wrote, so it means something only after rewardLists has
// gone up.
struct Recorded {
    static inline int rewardLists = 0;
    static inline std::string boxAtPopup;
};

class HuodongUITest : public ShopTest {
protected:
    // The fake clock goes in before the sample game is entered, so whatever reads the time on the
    // way in already sees the fixed value. g_now is set again for each test because it outlives
    // the fixture object.
    void SetUp() override {
        ShopTest::SetUp();
        g_now = 1'800'000'000;
        LocalClock::setSource(&fakeNow);
        Recorded::rewardLists = 0;
        enterSampleGame();
        ResLoader::create()->load("huodong", nullptr, nullptr);  // what the hub loads for its pages
    }
    // LocalClock's source is static and would otherwise stay pointed at fakeNow after the fixture
    // is gone.
    void TearDown() override {
        LocalClock::setSource(nullptr);
        ShopTest::TearDown();
    }
    /// A hub on the panel layer with the stand-in's event list shown.
    HuodongUI* openHub(int id) {
        // The hub has to be on the layer and its list request answered before it has rows or a
        // page; the extra frame lets it settle. The check is an EXPECT because gtest's ASSERT
        // macros return without a value and cannot be used in a function that returns one.
        HuodongUI* hub = HuodongUI::create(id);
        MainUI::current()->addChild(hub, 50);
        EXPECT_TRUE(answered("HD.GET_HDDATA"));
        frames(1);
        return hub;
    }
    // Returns the page with its own type, so that creating, attaching and keeping a typed pointer
    // fit in one expression.
    template <class T>
    T* add(T* page) {
        MainUI::current()->addChild(page, 50);
        return page;
    }
    // Counts a null node as having no children, so a holder that was not built reads as 0 instead
    // of crashing the test.
    static std::size_t childCount(engine::Node* node) { return node ? node->getChildrenCount() : 0; }
};

// --- the hub and its strip ---------------------------------------------------------------------

TEST_F(HuodongUITest, TheSideBarOpensTheHubOnItsFirstEventWhenTheIdIsNotListed) {
    MainScene::current()->showHuodongScene(1);
    // The slot alone is not enough: the hub must also have a parent and the request mask must be
    // gone, otherwise the rows and the page checked below may not be there yet.
    ASSERT_TRUE(runUntil([] {
        auto* hub = dynamic_cast<HuodongUI*>(MainScene::current()->getSlot(MainScene::HUODONG));
        return hub && hub->getParent() && !masked();
    }));
    auto* hub = dynamic_cast<HuodongUI*>(MainScene::current()->getSlot(MainScene::HUODONG));
    EXPECT_EQ(hub->getRows()->count(), 11u);
    // The scene was opened for id 1, which none of the listed events has, so the hub falls back to
    // the head of its list. The page, the strip's index and the item's highlight must all agree on
    // that choice.
    EXPECT_EQ(hub->getShownId(), 301) << "the first event";
    EXPECT_NE(dynamic_cast<SigninRewardUI*>(hub->getPage()), nullptr);
    EXPECT_EQ(hub->getStrip()->getSelectedIndex(), 0);
    EXPECT_TRUE(dynamic_cast<HuodongListItem*>(hub->getStrip()->getItems()->objectAt(0))->isSelected());
}

// Feeds one hub a row of each type in turn and checks the kind of page, the size of its scroll
// area and whether it bounces. The list around the page must keep the same place and view height
// whatever the page is.
TEST_F(HuodongUITest, EachTypeGetsItsPageSizeAndBounce) {
    HuodongUI* hub = openHub(0);
    struct Case {
        int type;
        const std::type_info* page;  // null: an empty holder
        engine::Size size;
        bool bounce;
    };
    // The factor 2 in the exchange and top-up heights matches the two list elements makeRow puts
    // in a row: 160 + 280 + 560 = 1000 and 400 + 430 = 830. The sign-in height is seven rows of
    // 152 under 149, so 1213. Type 23 has no page, yet the list exists and bounces with a size of
    // 0 by 0.
    const Case cases[] = {
        {7, &typeid(HuodongExchangeUI), {640, 160 + 280 + 280 * 2}, true},
        {10, &typeid(HuodongExchangeUI), {640, 160 + 280 + 280 * 2}, true},
        {11, &typeid(HuodongExchangeUI), {640, 160 + 280 + 280 * 2}, true},
        {9, &typeid(HuodongChongzhiUI), {640, 200 * 2 + 430}, true},
        {3, &typeid(EatUI), {540, 90}, false},
        {4, &typeid(SigninRewardUI), {630, 149 + 152 * 7}, true},
        {5, &typeid(FengxiangUI), {0, 0}, false},
        {17, &typeid(GiftCardUseUI), {400, 270}, false},
        {19, &typeid(JiuGongGeUI), {640, 960}, false},
        {6, &typeid(ShouHuUI), {ShouHuUI::kWidth, ShouHuUI::kHeight}, false},
        {15, &typeid(QiangYuanbaoUI), {QiangYuanbaoUI::kWidth, QiangYuanbaoUI::kHeight}, false},
        {23, nullptr, {0, 0}, true},
    };
    // Goes up before each use, so no two cases share an id. The hub ignores a row whose id it
    // already shows, and a repeated id would leave the previous case's page in place.
    int id = 900;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        hub->setHuodongInfo(makeRow(++id, c.type));
        engine::Node* page = hub->getPage();
        if (c.page) {
            ASSERT_NE(page, nullptr);
            // typeid on the dereferenced pointer compares the exact dynamic type, so a class
            // derived from the expected page would fail here where a dynamic_cast would let it
            // through.
            EXPECT_EQ(typeid(*page), *c.page);
        } else {
            EXPECT_EQ(page, nullptr);
        }
        EXPECT_EQ(hub->getPageSize().width, c.size.width);
        EXPECT_EQ(hub->getPageSize().height, c.size.height);
        EXPECT_EQ(hub->getPageBounce(), c.bounce);
        ASSERT_NE(hub->getPageList(), nullptr);
        EXPECT_EQ(hub->getPageList()->getyas3(), 120);
        EXPECT_EQ(hub->getPageList()->getViewHeight(), 780 - 104) << "below the strip's background";
    }
    // VIP levels: one item per level above 0, each 405 lower.
    hub->setHuodongInfo(makeRow(++id, 1));
    // The number of levels comes from the loaded table, so it is read from the holder and not
    // fixed here. The check that it is above 0 keeps the height comparison from passing as 0 == 0.
    // Three levels would give 1215.
    const std::size_t levels = childCount(hub->getHolder());
    ASSERT_GT(levels, 0u);
    EXPECT_EQ(hub->getPageSize().width, VipItem::kWidth);
    EXPECT_EQ(hub->getPageSize().height, 405.0f * static_cast<float>(levels));
    // The same event again rebuilds nothing.
    engine::Node* holder = hub->getHolder();
    // The row reuses the last id but carries type 7 where the shown one had type 1. The holder
    // must stay the same object, which shows that the id alone decides whether the hub rebuilds.
    hub->setHuodongInfo(makeRow(id, 7));
    EXPECT_EQ(hub->getHolder(), holder);
}

TEST_F(HuodongUITest, AVipPageWithoutLevelsHasNoSize) {
    HuodongUI* hub = openHub(0);
    // Empties the tables once the hub is open, so the VIP page finds no level to build an item
    // from. Its width then has to be 0 as well, not VipItem::kWidth over a height of 0.
    SysDataConfig::resetTables();
    hub->setHuodongInfo(makeRow(950, 1));
    EXPECT_EQ(childCount(hub->getHolder()), 0u);
    EXPECT_EQ(hub->getPageSize().width, 0);
    EXPECT_EQ(hub->getPageSize().height, 0);
}

TEST_F(HuodongUITest, ListRepliesDecideTheReadyEventAndTheFirstPage) {
    // Counts how often the hub says its list is ready. The posted event comes with a reference
    // that the observer gives up, so the handler releases it after counting.
    struct Counter : engine::Object {
        void onReady(engine::Object* event) {
            ++posts;
            if (event) event->release();
        }
        int posts = 0;
    };
    struct Case {
        std::string reply;
        int posts;
        int shown;  // the id of the page shown, 0 for none
    };
    // An empty array is still a list: the event is posted though there is no page to show. An
    // object is not a list, so nothing is posted. In the last case the hub was created for 72, the
    // second row, and must open that one and not 71.
    const Case cases[] = {
        {"[]", 1, 0},
        {"{\"no\": \"list\"}", 0, 0},
        {"[" + rowJson(71, 7) + ", " + rowJson(72, 3) + "]", 1, 72},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        Counter counter;
        // Registered before the hub exists, so a post made as early as its creation would be
        // counted too.
        engine::NotificationCenter::getInstance()->addObserver(&counter, engine::callfuncO(&Counter::onReady),
                                                               HuodongUI::initOKEvent);
        HuodongUI* hub = HuodongUI::create(72);
        add(hub);
        hub->onGetHuodongList(json(c.reply));
        // The counter lives on the stack of this loop pass, so it has to be unregistered before
        // the pass ends; a later post would otherwise call into a destroyed object.
        engine::NotificationCenter::getInstance()->removeAllObservers(&counter);
        EXPECT_EQ(counter.posts, c.posts);
        EXPECT_EQ(hub->getShownId(), c.shown);
        if (c.shown == 0) {
            EXPECT_EQ(hub->getPageList(), nullptr);
        }
        hub->removeFromParentAndCleanup(true);
    }
}

TEST_F(HuodongUITest, AnotherStripsSelectionLeavesTheHubsPage) {
    HuodongUI* hub = openHub(0);
    // Both the id and the holder are kept for comparison, since a hub that rebuilt its page for
    // the same event would still report the same id.
    const int shown = hub->getShownId();
    engine::Node* holder = hub->getHolder();
    // The trials screen's strip over its own events posts its own preselection.
    HuodongListUI* other = HuodongListUI::create(engine::Array::createWith({makeRow(501, 3)}), 501);
    add(other);
    EXPECT_EQ(childCount(other), 0u) << "built only by its owner's call";
    other->wqviewinit();
    other->wqviewinit();
    EXPECT_EQ(other->getItems()->count(), 1u) << "built once";
    EXPECT_EQ(hub->getShownId(), shown);
    EXPECT_EQ(hub->getHolder(), holder);
}

TEST_F(HuodongUITest, ServerNamedPicturesAreFramesOnly) {
    ResLoader::create()->load("huodong", nullptr, nullptr);
    // The first four look like a link or a file path, in either slash style, and give no picture.
    // The last is shaped like a frame name but belongs to no loaded frame, so a failed lookup ends
    // in null as well.
    for (const char* name : {"http://example.com/a.png", "../etc/passwd", "ui/gonggao.png", "c:\\x.png", "no_such"})
        EXPECT_EQ(huodong::serverPicture(name, "test"), nullptr) << name;
    // The counterpart to the loop above: if the sheet were not loaded, each of those names would
    // give null for the wrong reason and this line would fail.
    EXPECT_NE(huodong::serverPicture("huodong_icon_vip", "test"), nullptr);
}

// --- the announcement ----------------------------------------------------------------------------

TEST_F(HuodongUITest, TheWebViewKeepsItsPlaceOverThePicture) {
    struct Case {
        engine::Size frame;
        HuodongNotifyUI::PixelRect rect;
    };
    // The numbers fit a 640 by 960 layout centred in the frame. A frame 960 wide leaves (960 -
    // 640) / 2 = 160 on each side, added to x; one 1136 high leaves (1136 - 960) / 2 = 88, added
    // to y. The scale is 1 in all three, so the size stays 360 by 550.
    const Case cases[] = {
        {{640, 960}, {136, 227, 360, 550}},
        {{960, 960}, {136 + 160, 227, 360, 550}},  // wider: margins at the sides
        {{640, 1136}, {136, 227 + 88, 360, 550}},  // taller: margins above and below
    };
    for (const Case& c : cases) {
        const HuodongNotifyUI::PixelRect r = HuodongNotifyUI::webViewRect(c.frame, 136, 227);
        EXPECT_EQ(r.x, c.rect.x) << c.frame.width << "x" << c.frame.height;
        EXPECT_EQ(r.y, c.rect.y);
        EXPECT_EQ(r.width, c.rect.width);
        EXPECT_EQ(r.height, c.rect.height);
    }
}

TEST_F(HuodongUITest, TheAnnouncementOpensAWebViewOnlyOnAWebAddressAndClosesItOnce) {
    // Records the calls that would go to the platform's web view. One recorder serves all three
    // addresses and is cleared at the top of each pass, so the counts below belong to one address.
    testing_support::RecordingHostBridge host;
    for (const char* address : {"https://events.example.com/now", "file:///etc/passwd", ""}) {
        SCOPED_TRACE(address);
        host.clear();
        // Has to be set before the announcement is shown, because the web view is already expected
        // right after that call.
        Global::HuodongPageURL = address;
        MainDialog::current()->showHuodongNotifyUI();
        HuodongNotifyUI* notice = MainDialog::current()->getHuodongNotifyUI();
        ASSERT_NE(notice, nullptr);
        // rfind with position 0 can match only at the very start, so this is a starts-with test.
        // Of the three addresses just the first passes; the file path and the empty one must open
        // the announcement without a web view.
        const bool web = std::string(address).rfind("https://", 0) == 0;
        EXPECT_EQ(host.count("initWebView"), web ? 1 : 0);
        EXPECT_EQ(host.count("showURL"), web ? 1 : 0);
        notice->onClose(nullptr, engine::ControlEvent::kTouchUpInside);
        // The dialog's slot is looked at one frame after the close. The removal count of 1 then
        // covers both the button's handler and the teardown of the notice, so the two together may
        // remove the web view just once.
        frames(1);
        EXPECT_EQ(MainDialog::current()->getHuodongNotifyUI(), nullptr);
        EXPECT_EQ(host.count("removeWebView"), web ? 1 : 0);
    }
    // The address is a global, so it is emptied for the tests that run after this one.
    Global::HuodongPageURL.clear();
}

TEST_F(HuodongUITest, CleaningTheDialogsClosesTheAnnouncement) {
    MainDialog::current()->showHuodongNotifyUI();
    // Proves that there is an open announcement to clean up; without it the last check would also
    // pass if the dialog had never been shown. No frame runs after the clean-up, so the slot has
    // to be empty when that call returns.
    ASSERT_NE(MainDialog::current()->getHuodongNotifyUI(), nullptr);
    MainDialog::current()->cleanAllDialog();
    EXPECT_EQ(MainDialog::current()->getHuodongNotifyUI(), nullptr);
}

// --- exchange --------------------------------------------------------------------------------------

TEST_F(HuodongUITest, ExchangeCellsSitByTheirCount) {
    struct Case {
        int n;
        std::vector<float> xs;
    };
    // The left edges of the cells for each count. Two cells are 210 apart starting at 60, three
    // are 150 apart starting at 15, four are 90 apart starting at 0, so both the start and the
    // spacing depend on the count.
    const Case cases[] = {{1, {110}}, {2, {60, 270}}, {3, {15, 165, 315}}, {4, {0, 90, 180, 270}}};
    for (const Case& c : cases) {
        std::string materials = "[";
        // Leaves the list open: for two cells it holds "[[1, 10, 0, 0],[1, 10, 0, 0]", and the
        // closing bracket comes with the text added around it below.
        for (int i = 0; i < c.n; ++i) materials += std::string(i ? "," : "") + "[1, 10, 0, 0]";
        auto* offer = SysHuodongExchangeInfo::create();
        offer->loadFromServerData(json("[1, 1, " + materials + "], [[2, 5, 0, 0]], 0]"));
        HuodongExchangeItem* item = add(HuodongExchangeItem::create(offer));
        ASSERT_EQ(item->getMaterialCells()->count(), static_cast<std::size_t>(c.n));
        for (int i = 0; i < c.n; ++i)
            EXPECT_EQ(
                dynamic_cast<WQLayer*>(item->getMaterialCells()->objectAt(static_cast<std::size_t>(i)))->getxas3(),
                c.xs[static_cast<std::size_t>(i)])
                << c.n << " cells, cell " << i;
    }
}

TEST_F(HuodongUITest, AnExchangeAsksWithItsMaterialsOrRefusesWhatIsShort) {
    // Card 10001 is held idle by the sample player; 52000 coins.
    auto* offer = SysHuodongExchangeInfo::create();
    // The offer asks for one card, 10001, and 2000 of resource 1, and gives 20 of resource 2. The
    // player has both materials, so the item must count as affordable before the button is tried.
    offer->loadFromServerData(json("[3022, 1, [[5, 1, 10001, 0], [1, 2000, 0, 0]], [[2, 20, 0, 0]], 0]"));
    HuodongExchangeItem* item = add(HuodongExchangeItem::create(offer));
    ASSERT_TRUE(item->isAllEnough());
    item->onExchange(nullptr, engine::ControlEvent::kTouchUpInside);
    WarningDialog* box = dialogs()->getWarningDialog();
    ASSERT_NE(box, nullptr);
    // The question is put together from a fixed opening text, the materials and a fixed closing
    // text. The opening is tested at position 0 and the closing by cutting as many characters off
    // the end as that text is long.
    EXPECT_EQ(box->getMessage().rfind(text("tqd_353"), 0), 0u);
    EXPECT_NE(box->getMessage().find("+2000"), std::string::npos) << box->getMessage();
    EXPECT_EQ(box->getMessage().substr(box->getMessage().size() - text("tqd_355").size()), text("tqd_355"));
    ASSERT_EQ(item->getCardIds()->count(), 1u) << "one card id per card material";
    // Answers the question with its first choice. The request goes out from here and not from the
    // button, and it must start with the offer's id: "[3022," is six characters.
    item->onConfirm(json("[0]"));
    ASSERT_TRUE(answered("HD.EXCHANGE_ITEM"));
    EXPECT_EQ(sent("HD.EXCHANGE_ITEM").back().substr(0, 6), "[3022,");

    auto* dear = SysHuodongExchangeInfo::create();
    dear->loadFromServerData(json("[3029, 1, [[1, 99999999, 0, 0]], [[2, 20, 0, 0]], 0]"));
    HuodongExchangeItem* refused = add(HuodongExchangeItem::create(dear));
    // The accepted exchange above has already sent one request, so the refusal is shown by an
    // unchanged count and not by an empty list.
    const std::size_t before = sent("HD.EXCHANGE_ITEM").size();
    refused->onExchange(nullptr, engine::ControlEvent::kTouchUpInside);
    EXPECT_TRUE(floated(text("tqd_352")));
    EXPECT_EQ(sent("HD.EXCHANGE_ITEM").size(), before);
}

TEST_F(HuodongUITest, AnExchangeReplyAppliesItsChangeOnlyWhenThreeElementsFollowTheCode) {
    auto* offer = SysHuodongExchangeInfo::create();
    offer->loadFromServerData(json("[1, 1, [[1, 10, 0, 0]], [[2, 5, 0, 0]], 0]"));
    HuodongExchangeItem* item = add(HuodongExchangeItem::create(offer));
    UserCardData* cards = user()->getUserCardData();
    // If card 1101 were not held, using it up could not lower the number of cards, and the last
    // case would fail for a reason unrelated to the reply.
    ASSERT_NE(cards->get_CardInfoByUserCardId(1101), nullptr);
    const int firstCard = 1101;
    const int held = cards->getCardSize();
    const int coins = user()->getUserResData()->getResValue(1);
    struct Case {
        std::string reply;
        int coinsAfter;
        int cardsAfter;
    };
    // One element after the code, then two, then three: the change to the balance, the ids of the
    // cards used up, and the rewards. The balance entry carries both the difference, -10, and the
    // resulting total. The applying reply comes last because the other two are checked against the
    // starting numbers.
    const Case cases[] = {
        {"[0, [[2, 5, 0, 0]]]", coins, held},  // short: nothing applied
        {"[0, [], [[2, 5, 100, 0]]]", coins, held},
        {"[0, [1, -10, " + std::to_string(coins - 10) + ", 0], [" + std::to_string(firstCard) + "], [[2, 5, 105, 0]]]",
         coins - 10, held - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        item->onExchangeItem(json(c.reply));
        EXPECT_EQ(user()->getUserResData()->getResValue(1), c.coinsAfter);
        EXPECT_EQ(cards->getCardSize(), c.cardsAfter);
    }
}

// --- top-up ------------------------------------------------------------------------------------------

constexpr const char* kTiers =
    "[[0, [1, 100, [[2, 30, 0, 0]], 1, 5], [2, 50, [[1, 800, 0, 0]], 1, 5], [3, 300, [[2, 100, 0, 0]], 0, 1]],"
    " [0, 0, {\"3\": 1}, [150, 120, 60], 330]]";

TEST_F(HuodongUITest, TopUpTiersOpenWhatTheTopUpsReachAndPutUsedUpTiersLast) {
    // The tiers need 100, 50 and 300, and the player's top-ups are 150, 120 and 60, together 330.
    // Tier 3 has been claimed once already, as its "3": 1 entry says, and its limit is 1.
    HuodongChongzhiUI* page = add(HuodongChongzhiUI::create(makeRow(303, 9, 0, "Top-up")));
    page->onGetChongzhiData(json(kTiers));
    WQLayer* rows = page->getRows();
    ASSERT_EQ(rows->getChildrenCount(), 3u);
    struct Case {
        int tier;
        int remain;
        bool enabled;
    };
    // The expected counts fit each top-up opening only the highest tier it reaches: 150 and 120 go
    // to the tier of 100, which gives 2, and 60 goes to the tier of 50, which gives 1. Tier 3 is
    // used up, so it has 0 left and a disabled button.
    const Case order[] = {{2, 1, true}, {1, 2, true}, {3, 0, false}};  // claimable by amount, then the rest
    for (std::size_t i = 0; i < 3; ++i) {
        auto* item = dynamic_cast<HuodongChongzhiItem*>(rows->getChildren()[i]);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getsysinfo()->getId(), order[i].tier) << i;
        EXPECT_EQ(item->getRemain(), order[i].remain) << i;
        EXPECT_EQ(item->getButton()->getEnable(), order[i].enabled) << i;
        EXPECT_EQ(item->getyas3(), 200.0f * static_cast<float>(i));
    }
    // Refused and empty claims change nothing.
    const int ingots = user()->getUserResData()->getResValue(2);
    // A refusal, a reply without a code, a bare success code, and a success with the new record
    // but no rewards. The last must not apply even its record, so the rows have to stay the very
    // same object.
    for (const char* reply : {"[9]", "[]", "[0]", "[0, [0, 0, {}, [], 0]]"}) {
        page->onGetChongzhiReward(json(reply));
        EXPECT_EQ(page->getRows(), rows) << reply;
        EXPECT_EQ(user()->getUserResData()->getResValue(2), ingots) << reply;
    }
    // The complete reply has the code, the new claim record and the rewards. The rows are rebuilt
    // from the record, and the third number of the reward is the new total, here 30 more than
    // before.
    page->onGetChongzhiReward(
        json("[0, [0, 0, {\"1\": 1}, [150, 120, 60], 330], [[2, 30, " + std::to_string(ingots + 30) + ", 0]]]"));
    EXPECT_NE(page->getRows(), rows);
    EXPECT_EQ(user()->getUserResData()->getResValue(2), ingots + 30);
}

TEST_F(HuodongUITest, TheTopUpCountdownStopsAtZeroAndTheExchangeOneKeepsRunning) {
    // Both pages end two seconds after the frozen clock, so they start from the same remaining
    // time and differ only in what they do at zero.
    HuodongChongzhiUI* topUp = add(HuodongChongzhiUI::create(makeRow(303, 9, static_cast<int>(g_now + 2), "Top-up")));
    HuodongExchangeUI* exchange = add(HuodongExchangeUI::create(makeRow(302, 7, static_cast<int>(g_now + 2))));
    exchange->onGetExchangeData(json("[0, [1, 1, [[1, 10, 0, 0]], [[2, 5, 0, 0]], 0]]"));
    EXPECT_EQ(topUp->getRemaining(), 2);
    EXPECT_EQ(exchange->getRemaining(), 2);
    // Runs past the end by two more seconds, so a countdown that did not stop or clamp would have
    // gone below zero. The top-up page ends its timer at 0, while the exchange page goes on
    // ticking and keeps showing 0.
    engine::Director::getInstance()->advance(4.05);
    EXPECT_EQ(topUp->getRemaining(), 0);
    EXPECT_FALSE(topUp->isTicking());
    EXPECT_EQ(exchange->getRemaining(), 0);
    EXPECT_TRUE(exchange->isTicking());
    EXPECT_EQ(exchange->getCountdown()->getString(), text("tqd_350") + CStringUtil::makeTimeLeftStringWithDay(0));
    // No countdown flag: no label, no timer.
    HuodongExchangeUI* plain = add(HuodongExchangeUI::create(makeRow(304, 7)));
    plain->onGetExchangeData(json("[0]"));
    EXPECT_EQ(plain->getCountdown(), nullptr);
    EXPECT_FALSE(plain->isTicking());
}

// --- meals and gift codes ------------------------------------------------------------------------------

TEST_F(HuodongUITest, TheMealAsksFirstWhatIsLeftAndRefusesWhatIsClosedOrEaten) {
    struct Case {
        const char* state;
        int stamina, energy;
        const char* outcome;  // a floated code's text, a question's tid, or "sent"
    };
    // A state is whether the meal is open, its hour and whether it was eaten. The cases fix the
    // order of the checks: closed, then eaten, then stamina left, then energy left, and only with
    // both at 0 does the request go out unasked. An empty state counts as closed.
    const Case cases[] = {
        {"[0, 12, 0]", 10, 10, "53"},     {"[1, 12, 1]", 10, 10, "54"}, {"[1, 12, 0]", 10, 10, "tqd_332"},
        {"[1, 18, 0]", 0, 10, "tqd_333"}, {"[1, 18, 0]", 0, 0, "sent"}, {"[]", 0, 0, "53"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.state) + " " + c.outcome);
        // Loaded afresh in each pass, since a meal answered in an earlier one may have changed
        // both values. The first number of each list is the current amount.
        user()->getUserTiliData()->loadFromServerData(json("[" + std::to_string(c.stamina) + ", 164, 360, 200, 3]"));
        user()->getUserNeiliData()->loadFromServerData(json("[" + std::to_string(c.energy) + ", 28, 1800, 900, 1]"));
        dialogs()->hideWarningDialog();
        EatUI* page = add(EatUI::create());
        page->onGetChifanState(json(c.state));
        // Requests add up over the passes, so each one is judged by the difference from this
        // count.
        const std::size_t before = sent("HD.CHIFAN").size();
        page->onEat(nullptr, engine::ControlEvent::kTouchUpInside);
        const std::string outcome = c.outcome;
        if (outcome == "53" || outcome == "54") {
            EXPECT_TRUE(floatedCode(std::stoi(outcome)));
        }
        if (outcome.rfind("tqd_", 0) == 0) {
            ASSERT_NE(dialogs()->getWarningDialog(), nullptr);
            EXPECT_EQ(dialogs()->getWarningDialog()->getMessage(), text(c.outcome));
            page->onConfirm(json("[0]"));
        }
        if (outcome == "53" || outcome == "54") {
            // Gives a request that should not be sent a few frames to show up before the count is
            // compared.
            frames(3);
            EXPECT_EQ(sent("HD.CHIFAN").size(), before);
        } else {
            EXPECT_TRUE(answered("HD.CHIFAN", before + 1));
        }
        page->removeFromParentAndCleanup(true);
    }
}

TEST_F(HuodongUITest, TheMealPicturesOpenOnlyAtTheirHour) {
    struct Case {
        const char* state;
        const char* lunch;
        const char* supper;
    };
    // Noon opens lunch and 18 opens supper, while 15 is open by its flag but belongs to neither.
    // The last case shows that the flag outranks the hour: at 12 with a flag of 0 both stay
    // closed.
    const Case cases[] = {
        {"[1, 12, 0]", "wufan_open", "wanfan_close"},
        {"[1, 18, 0]", "wufan_close", "wanfan_open"},
        {"[1, 15, 0]", "wufan_close", "wanfan_close"},
        {"[0, 12, 0]", "wufan_close", "wanfan_close"},
    };
    for (const Case& c : cases) {
        EatUI* page = add(EatUI::create());
        page->onGetChifanState(json(c.state));
        EXPECT_STREQ(page->getLunchFrame(), c.lunch) << c.state;
        EXPECT_STREQ(page->getSupperFrame(), c.supper) << c.state;
        EXPECT_NE(page->getLunch(), nullptr);
        page->removeFromParentAndCleanup(true);
    }
}

TEST_F(HuodongUITest, AMealRefusedOrShortChangesNothingAndASuccessDisablesTheButton) {
    EatUI* page = add(EatUI::create());
    page->onGetChifanState(json("[1, 12, 0]"));
    const int stamina = user()->getUserTiliData()->getCurrent();
    // The last of these has the code and the new stamina but not the energy record. It carries
    // 126, yet stamina must stay as it was: the two records are applied together or not at all.
    for (const char* reply : {"[]", "[54]", "[0]", "[0, [126, 164, 360, 200, 3]]"}) {
        page->onChifanResult(json(reply));
        EXPECT_FALSE(page->isEaten()) << reply;
        EXPECT_EQ(user()->getUserTiliData()->getCurrent(), stamina) << reply;
    }
    page->onChifanResult(json("[0, [126, 164, 360, 200, 3], [24, 28, 1800, 900, 1]]"));
    EXPECT_TRUE(page->isEaten());
    EXPECT_FALSE(page->getEatButton()->getEnable());
    EXPECT_EQ(user()->getUserTiliData()->getCurrent(), 126);
    EXPECT_TRUE(floated(text("tqd_334")));
}

TEST_F(HuodongUITest, AGiftCodeIsAskedOnlyWhenTypedAndClearedBeforeItsRewardsOpen) {
    HuodongLinks::Hooks hooks;
    // Takes the place of the reward popup and notes what the code box holds at the moment the
    // popup would open. Reading the box after the reply could not tell whether it was cleared
    // before or after that.
    hooks.showRewardList = [](engine::Array*, const std::string&) {
        ++Recorded::rewardLists;
        // Looks the page up by name because the hook is installed before the page exists. If none
        // is found it records "?", which differs from the expected empty text, so the test fails
        // and does not pass by accident.
        auto* page = dynamic_cast<GiftCardUseUI*>(MainUI::current()->getChildByName("giftpage"));
        Recorded::boxAtPopup = page ? page->getInput()->getText() : "?";
    };
    HuodongLinks::install(hooks);
    GiftCardUseUI* page = add(GiftCardUseUI::create());
    page->setName("giftpage");
    page->onRedeem(nullptr, engine::ControlEvent::kTouchUpInside);
    EXPECT_TRUE(floated(text("tqd_345")));
    EXPECT_TRUE(sent("HD.USE_LIPINKA").empty());
    page->getInput()->setText("JIANGHU2026");
    // No code, a refusal, and a success without rewards: in all three the typed text stays in the
    // box and the reward list is not opened.
    for (const char* reply : {"[]", "[55]", "[0]"}) {
        page->onUseLipinMa(json(reply));
        EXPECT_EQ(page->getInput()->getText(), "JIANGHU2026") << reply;
    }
    EXPECT_EQ(Recorded::rewardLists, 0);
    page->onUseLipinMa(json("[0, [[2, 88, 1000, 0]]]"));
    EXPECT_EQ(Recorded::rewardLists, 1);
    EXPECT_EQ(Recorded::boxAtPopup, "");
    // The hooks are static, so an empty set is installed to keep this test's hook from answering
    // in later ones.
    HuodongLinks::install({});
}

// --- sign-in ----------------------------------------------------------------------------------------------

TEST_F(HuodongUITest, SignInRowsShowTheirStateByFlagAndDay) {
    struct Case {
        const char* record;  // [days signed in, flags]
        int day;
        const char* frame;  // the button's frame, or "stamp"
        bool enabled;
    };
    // Day n is looked up as the n-th flag. With [3, [1, 0, 2]], day 1 has flag 1 and gets the
    // stamp; days 2 and 3 lie within the 3 signed days and can be claimed; day 4 is still ahead.
    // With [5, [1]] day 4 has no flag of its own but is within 5 days, so it is claimable.
    const Case cases[] = {
        {"[3, [1, 0, 2]]", 1, "stamp", false},
        {"[3, [1, 0, 2]]", 2, "btn_getreward_0.png", true},
        {"[3, [1, 0, 2]]", 3, "btn_getreward_0.png", true},  // a flag of 2 shows the button
        {"[3, [1, 0, 2]]", 4, "btn_unreached_0.png", false},
        {"[5, [1]]", 4, "btn_getreward_0.png", true},  // beyond the flags: not claimed
        {"[2, [1]]", 4, "btn_unreached_0.png", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.record) + " day " + std::to_string(c.day));
        // The record has to be in place before the item is created, because the item chooses
        // between stamp and button while it is being built.
        user()->getUserRewardData()->loadSigninInfoPack(json(c.record));
        SigninRewardItem* item = add(SigninRewardItem::create(SysDataConfig::getSigninRewardInfo(c.day)));
        if (std::string(c.frame) == "stamp") {
            ASSERT_NE(item->getStamp(), nullptr);
            EXPECT_EQ(item->getStamp()->getxas3(), 470);
            EXPECT_EQ(item->getButton(), nullptr);
        } else {
            ASSERT_NE(item->getButton(), nullptr);
            EXPECT_EQ(item->getButton()->getName(), "signin_" + std::to_string(c.day));
            EXPECT_EQ(item->getButton()->getEnable(), c.enabled);
            EXPECT_EQ(item->getStamp(), nullptr);
        }
        item->removeFromParentAndCleanup(true);
    }
}

TEST_F(HuodongUITest, ASignInClaimIsRefusedBeyondTheDaysAndStampedWhenGranted) {
    // Four days are signed in and the fourth is unclaimed, so day 5 is one too far and day 4 is
    // the one that can be granted. The early claim must be turned down without a request.
    user()->getUserRewardData()->loadSigninInfoPack(json("[4, [1, 1, 1, 0, 0, 0, 0]]"));
    SigninRewardItem* early = add(SigninRewardItem::create(SysDataConfig::getSigninRewardInfo(5)));
    early->onClaim(nullptr, engine::ControlEvent::kTouchUpInside);
    EXPECT_TRUE(floatedCode(37));
    EXPECT_TRUE(sent("GAH.GET_SIGNIN_REWARD").empty());
    SigninRewardItem* day4 = add(SigninRewardItem::create(SysDataConfig::getSigninRewardInfo(4)));
    day4->onGetSignReward(json("[38]"));
    EXPECT_NE(day4->getButton(), nullptr) << "a refused claim stays claimable";
    // A granted claim brings the new sign-in record, whose fourth flag is now 1, and the reward,
    // whose second number is the amount in the floated "x2".
    day4->onGetSignReward(json("[0, [4, [1, 1, 1, 1, 0, 0, 0]], [12, 2, 3, 0]]"));
    EXPECT_EQ(day4->getButton(), nullptr);
    ASSERT_NE(day4->getStamp(), nullptr);
    // A stamp placed by a claim stands at 450, while one built from the record stands at 470, so
    // the two positions tell which path drew it.
    EXPECT_EQ(day4->getStamp()->getxas3(), 450);
    EXPECT_EQ(day4->getStamp()->getyas3(), 40);
    EXPECT_EQ(SigninRewardItem::claimFlag(4), 1);
    EXPECT_TRUE(floated(SysDataConfig::getSigninRewardInfo(4)->getRewardName() + "x2"));
}

TEST_F(HuodongUITest, ACardDrawOfTheSignInShowsTheCardOrNamesTheReward) {
    // Copies what it needs out of the event while handling it, since it releases the event before
    // returning. The fifth element is kept as a plain pointer and is only compared, never used.
    struct Watcher : engine::Object {
        void onPrepare(engine::Object* event) {
            auto* e = dynamic_cast<WQEvent*>(event);
            if (e && e->getData()) {
                size = e->getData()->count();
                back = e->getData()->objectAt(4);
            }
            if (event) event->release();
        }
        std::size_t size = 0;
        engine::Object* back = nullptr;
    };
    Watcher watcher;
    engine::NotificationCenter::getInstance()->addObserver(&watcher, engine::callfuncO(&Watcher::onPrepare),
                                                           CardDetaiEvent::PREPARE_SHOW_CARDDETAILUI);
    // Eight days are signed in but there are just seven flags, so day 8 counts as unclaimed.
    user()->getUserRewardData()->loadSigninInfoPack(json("[8, [1, 1, 1, 1, 1, 1, 1]]"));
    SysSigninRewardInfo* day8 = SysDataConfig::getSigninRewardInfo(8);
    ASSERT_NE(day8, nullptr);
    ASSERT_EQ(day8->getRewardType(), 30);
    // The items are put inside a hub because the card detail is told which page to return to, and
    // the last check expects that page to be this hub.
    HuodongUI* hub = add(HuodongUI::create(0));
    SigninRewardItem* empty = SigninRewardItem::create(day8);
    hub->addChild(empty);
    empty->onGetSignReward(json("[0, [8, [1, 1, 1, 1, 1, 1, 1, 1]], [30, 1, 0, []]]"));
    EXPECT_TRUE(floated(day8->getRewardName() + "x1")) << "no card in the draw";
    EXPECT_EQ(watcher.size, 0u);
    // A card whose row has subtype 1 opens its detail, returning to the hub.
    int subtypeOne = 0;
    // Takes the first card of subtype 1 from the loaded table, so the test does not depend on a
    // fixed card id. Later matches are skipped because subtypeOne is no longer 0.
    if (SysDataConfig::Table* cards = SysDataConfig::getAllSysHeroInfo())
        for (const auto& entry : *cards)
            if (auto* card = engine::as<SysCardInfo>(entry.value); card && card->getSubtype() == 1 && !subtypeOne)
                subtypeOne = card->getId();
    ASSERT_NE(subtypeOne, 0);
    SigninRewardItem* drawn = SigninRewardItem::create(day8);
    hub->addChild(drawn);
    // The drawn card's record has the card id as its eighth element, which is where the one found
    // above goes. The same reply with an empty list gave only a floated text.
    drawn->onGetSignReward(json("[0, [8, [1, 1, 1, 1, 1, 1, 1, 1]], [30, 1, 0, [[0, 2301, 1, 0, 0, 0, 5, " +
                                std::to_string(subtypeOne) + ", 120, 150, 90, 110, 1, 3]]]]"));
    EXPECT_EQ(watcher.size, 5u);
    EXPECT_EQ(watcher.back, hub);
    engine::NotificationCenter::getInstance()->removeAllObservers(&watcher);
}

}  // namespace

namespace {

// Covers an answer that arrives after the page that asked for it has gone. It must neither reach
// the old page nor disturb the new one.
TEST_F(HuodongUITest, AReplyToAReplacedPageIsDropped) {
    HuodongUI* hub = openHub(0);
    hub->setHuodongInfo(makeRow(961, 3));  // the meal page asks for its state
    // A weak reference lets the test see the page go without keeping it alive; a strong one would
    // hide the very situation being tested.
    const engine::WeakRef<engine::Node> meal(hub->getPage());
    ASSERT_NE(meal.get(), nullptr);
    // Taken before the page is replaced, so the wait below is for the answer to the old page's
    // question.
    const std::size_t asked = sent("HD.GET_CHIFANSTATE").size();
    hub->setHuodongInfo(makeRow(962, 5));  // replaced before the answer
    frames(1);
    EXPECT_EQ(meal.get(), nullptr);
    ASSERT_TRUE(answered("HD.GET_CHIFANSTATE", asked));
    frames(2);
    EXPECT_NE(dynamic_cast<FengxiangUI*>(hub->getPage()), nullptr);
}

}  // namespace
