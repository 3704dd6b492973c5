// The player's own hero page against the stand-in game server: statistics, the motto, both
// ways of changing the portrait.
#include "cards/ZhujiaoUI.h"

#include <gtest/gtest.h>

#include "cards/ZhujiaoGongjiUI.h"
#include "cards/ZhujiaoInfoUI.h"
#include "cards/ZhujiaoTouxiangUI.h"
#include "core/CStringUtil.h"
#include "core/HostExports.h"
#include "data/UserBaseData.h"
#include "data/UserData.h"
#include "shell/MainUI.h"
#include "shell/PushFixture.h"
#include "support/RecordingHostBridge.h"
#include "ui/ImageSlot.h"
#include "ui/SingleInfoBar.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {

class ZhujiaoUITest : public push_testing::PushTest {
protected:
    void SetUp() override {
        PushTest::SetUp();
        {
            // Keeps the log lines of the card loading out of the test's output, and only for this
            // block.
            testing_support::LogCapture quiet;
            SysDataConfig::loadSysCardInfos();
        }
        enterSampleGame();
        // From here on, calls to the host are recorded by the fixture's member and reach no real
        // platform.
        HostBridge::setInstance(&host);
    }
    void TearDown() override {
        // The recorder dies with the fixture, so the static instance is cleared first. Doing it
        // before the base TearDown also keeps the closing game from calling it.
        HostBridge::setInstance(nullptr);
        PushTest::TearDown();
    }
    /// The page from the info bar's portrait, once its partner and statistics are there.
    ZhujiaoUI* openPage() {
        WQEvent::dispatchEvent(WQEvent::create(MainUI::CLICK_USERHEAD, engine::Array::create()));
        auto* page = dynamic_cast<ZhujiaoUI*>(MainUI::current()->getPanel(MainUI::ZHUJIAO));
        EXPECT_NE(page, nullptr);
        EXPECT_TRUE(runUntil([&] { return settled("PO.GET_ZJ_SHOWINFO", 1); }));
        return page;
    }
    /// `n` requests of `command` answered and no call waiting.
    bool settled(const std::string& command, int n) const {
        return gameRequests(command) == n && !Global::render->isRpcMask();
    }
    static std::string rowValue(ZhujiaoGongjiUI* block, int row) {
        return block->getRow(row)->getValueLabel()->getString();
    }
    static UserBaseData* profile() { return GlobalData::user->getUserBaseData(); }
    static std::string text(const char* id) { return TextManager::getInstance()->getTextByTid(id); }

    testing_support::RecordingHostBridge host;
};

// The percentages are worked out from the sample row. Attack is 31 of 48, or 64.58, shown as 64
// with the fraction dropped, and defence is 27 of 36, exactly 75.
TEST_F(ZhujiaoUITest, ThePortraitOpensThePageWithThePartnerAndTheStatistics) {
    ZhujiaoUI* page = openPage();
    ASSERT_NE(page, nullptr);
    ZhujiaoInfoUI* info = page->getInfo();
    EXPECT_EQ(info->getNameLabel()->getString(), "Lin Feng");
    EXPECT_EQ(info->getLevelLabel()->getString(), "22");
    EXPECT_EQ(info->getExpLabel()->getString(), "4330/4400");
    EXPECT_EQ(info->getPartnerLabel()->getString(), text("tqd_223")) << "the sample player has no partner";
    EXPECT_EQ(info->getPartnerLevelLabel()->getString(), "0");
    // The sample's statistics [0, 48, 31, 12, 5, 36, 27, 4, 5400].
    EXPECT_EQ(rowValue(page->getAttack(), 3), "48");
    EXPECT_EQ(rowValue(page->getAttack(), 2), "64%");
    EXPECT_EQ(rowValue(page->getAttack(), 6), "5");
    EXPECT_EQ(rowValue(page->getDefence(), 2), "75%");
    EXPECT_EQ(rowValue(page->getDefence(), 6), CStringUtil::makeTimeLeftString(5400));
    frames(31);  // a second: the defence countdown and the recovery boxes go on
    // One second less than the 5400 the server sent, so the page counts down by itself without
    // asking again.
    EXPECT_EQ(rowValue(page->getDefence(), 6), CStringUtil::makeTimeLeftString(5399));
    EXPECT_FALSE(page->getTili()->getValueLabel()->getString().empty());
}

