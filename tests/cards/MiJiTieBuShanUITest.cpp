/*
 * Drives the truce popups and countdowns through recorded requests: a tap or handler call sends a
 * command, answer() passes a JSON reply to the handler of the newest request of that command, and
 * the test reads labels, user values and events. A state reply holds the number owned, whether a
 * truce runs, the server time and the truce's start, in that order. Time left is 3600 seconds less
 * the time since the start, so reply times stand in for waiting. A use or cancel takes effect
 * through the state reply after it, so the two are answered in that order.
 */
#include "MiJiFixture.h"
#include "cards/MiJiHeChengKaiShiUI.h"
#include "cards/MiJiHeChengUI.h"
#include "cards/MiJiTieBuShanDaoJiShiUI.h"
#include "cards/MiJiTieBuShanUI.h"
#include "ui/WQLabel.h"

namespace miji_test {
namespace {

class TruceTest : public MiJiTest {
protected:
    template <class Popup>
    Popup* add(Popup* popup) {
        scene->addChild(popup);
        return popup;
    }
    static void tapBuy(TrucePopup* popup) { engine::SceneDriver::tapNode(popup->getBuyButton()); }
    // Text and picture must both match, because the same button also serves for using.
    [[nodiscard]] bool buyShown(const TrucePopup* popup) const {
        return popup->getButtonState() == TextManager::getInstance()->getTextByTid("tqd_546") &&
               buttonShows(popup->getBuyButton(), "btn_buy_0");
    }
};

TEST_F(TruceTest, BuyingNeedsAThousandCoinsAndAChangeRecord) {
    MiJiTieBuShanUI* popup = add(MiJiTieBuShanUI::create(false));
    ASSERT_TRUE(answer("CO.GET_TIEBUSHAN", "[0, 0, 100000, 0]"));
    EXPECT_EQ(popup->getCountLabel()->getString(), "0");
    EXPECT_TRUE(buyShown(popup));
    EXPECT_EQ(popup->getCountdown(), nullptr);

    // 999 and 1000 sit on either side of the price: one coin short sends nothing, the exact sum is
    // enough.
    user->setValue(1, 999);
    tapBuy(popup);
    EXPECT_TRUE(floated("tqd_548"));
    EXPECT_EQ(count("CO.GOUMAI_TIEBUSHAN"), 0);
    user->setValue(1, 1000);
    tapBuy(popup);
    ASSERT_EQ(count("CO.GOUMAI_TIEBUSHAN"), 1);

    // No change record: a failure, nothing changed.
    for (const char* reply : {"[]", "[1]", "[[1, -1000], 1]", "[5, 1]"}) {
        SCOPED_TRACE(reply);
        g_floating.clear();
        // An answered request stays recorded, so the single purchase request takes all four bad
        // replies and then the good one.
        ASSERT_TRUE(answer("CO.GOUMAI_TIEBUSHAN", reply));
        EXPECT_TRUE(floated("tqd_550"));
        EXPECT_EQ(user->getValue(1), 1000);
        EXPECT_TRUE(buyShown(popup));
    }
    events->watch({"resChanged"});
    // The record names value 1, a change of -1000 and the new total 0; the number after it is the
    // count held, kept as user value 13.
    ASSERT_TRUE(answer("CO.GOUMAI_TIEBUSHAN", "[[1, -1000, 0, 0], 1]"));
    EXPECT_TRUE(floated("tqd_549"));
    EXPECT_EQ(user->getValue(1), 0);
    EXPECT_EQ(user->getValue(13), 1);
    EXPECT_FALSE(events->names.empty());
    EXPECT_EQ(popup->getCountLabel()->getString(), "1");
    EXPECT_TRUE(buttonShows(popup->getBuyButton(), "btn_use_0"));
    saveScreen("miji_truce_popup");

    // Use: the state asked after it says whether the truce began.
    events->watch({MiJiTieBuShanUI::SHIYONG});
    tapBuy(popup);
    ASSERT_TRUE(answer("CO.SHIYONG_TIEBUSHAN", "[0]"));
    ASSERT_TRUE(answer("CO.GET_TIEBUSHAN", "[0, 1, 100000, 100000]"));
    EXPECT_EQ(events->names.back(), MiJiTieBuShanUI::SHIYONG);
    EXPECT_EQ(user->getValue(13), 0);
}

TEST_F(TruceTest, ARefusedUseOrCancelChangesNothing) {
    MiJiTieBuShanUI* popup = add(MiJiTieBuShanUI::create(false));
    ASSERT_TRUE(answer("CO.GET_TIEBUSHAN", "[2, 0, 100000, 0]"));
    user->setValue(13, 2);
    events->watch({MiJiTieBuShanUI::SHIYONG, MiJiTieBuShanUI::CHEXIAO});
    tapBuy(popup);
    ASSERT_TRUE(answer("CO.SHIYONG_TIEBUSHAN", "[]"));
    // The second field is still 0 after the use, so no event is posted and the two held remain.
    ASSERT_TRUE(answer("CO.GET_TIEBUSHAN", "[2, 0, 100000, 0]"));
    EXPECT_TRUE(events->names.empty());
    EXPECT_EQ(user->getValue(13), 2);
    EXPECT_TRUE(floated("tqd_134"));
    // Cancel does nothing in a popup made for no truce.
    popup->chexiaoHandler(nullptr, engine::ControlEvent::kTouchUpInside);
    EXPECT_EQ(count("CO.CHEXIAO_TIEBUSHAN"), 0);

    MiJiTieBuShanUI* running = add(MiJiTieBuShanUI::create(true));
    // Both popups are in the scene; the newest state request is the running one's, so this reply
    // reaches it. 500 of 3600 seconds have passed, leaving 3100, read as 51:40.
    ASSERT_TRUE(answer("CO.GET_TIEBUSHAN", "[1, 1, 100500, 100000]"));
    ASSERT_NE(running->getCountdown(), nullptr);
    EXPECT_EQ(running->getCountdown()->getLabel()->getString(), "51:40");
    running->chexiaoHandler(nullptr, engine::ControlEvent::kTouchUpInside);
    ASSERT_EQ(count("CO.CHEXIAO_TIEBUSHAN"), 1);
    ASSERT_TRUE(answer("CO.CHEXIAO_TIEBUSHAN", "[]"));
    // A truce still marked 1 means the cancel failed: no event, and a second cancel may follow.
    ASSERT_TRUE(answer("CO.GET_TIEBUSHAN", "[1, 1, 100501, 100000]"));
    EXPECT_TRUE(events->names.empty());
    running->chexiaoHandler(nullptr, engine::ControlEvent::kTouchUpInside);
    ASSERT_TRUE(answer("CO.CHEXIAO_TIEBUSHAN", "[0]"));
    ASSERT_TRUE(answer("CO.GET_TIEBUSHAN", "[1, 0, 100502, 0]"));
    EXPECT_EQ(events->names, (std::vector<std::string>{MiJiTieBuShanUI::CHEXIAO}));
    EXPECT_EQ(running->getCountdown(), nullptr);
}

TEST_F(TruceTest, TheStartPopupRefusesASecondTruceAndFollowsTheStateAfterAUse) {
    // The arguments are the synthesis start and the server time; equal values leave the full hour.
    // Seconds are not padded, hence 60:0.
    MiJiHeChengKaiShiUI* popup = add(MiJiHeChengKaiShiUI::create(100000, 100000));
    EXPECT_EQ(popup->getSynthesisCountdown()->getLabel()->getString(), "60:0");
    ASSERT_TRUE(answer("CO.GET_TIEBUSHAN", "[2, 1, 100000, 99000]"));
    EXPECT_EQ(popup->getCountdown()->getLabel()->getString(), "43:20");
    // Two are held, but 2600 seconds of truce remain, so the tap is refused before a request goes
    // out.
    tapBuy(popup);
    EXPECT_TRUE(floated("tqd_547"));
    EXPECT_EQ(count("CO.SHIYONG_TIEBUSHAN"), 0);

    // The truce ends: its countdown goes; the synthesis countdown stays.
    ASSERT_TRUE(answer("CO.GET_TIEBUSHAN", "[2, 1, 100000, 96401]"));
    // 3599 seconds have passed since 96401, so one is left and 1.1 seconds end it.
    engine::Director::getInstance()->advance(1.1f);
    EXPECT_EQ(popup->getCountdown(), nullptr);
    EXPECT_NE(popup->getSynthesisCountdown(), nullptr);

    events->watch({MiJiHeChengKaiShiUI::SHIYONG});
    tapBuy(popup);
    // The use reply is 1 here, not 0; the event still comes because the state after it reports a
    // running truce.
    ASSERT_TRUE(answer("CO.SHIYONG_TIEBUSHAN", "[1]"));
    ASSERT_TRUE(answer("CO.GET_TIEBUSHAN", "[1, 1, 100001, 100001]"));
    EXPECT_EQ(events->names, (std::vector<std::string>{MiJiHeChengKaiShiUI::SHIYONG}));
    EXPECT_EQ(popup->getCountLabel()->getString(), "1");
    EXPECT_EQ(popup->getCountdown()->getLabel()->getString(), "60:0");
    EXPECT_TRUE(buttonShows(popup->getBuyButton(), "btn_use_0"));
}

TEST_F(TruceTest, ATruceCountdownOverAtItsMakingReadsZeroAndPostsOnce) {
    events->watch({MiJiTieBuShanDaoJiShiUI::SHIJIANDAO});
    for (int ago : {3600, 7200}) {
        // Cleared before the countdown is made, so a post during its creation counts too.
        events->clear();
        // 3600 is the exact end and 7200 lies past it; both must read 0:0, not a negative time.
        MiJiTieBuShanDaoJiShiUI* countdown = MiJiTieBuShanDaoJiShiUI::create(100000, 100000 + ago);
        scene->addChild(countdown);
        EXPECT_EQ(countdown->getLabel()->getString(), "0:0");
        EXPECT_FALSE(countdown->isRunning());
        // The extra frames let a repeated post show up before the count is checked.
        step(3);
        EXPECT_EQ(events->names.size(), 1u);
        countdown->removeFromParentAndCleanup(true);
    }
    // The synthesis countdown of the start popup posts no truce end.
    events->clear();
    MiJiHeChengDaoJiShiUI* synthesis = MiJiHeChengDaoJiShiUI::create(100000, 103599);
    scene->addChild(synthesis);
    EXPECT_EQ(synthesis->getLabel()->getString(), "0:1");
    engine::Director::getInstance()->advance(1.1f);
    EXPECT_EQ(synthesis->getLabel()->getString(), "0:0");
    EXPECT_TRUE(events->names.empty());
}

TEST_F(TruceTest, TheScreenSwapsTheTruceButtonOnUseAndCancel) {
    // The leading 1 marks a running truce; it decides the button's text and the kind of popup a
    // tap opens.
    MiJiUI* page = open(-1, "[1, [null, 100000]]");
    MiJiHeChengUI* panel = page->getHeCheng();
    EXPECT_EQ(panel->getMianzhanState(), TextManager::getInstance()->getTextByTid("tqd_551"));
    engine::SceneDriver::tapNode(panel->getMianzhanButton());
    ASSERT_NE(page->getTrucePopup(), nullptr);
    EXPECT_TRUE(page->getTrucePopup()->isForRunningTruce());
    // Posted by hand in place of a real cancel: the page itself must close the popup and switch
    // the button.
    WQEvent::dispatchEvent(WQEvent::create(MiJiTieBuShanUI::CHEXIAO, engine::Array::create()));
    EXPECT_EQ(page->getTrucePopup(), nullptr);
    EXPECT_EQ(panel->getMianzhanState(), TextManager::getInstance()->getTextByTid("tqd_552"));
    EXPECT_TRUE(buttonShows(panel->getMianzhanButton(), "btn_mianzhan_0"));
    engine::SceneDriver::tapNode(panel->getMianzhanButton());
    ASSERT_NE(page->getTrucePopup(), nullptr);
    EXPECT_FALSE(page->getTrucePopup()->isForRunningTruce());
    WQEvent::dispatchEvent(WQEvent::create(MiJiTieBuShanUI::CLOSE));
    EXPECT_EQ(page->getTrucePopup(), nullptr);
}

TEST_F(TruceTest, TheShopsTruceRoadOpensThePopupAtOnce) {
    MiJiUI* page = open(0, "[0, [null, 100000]]", true);
    ASSERT_NE(page->getTrucePopup(), nullptr);
    EXPECT_FALSE(page->getTrucePopup()->isForRunningTruce());
}

}  // namespace
}  // namespace miji_test
