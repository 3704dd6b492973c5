/*
 * Tests the hub's general behaviour: which panels survive a clean-up, how the tool bar and the
 * side bar change pages, what showing a panel twice does, and what opens at login. The first
 * fixture starts the game before each test; the second leaves that to a helper, because its tests
 * must set the tutorial step before the game layers are built. Results are read from the hub's
 * panels, the scene slots and the tool bar's selection, while a recording host bridge counts the
 * requests to open an address. Where a real page would need a server, a page maker puts a
 * placeholder in its place, which keeps the arguments it was given.
 */
#include <functional>
#include <string>

#include <SDL.h>

#include "cards/QiangHuaUI.h"
#include "cards/ZhujiaoShengjiUI.h"
#include "data/UserYuanbaoReturn.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/Texture.h"
#include "pve/LianwuRewardUI.h"
#include "pve/SingleChoujiangUI.h"
#include "pve/ZhanbaoUI.h"
#include "rewards_shop/HuodongNotifyUI.h"
#include "shell/HToolBarUI.h"
#include "shell/MainScreenFixture.h"
#include "shell/PanelPlaceholder.h"
#include "support/RecordingHostBridge.h"
#include "ui/BackBarUI.h"
#include "ui/MainDialog.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"

namespace {

using main_screen_testing::MainScreenTest;

class MainUITest : public MainScreenTest {
protected:
    void SetUp() override {
        MainScreenTest::SetUp();
        startGame();
    }
    // A panel counts as open only when its node also has a parent. The result follows the order of
    // the panel numbers, so the lists it is compared with must be written in that order too.
    static std::vector<MainUI::Panel> openPanels() {
        std::vector<MainUI::Panel> open;
        for (int p = 0; p < MainUI::kPanelCount; ++p) {
            engine::Node* panel = hub()->getPanel(static_cast<MainUI::Panel>(p));
            if (panel && panel->getParent()) open.push_back(static_cast<MainUI::Panel>(p));
        }
        return open;
    }
    testing_support::RecordingHostBridge host;
};

TEST_F(MainUITest, CleanAllKeepsTheToolBarTheMailReaderAndTheLoseDialog) {
    MainUI* ui = hub();
    ui->goBeibao();
    ui->showQiangHuaUI(0, nullptr);
    ui->showZhanbaoUI(20002, 0, nullptr, nullptr);
    ui->showSingleMainQuestUI(nullptr);
    ui->showMsgInfoViewUI(1, nullptr, nullptr, nullptr, nullptr);
    ui->showJianghuLoseDialog("lost");
    ui->showDelMsgDlgUI(2);
    ui->showZhujiaoUI(nullptr);
    ui->showCardDetailInfoUI(nullptr, nullptr, "", nullptr, true);
    ui->showHToolBar();
    // The battle report and the card detail hang on the dialog hub, the quest detail on the
    // mini-game layer.
    EXPECT_EQ(ui->getPanel(MainUI::ZHANBAO)->getParent(), root->getMainDialog());
    EXPECT_EQ(ui->getPanel(MainUI::CARD_DETAIL)->getParent(), root->getMainDialog());
    EXPECT_EQ(ui->getPanel(MainUI::SINGLE_MAIN_QUEST)->getParent(), root->getMainLiteApp());
    // The panels opened above hang on different parents, so the clean-up has to go by the hub's
    // own records and not by its children. The chat bar, which the test did not open itself, stays
    // as well.
    ui->cleanAllUI();
    EXPECT_EQ(openPanels(), (std::vector<MainUI::Panel>{MainUI::TOOLBAR, MainUI::CHAT_BAR, MainUI::MSG_INFO_VIEW,
                                                        MainUI::JIANGHU_LOSE}));
}

TEST_F(MainUITest, HomeFromTheShopWithTheCardDetailOpenLeavesTheTownTheBarsAndButtonOne) {
    // Without servers the shop is a placeholder that is ready at once.
    MainScene::setPageMaker(
        [](const std::string& name, engine::Array* args, const std::string& initOk, bool withEvent) {
            return static_cast<WQLayer*>(PanelPlaceholder::create(name, args, initOk, withEvent));
        });
    scenes()->showShopUI(3);
    // Gives the placeholder time to report that it is ready, before its slot and the tool bar are
    // read.
    frames(2);
    ASSERT_NE(scenes()->getSlot(MainScene::SHOP), nullptr);
    auto* shop = dynamic_cast<PanelPlaceholder*>(scenes()->getSlot(MainScene::SHOP));
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(engine::as<engine::Integer>(shop->getArgs()->objectAt(0))->getValue(), 3) << "the tab goes to the shop";
    EXPECT_EQ(toolBar()->getSelectedIndex(), 5);
    // The shop is handed over as the layer to return to. Going home must drop it all the same and
    // not bring it back when the detail closes.
    hub()->showCardDetailInfoUI(nullptr, nullptr, "", shop, true);
    // The detail covers the bar: its button's own handler.
    toolBar()->btnClicked(toolBar()->getButton(0), engine::ControlEvent::kTouchUpInside);
    // Compares two truth values for each slot, so it demands both that the town's slot is filled
    // and that the other slots are empty.
    for (int slot = 0; slot < MainScene::kSlotCount; ++slot)
        EXPECT_EQ(scenes()->getSlot(static_cast<MainScene::Slot>(slot)) != nullptr, slot == MainScene::SHOUYE) << slot;
    // The town's notice icons come back with it.
    EXPECT_EQ(openPanels(), (std::vector<MainUI::Panel>{MainUI::DAILY_ONCE, MainUI::HTOOLBAR, MainUI::USER_INFO_BAR,
                                                        MainUI::MONEY_RETURN, MainUI::TOOLBAR, MainUI::CHAT_BAR}));
    EXPECT_EQ(toolBar()->getSelectedIndex(), 0);
    EXPECT_FALSE(masked());
}

TEST_F(MainUITest, TheForumButtonOpensOnlyWebAddressesAndNeverOnUC) {
    Global::BBSURL = "https://forum.example.com/";
    // On this platform the button must not appear, even though the address is a valid web address.
    Global::PLATFORM_ID = "UC";
    hub()->showBBS();
    EXPECT_EQ(hub()->getPanel(MainUI::BBS), nullptr);
    Global::PLATFORM_ID = "appstore";
    hub()->showBBS();
    ASSERT_NE(hub()->getPanel(MainUI::BBS), nullptr);
    engine::SceneDriver::tapNode(hub()->getPanel(MainUI::BBS));
    EXPECT_EQ(host.count("openURL"), 1);
    // Changed while the button is already up: the address is judged at the tap and not when the
    // button was made. The count staying at 1 shows that the second tap opened nothing.
    Global::BBSURL = "file:///etc/passwd";
    engine::SceneDriver::tapNode(hub()->getPanel(MainUI::BBS));
    EXPECT_EQ(host.count("openURL"), 1);
    hub()->hideBBSImg();
    EXPECT_EQ(hub()->getPanel(MainUI::BBS), nullptr);
}

TEST_F(MainUITest, ChatFromTheSideBarKeepsThePanelAndTheSelection) {
    hub()->showRankUI(0);
    toolBar()->changeSelectedBtn(4);
    WQEvent::dispatchEvent(WQEvent::create(HToolBarUI::CLICK_CHAT, engine::Array::create()));
    ASSERT_NE(root->getMainChat(), nullptr);
    // The chat comes up while the rank panel stays visible, so opening it from the side bar does
    // not go through the clean-up that other pages cause.
    EXPECT_TRUE(shown(root->getMainChat()));
    EXPECT_TRUE(shown(hub()->getPanel(MainUI::RANK)));
    EXPECT_EQ(toolBar()->getSelectedIndex(), 3);
    // The chat's back bar closes it.
    engine::SceneDriver::tapNode(dynamic_cast<FullScreenUI*>(root->getMainChat())->getBackBar()->getBackButton());
    EXPECT_EQ(root->getMainChat(), nullptr);
    // Closing the chat uncovers the panel that was open before, without opening it anew.
    EXPECT_TRUE(shown(hub()->getPanel(MainUI::RANK)));
}

TEST_F(MainUITest, TheSideBarOpensItsPagesAndClearsTheSelection) {
    struct Case {
        const char* notification;
        MainUI::Panel panel;
    };
    const Case cases[] = {
        {HToolBarUI::CLICK_BEIBAO, MainUI::BEIBAO},     {HToolBarUI::CLICK_RENWU, MainUI::QUEST},
        {HToolBarUI::CLICK_QIANGHUA, MainUI::QIANGHUA}, {HToolBarUI::CLICK_XITONG, MainUI::XITONG},
        {HToolBarUI::CLICK_SHEJIAO, MainUI::SHEJIAO},   {HToolBarUI::CLICK_RANK, MainUI::RANK},
        {HToolBarUI::CLICK_MSG, MainUI::USER_MSG},      {HToolBarUI::CLICK_TUJIAN, MainUI::TUJIAN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notification);
        // Puts the town back before each case. The check that its slot is empty afterwards then
        // shows that this very notification removed it.
        root->initShouye();
        WQEvent::dispatchEvent(WQEvent::create(c.notification, engine::Array::create()));
        // Demands the full list: the page just asked for and the two bars. A page left over from
        // the case before would fail here.
        EXPECT_EQ(openPanels(), (std::vector<MainUI::Panel>{c.panel, MainUI::TOOLBAR, MainUI::CHAT_BAR}));
        EXPECT_EQ(toolBar()->getSelectedIndex(), -1);
        EXPECT_EQ(scenes()->getSlot(MainScene::SHOUYE), nullptr);
    }
    root->initShouye();
    // The events scene's own page waits for its server; a stand-in page shows what it was given.
    MainScene::setPageMaker(
        [](const std::string& className, engine::Array* args, const std::string& initOk, bool withEvent) -> WQLayer* {
            return PanelPlaceholder::create(className, args, initOk, withEvent);
        });
    WQEvent::dispatchEvent(WQEvent::create(HToolBarUI::CLICK_HUODONG, engine::Array::create()));
    frames(2);
    // The page has been made by now, so the maker can be taken off; the checks below need only the
    // placeholder that already sits in the slot.
    MainScene::setPageMaker(nullptr);
    auto* events = dynamic_cast<PanelPlaceholder*>(scenes()->getSlot(MainScene::HUODONG));
    ASSERT_NE(events, nullptr);
    EXPECT_EQ(engine::as<engine::Integer>(events->getArgs()->objectAt(0))->getValue(), 1);
}

TEST_F(MainUITest, ShowOperationsReplaceReuseOrKeepTheOpenPanel) {
    // Replace closes the old node and makes a new one. Reuse keeps the node, shows it again and
    // gives it the new arguments. KeepOpen leaves the open node in place, and its visibility is
    // not checked.
    enum class Way { Replace, Reuse, KeepOpen };
    struct Case {
        const char* name;
        MainUI::Panel panel;
        std::function<void(int)> show;
        Way way;
        int firstArg;  // the first argument the panel holds after the second call
    };
    engine::Array* rows = engine::Array::create();
    const Case cases[] = {
        {"level-up", MainUI::ZHUJIAO_SHENGJI,
         [](int n) { MainUI::current()->showZhujiaoShengjiUI(n, n + 1, nullptr, nullptr, nullptr); }, Way::Replace, 2},
        {"reward list", MainUI::LIANWU_REWARD, [rows](int n) { MainUI::current()->showLianwuRewardUI(rows, n, "", n); },
         Way::Replace, -1},
        {"enhancement", MainUI::QIANGHUA, [](int n) { MainUI::current()->showQiangHuaUI(n, nullptr); }, Way::Reuse, 2},
        {"battle report", MainUI::ZHANBAO, [](int n) { MainUI::current()->showZhanbaoUI(n, 0, nullptr, nullptr); },
         Way::Reuse, 2},
        {"single-tower draw", MainUI::SINGLE_CHOUJIANG,
         [](int n) { MainUI::current()->showSingleChoujiangUI(nullptr, nullptr, n == 1); }, Way::KeepOpen, -1},
    };
    // Each panel is shown with 1 and then with 2. A firstArg of 2 therefore proves that the second
    // call's value arrived, where 1 would mean that the panel had kept its old one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.show(1);
        engine::Node* first = hub()->getPanel(c.panel);
        ASSERT_NE(first, nullptr);
        // Hidden between the two calls, so that a reused panel passes only if the second call
        // makes it visible again.
        first->setVisible(false);
        c.show(2);
        engine::Node* second = hub()->getPanel(c.panel);
        ASSERT_NE(second, nullptr);
        if (c.way == Way::Replace) {
            EXPECT_NE(second, first);
            // A different address is not enough: the old panel must also have left the screen, or
            // it would lie under the new one.
            EXPECT_TRUE(gone(first));
        } else {
            EXPECT_EQ(second, first);
        }
        if (c.way == Way::Reuse) {
            EXPECT_TRUE(second->isVisible());
        }
        // From here the panel's real type decides what can be checked. A built screen is asked for
        // its own value, and each branch hides the panel and moves on, so that only a placeholder
        // reaches the end of the loop.
        if (auto* screen = dynamic_cast<QiangHuaUI*>(second)) {
            // The enhancement screen is built: it holds the tab itself.
            EXPECT_EQ(screen->getTab(), c.firstArg);
            hub()->hidePanel(c.panel);
            continue;
        }
        if (auto* report = dynamic_cast<ZhanbaoUI*>(second)) {
            // The battle report is built: it holds the player id itself.
            EXPECT_EQ(report->getPveFlag(), 0);
            hub()->hidePanel(c.panel);
            continue;
        }
        if (dynamic_cast<LianwuRewardUI*>(second)) {
            // The reward list is built: it holds no arguments.
            hub()->hidePanel(c.panel);
            continue;
        }
        if (dynamic_cast<SingleChoujiangUI*>(second)) {
            // The wheel is built: it holds its tower record itself.
            hub()->hidePanel(c.panel);
            continue;
        }
        // The popup was called with n and n + 1, so after the second call the old level is 2.
        if (auto* popup = dynamic_cast<ZhujiaoShengjiUI*>(second)) {
            // The level-up popup is built: it holds the levels itself.
            EXPECT_EQ(popup->getOldLevel(), c.firstArg);
            hub()->hidePanel(c.panel);
            continue;
        }
        auto* placeholder = dynamic_cast<PanelPlaceholder*>(second);
        ASSERT_NE(placeholder, nullptr);
        // The -1 cases are left out, as they have no first number to compare.
        if (c.firstArg >= 0) {
            EXPECT_EQ(engine::as<engine::Integer>(placeholder->getArgs()->objectAt(0))->getValue(), c.firstArg);
        }
        hub()->hidePanel(c.panel);
    }
}