TEST_F(ZhujiaoUITest, TheMottoIsSentOnlyWhenChangedAndAppliedOnlyFromAProfile) {
    ZhujiaoInfoUI* info = openPage()->getInfo();
    engine::EditBox* box = info->getSignBox();
    const std::string before = profile()->getSignature();
    EXPECT_EQ(box->getText(), before);
    // Leaving the box with the text it was opened with must not cost a request; the frames that
    // follow give a wrong one time to appear.
    info->editBoxReturn(box);  // untouched
    frames(5);
    EXPECT_EQ(gameRequests("PO.CHANGE_FEELINGSIGN"), 0);

    box->setText("Tea first.");
    info->editBoxReturn(box);
    // The profile changes only once the reply is there, so the wait comes before it is read.
    ASSERT_TRUE(runUntil([&] { return settled("PO.CHANGE_FEELINGSIGN", 1); }));
    EXPECT_EQ(profile()->getSignature(), "Tea first.");
    EXPECT_TRUE(floated(text("tqd_852")));

    // A refusal ([]) changes nothing and says nothing of saving.
    frames(90);
    ASSERT_FALSE(floated(text("tqd_852")));
    box->setText("Another.");
    // The refusal goes straight to the handler without a request, so the count stays at 1 and the
    // next real change makes it 2.
    info->onSignChanged(engine::Array::create());
    EXPECT_EQ(profile()->getSignature(), "Tea first.");
    EXPECT_EQ(box->getText(), "Tea first.") << "the box shows the kept sign again";
    EXPECT_FALSE(floated(text("tqd_852")));

    // An empty sign shows the placeholder, which is never sent as the sign.
    box->setText("");
    info->editBoxReturn(box);
    ASSERT_TRUE(runUntil([&] { return settled("PO.CHANGE_FEELINGSIGN", 2); }));
    EXPECT_EQ(profile()->getSignature(), "");
    // The stored sign is now empty and so is the box, so this return counts as unchanged. Had the
    // placeholder been taken for text, a third request would follow.
    info->editBoxReturn(box);
    frames(5);
    EXPECT_EQ(gameRequests("PO.CHANGE_FEELINGSIGN"), 2);
    EXPECT_EQ(box->getPlaceHolder(), text("DefaultSign"));
}

// Covers three ways out: closing the menu, closing the selector without a pick, and a pick. Only
// the last may send a request.
TEST_F(ZhujiaoUITest, AHeroPortraitIsSentOnlyWhenOneIsPicked) {
    ZhujiaoUI* page = openPage();
    page->showTouxiangMenu(nullptr);
    ASSERT_NE(page->getMenu(), nullptr);
    page->getMenu()->returnHandler();  // closed: nothing
    EXPECT_EQ(page->getMenu(), nullptr);
    EXPECT_EQ(page->getSelector(), nullptr);

    page->showTouxiangMenu(nullptr);
    // The system button swaps the menu for the selector, so the menu must be null once the
    // selector exists.
    engine::SceneDriver::tapNode(page->getMenu()->getSystemButton());
    ASSERT_NE(page->getSelector(), nullptr);
    EXPECT_EQ(page->getMenu(), nullptr);
    // Closing without a pick reports -1, which the page must not pass on to the server as a
    // portrait.
    page->getSelector()->returnHandler();
    frames(5);
    EXPECT_EQ(page->getSelector(), nullptr);
    EXPECT_EQ(gameRequests("PO.CHANGE_PORTRAITE"), 0);

    page->showSysTouxiangSelector();
    // Plays the selector's close event with a chosen id, so the page's reaction is tested without
    // depending on which cards the grid shows.
    WQEvent::dispatchEvent(
        WQEvent::create(ZhujiaoTouxiangSelector::CLOSE, engine::Array::createWith({engine::Integer::create(10012)})));
    ASSERT_TRUE(runUntil([&] { return settled("PO.CHANGE_PORTRAITE", 1); }));
    EXPECT_EQ(profile()->getPortraitId(), 10012);
    EXPECT_EQ(page->getInfo()->getPortrait()->getSlot()->getIconName(), "hero_h_10012.png");
    EXPECT_TRUE(floated(text("tqd_861")));
}

TEST_F(ZhujiaoUITest, UploadsComeBackThroughTheHostAndOnlyWebLinksAreShown) {
    ZhujiaoUI* page = openPage();
    page->touxiangModeSel(engine::Integer::create(2));
    // The whole record is compared, so the page must have made this one host call and no other.
    EXPECT_EQ(host.calls(), std::vector<std::string>{"openGalley()"});

    // An empty link gives the player a message and must stop before the server is asked.
    HostExports::headUploadDone("");
    frames(2);
    EXPECT_TRUE(floated(text("tqd_248")));
    EXPECT_EQ(gameRequests("PO.CHANGE_CUSTOM_PORTRAITE"), 0);

    HostExports::headUploadDone("http://127.0.0.1:1/portrait/me.png");
    ASSERT_TRUE(runUntil([&] { return settled("PO.CHANGE_CUSTOM_PORTRAITE", 1); }));
    EXPECT_EQ(profile()->getCustomPortrait(), "http://127.0.0.1:1/portrait/me.png");
    ImageSlot* slot = page->getInfo()->getPortrait()->getSlot();
    ASSERT_NE(slot->getPicture(), nullptr);
    // Only the start of the download is checked. The link points at the local machine, so the test
    // needs no outside network.
    EXPECT_TRUE(slot->getPicture()->isWaitingForDownload()) << "the uploaded picture is fetched";
    EXPECT_TRUE(floated(text("tqd_861")));

    // A profile's link that is no web address shows the hero picture and fetches nothing.
    profile()->setCustomPortrait("icons/x.png");
    page->getInfo()->refreshPortrait();
    // Fetched again because refreshing may have replaced the slot read earlier.
    slot = page->getInfo()->getPortrait()->getSlot();
    ASSERT_NE(slot->getPicture(), nullptr);
    EXPECT_FALSE(slot->getPicture()->isWaitingForDownload());
    EXPECT_EQ(slot->getIconName(), "hero_h_" + std::to_string(profile()->getPortraitId()) + ".png");

    // Without the page nothing happens.
    MainUI::current()->cleanAllUI();
    HostExports::headUploadDone("http://127.0.0.1:1/portrait/again.png");
    frames(5);
    EXPECT_EQ(gameRequests("PO.CHANGE_CUSTOM_PORTRAITE"), 1);
}

}  // namespace
