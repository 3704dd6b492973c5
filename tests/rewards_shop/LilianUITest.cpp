/*
 * Opens the trials screen in a running game and checks which page it builds for the event it
 * shows. A selection reaches the screen by setHuodongId, by showLilianScene or through its own
 * strip, and the tests then read getShownId() and getPage(). Both tests begin with open(), which
 * has to succeed before the screen may be touched.
 */
#include <string>
#include <typeinfo>

#include "ShopFixture.h"
#include "core/CJSONUtil.h"
#include "core/Global.h"
#include "data/SysHuodongInfo.h"
#include "engine/base/Array.h"
#include "pve/LianwuchangUI.h"
#include "rewards_shop/EatUI.h"
#include "rewards_shop/HuodongListUI.h"
#include "rewards_shop/LilianUI.h"
#include "rewards_shop/ShouHuUI.h"
#include "shell/MainScene.h"
#include "shell/MainUI.h"

namespace {

using shop_testing::ShopTest;

// The server form of a row is positional: the id comes first and the type sixth. makeRow(450, 23)
// loads [450, 0, "huodong_icon_soon", "", "", 23, [], 0, 0, 0, 0, 0, 0].
SysHuodongInfo* makeRow(int id, int type) {
    SysHuodongInfo* row = SysHuodongInfo::create();
    row->loadFromServerData(CJSONUtil::ArrayFromJSONString("[" + std::to_string(id) +
                                                           ", 0, \"huodong_icon_soon\", \"\", \"\", " +
                                                           std::to_string(type) + ", [], 0, 0, 0, 0, 0, 0]"));
    return row;
}

/// The sample player in the game with the trials screen open from the home town.
class LilianUITest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        enterSampleGame();
    }
    static LilianUI* trials() { return dynamic_cast<LilianUI*>(MainScene::current()->getSlot(MainScene::LILIAN)); }
    LilianUI* open(int id) {
        MainScene::current()->showLilianScene(id);
        // The slot is looked up afresh on each check, as it may be empty at first; a screen
        // without a parent or still masked is not ready. Running out of time gives null, which the
        // tests assert against.
        if (!runUntil([] { return trials() && trials()->getParent() && !masked(); })) return nullptr;
        return trials();
    }
};

TEST_F(LilianUITest, EachTypeGetsItsPageAndAnIdOutsideTheListChangesNothing) {
    LilianUI* screen = open(3);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->getRows()->count(), 3u);
    EXPECT_EQ(screen->getShownId(), 401) << "an id outside the list opens on the first event";
    struct Case {
        int id;
        const std::type_info* page;
    };
    // 401 comes back at the end, so returning to an event already shown is covered too.
    const Case cases[] = {
        {401, &typeid(EatUI)}, {402, &typeid(ShouHuUI)}, {403, &typeid(LianwuchangUI)}, {401, &typeid(EatUI)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        screen->setHuodongId(c.id);
        frames(1);
        EXPECT_EQ(screen->getShownId(), c.id);
        ASSERT_NE(screen->getPageList(), nullptr);
        engine::Node* page = screen->getPage();
        if (c.page) {
            ASSERT_NE(page, nullptr);
            // typeid looks at the object behind the pointer and wants the exact class, so a
            // subclass of the page would fail. It throws on null, hence the assertion before it.
            EXPECT_EQ(typeid(*page), *c.page);
        } else {
            EXPECT_EQ(page, nullptr);
        }
    }
    screen->setHuodongId(999);
    frames(1);
    EXPECT_EQ(screen->getShownId(), 401);
    EXPECT_NE(dynamic_cast<EatUI*>(screen->getPage()), nullptr);
    // The training ground again is a new page with a new list request.
    screen->setHuodongId(403);
    LianwuchangUI* first = dynamic_cast<LianwuchangUI*>(screen->getPage());
    screen->setHuodongId(403);
    EXPECT_NE(dynamic_cast<LianwuchangUI*>(screen->getPage()), first);
    // Reopened from the town, the screen switches to the event named.
    MainScene::current()->showLilianScene(402);
    frames(1);
    EXPECT_EQ(trials(), screen);
    EXPECT_EQ(screen->getShownId(), 402);
}

TEST_F(LilianUITest, OtherTypesShowAnEmptyListAndOnlyItsOwnStripIsHeard) {
    LilianUI* screen = open(401);
    ASSERT_NE(screen, nullptr);
    // A row of a type without a page, selected through the screen's own strip.
    screen->getStrip()->setHuodongInfo(makeRow(450, 23));
    frames(1);
    EXPECT_EQ(screen->getShownId(), 450);
    EXPECT_EQ(screen->getPage(), nullptr);
    EXPECT_NE(screen->getPageList(), nullptr);
    // Another strip's selection (the event hub's) leaves the screen as it is.
    engine::Array* rows = engine::Array::createWith({makeRow(403, 18)});
    // 403 is on the trials screen's own list, so a screen that listened to every strip would leave
    // 450 here.
    HuodongListUI* other = HuodongListUI::create(rows, 403);
    MainUI::current()->addChild(other);
    other->wqviewinit();
    frames(1);
    EXPECT_EQ(screen->getShownId(), 450);
    other->removeFromParentAndCleanup(true);
}

}  // namespace