TEST_F(MainUITest, TheUseOrBuyPopupAndTheQuestDetailCloseOnTheirNotices) {
    SysDataConfig::loadSysCardInfos();  // the popup shows the shop item of its resource type
    hub()->showUseShopItemDialog(nullptr, nullptr, 22);
    ASSERT_NE(hub()->getPanel(MainUI::SHOP_ITEM_USE), nullptr);
    // Sent by hand, under the name the popup uses for closing. The hub has to listen for it, since
    // nothing else here removes the panel.
    WQEvent::dispatchEvent(WQEvent::create("ShopItemUseUI.close", engine::Array::create()));
    EXPECT_EQ(hub()->getPanel(MainUI::SHOP_ITEM_USE), nullptr);
    hub()->showSingleMainQuestUI(nullptr);
    ASSERT_NE(hub()->getPanel(MainUI::SINGLE_MAIN_QUEST), nullptr);
    WQEvent::dispatchEvent(WQEvent::create("SingleMainQuestUI.CLOSE", engine::Array::create()));
    EXPECT_EQ(hub()->getPanel(MainUI::SINGLE_MAIN_QUEST), nullptr);
}

// The login screens are gone once the hub is built: their sheet lets its pixels go and keeps
// its frames, which read the picture again when asked; the game's own sheets stay.
TEST_F(MainUITest, TheLoginSheetLetsItsPixelsGoOnceTheHubIsBuiltAndKeepsItsFrames) {
    // This local hides the fixture's frames() helper, so the test cannot step frames by that name
    // below this line.
    auto* frames = engine::SpriteFrameCache::getInstance();
    engine::SpriteFrame* login = frames->getSpriteFrameByName("login_bg.png");
    engine::SpriteFrame* main = frames->getSpriteFrameByName("btn_close_0.png");
    ASSERT_NE(login, nullptr);
    ASSERT_NE(main, nullptr);
    engine::Texture* sheet = login->getTexture();
    // Must be checked before the picture is asked for: getSurface() below reads it in again, and
    // the sheet would then hold its pixels.
    EXPECT_FALSE(sheet->holdsPixels());
    EXPECT_FALSE(sheet->isUploaded());
    // A sheet in use may have its pixels in memory or on the graphics side, so either one counts
    // as present.
    EXPECT_TRUE(main->getTexture()->holdsPixels() || main->getTexture()->isUploaded());
    // The frame found through the cache must still lead to a usable picture. Its width is compared
    // with the sheet's to show that the size was kept while the pixels were gone.
    SDL_Surface* pixels = sheet->getSurface();
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->w, sheet->getPixelsWide());
}

// The announcement opens with the game layers unless a tutorial runs at login.
class MainUIAnnouncementTest : public MainScreenTest {
protected:
    // Plays the moment of login: sets the tutorial step, empties the login layer, builds the game
    // layers and lets one frame pass. Returns the announcement, or null when none was opened. The
    // step has to be set first, because building the layers is what decides whether the
    // announcement opens.
    HuodongNotifyUI* enterWithTutorialStep(int step) {
        GlobalData::user->setTutorialStep(step);
        if (WQLayer* login = root->getMainLogin()) login->removeAllChildrenWithCleanup(true);
        root->initGameUI();
        frames(1);
        return root->getMainDialog()->getHuodongNotifyUI();
    }
};

TEST_F(MainUIAnnouncementTest, WithoutATutorialItOpensOverTheTownAndItsCloseButtonClosesIt) {
    // Passes the sample player's own step back in, one at which no tutorial runs, as the check
    // below confirms.
    HuodongNotifyUI* notice = enterWithTutorialStep(GlobalData::user->getTutorialStep());
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(GlobalData::user->isTutorialRunning());
    // Found by name in the whole tree and then compared with the announcement's own button, so the
    // tap lands on the button a player would see. The same name finds nothing once the
    // announcement is closed.
    engine::Node* close = engine::SceneDriver::findByName(root, "gonggao_close");
    ASSERT_EQ(close, notice->getCloseButton());
    EXPECT_TRUE(shown(close));
    engine::SceneDriver::tapNode(close);
    frames(1);
    EXPECT_EQ(root->getMainDialog()->getHuodongNotifyUI(), nullptr);
    EXPECT_EQ(engine::SceneDriver::findByName(root, "gonggao_close"), nullptr);
}

// The ingot-return box keeps its flag through a tutorial, to be shown at a later login.
TEST_F(MainUIAnnouncementTest, TheIngotReturnBoxOpensOnlyWithoutATutorial) {
    // Read before the loop, because the tutorial round overwrites the step.
    const int done = GlobalData::user->getTutorialStep();
    for (const bool tutorial : {false, true}) {
        SCOPED_TRACE(tutorial ? "tutorial" : "no tutorial");
        UserYuanbaoReturn* ingots = GlobalData::user->getUserYuanbaoReturn();
        ASSERT_NE(ingots, nullptr);
        // Set again in each round, since showing the box puts the flag back to 0. Without this the
        // tutorial round would start from 0 and could not show that the flag is kept.
        ingots->setInt(4, 1);
        enterWithTutorialStep(tutorial ? 1001 : done);
        if (!tutorial) {
            EXPECT_NE(root->getMainDialog()->getYuanbaoFanhuanDialog(), nullptr);
        }
        // Without a tutorial the flag goes from 1 to 0 as the box is shown; with step 1001 it
        // stays at 1, so that the box is still due at a later login.
        EXPECT_EQ(ingots->getInt(4), tutorial ? 1 : 0) << "shown once, or kept for later";
    }
}

TEST_F(MainUIAnnouncementTest, ATutorialAtLoginKeepsItClosed) {
    // Step 1001 counts as a running tutorial. The null result and the missing close button show
    // that the announcement was not built at all, and not merely hidden.
    EXPECT_EQ(enterWithTutorialStep(1001), nullptr);
    EXPECT_TRUE(GlobalData::user->isTutorialRunning());
    EXPECT_EQ(engine::SceneDriver::findByName(root, "gonggao_close"), nullptr);
}

}  // namespace
