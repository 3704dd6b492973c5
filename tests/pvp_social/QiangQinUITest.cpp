/*
 * Takes players without a partner through the courtship screen: publishing a notice, joining one,
 * contesting a rival and switching tabs. Each test logs in as a named account and waits for the
 * notice list. It then taps buttons or calls the hub's reply handlers with JSON, and checks which
 * popup or list the hub holds. The hub swaps these views as the flow advances, so a view is
 * expected to be null once the next one has taken over. Waits on a request count or a view are
 * paired with the request mask.
 */
#include <gtest/gtest.h>

#include "core/GlobalData.h"
#include "data/UserData.h"
#include "data/UserZhaoQinInfo.h"
#include "engine/base/Array.h"
#include "engine/platform/SceneDriver.h"
#include "pvp_social/CourtshipRules.h"
#include "pvp_social/QiangQinBars.h"
#include "pvp_social/QiangQinCanYuZheListUI.h"
#include "pvp_social/QiangQinPopups.h"
#include "pvp_social/QiangQinUI.h"
#include "pvp_social/QiangQinZhaoQinListUI.h"
#include "shell/MainUI.h"
#include "shell/PushFixture.h"
#include "ui/WQButton.h"

namespace {

/// Players without a partner against the stand-in servers, on the courtship screen.
class QiangQinUITest : public push_testing::PushTest {
protected:
    static QiangQinUI* hub() { return dynamic_cast<QiangQinUI*>(MainUI::current()->getPanel(MainUI::QIANGQIN)); }
    static bool runLong(const std::function<bool()>& done) {
        for (int i = 0; i < 12; ++i)
            if (runUntil(done)) return true;
        return false;
    }
    // The account decides which player and which server data a test sees. The wait ends only when
    // the list has at least one row, because the tests look at rows straight away.
    void openAs(const char* account) {
        startRoot();
        ASSERT_TRUE(enterGame(account, "jianghu"));
        ASSERT_TRUE(runUntil(inGame));
        ASSERT_TRUE(runUntil([] { return !Global::render || !Global::render->isRpcMask(); }));
        ASSERT_TRUE(closeAnnouncement());
        MainUI::current()->showQiangQinUI(false, false);
        ASSERT_TRUE(runUntil([] {
            return hub() && hub()->getNoticeList() && hub()->getNoticeList()->getRows() &&
                   hub()->getNoticeList()->getRows()->count() > 0 && !masked();
        }));
    }
    // Reads the row from the current list each time, as publishing reloads the list and old row
    // pointers may be gone.
    static QiangQinZhaoQinListItemUI* row(std::size_t i) {
        return dynamic_cast<QiangQinZhaoQinListItemUI*>(hub()->getNoticeList()->getRows()->objectAt(i));
    }
};

TEST_F(QiangQinUITest, PublishingBuysAnItemUsesItAndPutsTheOwnNoticeFirst) {
    openAs("bride");
    const int ingots = GlobalData::user->getValue(2);
    engine::SceneDriver::tapNode(hub()->getPublishButton());
    // The popup needs its action button too, since the next step taps it.
    ASSERT_TRUE(
        runUntil([] { return hub()->getItemPopup() && hub()->getItemPopup()->getActionButton() && !masked(); }));
    EXPECT_EQ(hub()->getItemPopup()->getRole(), courtship::ROLE_BUY);
    engine::SceneDriver::tapNode(hub()->getItemPopup()->getActionButton());
    ASSERT_TRUE(runUntil([] { return hub()->getItemPopup()->getRole() == courtship::ROLE_USE && !masked(); }));
    // The purchase costs 50 ingots and leaves one notice item, which the publishing request below
    // uses up again.
    EXPECT_EQ(GlobalData::user->getValue(2), ingots - 50);
    EXPECT_EQ(GlobalData::user->getValue(courtship::kNoticeItem), 1);
    engine::SceneDriver::tapNode(hub()->getItemPopup()->getActionButton());
    frames(1);
    ASSERT_NE(hub()->getGenderPopup(), nullptr);
    EXPECT_EQ(hub()->getItemPopup(), nullptr);
    EXPECT_EQ(hub()->getGenderPopup()->getValue(), 2);
    hub()->getGenderPopup()->onOk(nullptr, engine::ControlEvent::kTouchUpInside);
    ASSERT_TRUE(runUntil([this] { return gameRequests("QIANGQIN.SHIYONG_ZHAOQINBANG") == 1 && !masked(); }));
    EXPECT_EQ(GlobalData::user->getValue(courtship::kNoticeItem), 0);
    // Confirming the success message reloads the list; the wait then looks for the player's own
    // id, 20081, in row 0.
    hub()->onPublishedOk(nullptr);
    ASSERT_TRUE(runUntil([] { return row(0) && row(0)->getRecord()->getPlayerId() == 20081 && !masked(); }));
    EXPECT_EQ(row(0)->getRole(), courtship::ROLE_VIEW);
    EXPECT_TRUE(hub()->isPublishing());
    // Publishing again is refused before any request.
    const int probes = gameRequests("QIANGQIN.GET_XIALV");
    hub()->startPublish();
    frames(2);
    EXPECT_EQ(gameRequests("QIANGQIN.GET_XIALV"), probes);
}

TEST_F(QiangQinUITest, ARefusedJoinThenAJoinAndAContestToItsResult) {
    openAs("suitor");
    // Refused by the server: the notice has expired; nothing changes.
    hub()->onJoinConfirm(json("[0, [20089]]"));
    ASSERT_TRUE(runUntil([this] { return gameRequests("QIANGQIN.CANJIA_QIANGQIN") == 1 && !masked(); }));
    EXPECT_FALSE(hub()->isParticipating());
    EXPECT_NE(hub()->getNoticeList(), nullptr);
    // Cancel sends nothing.
    hub()->onJoinConfirm(json("[1, [20083]]"));
    frames(2);
    EXPECT_EQ(gameRequests("QIANGQIN.CANJIA_QIANGQIN"), 1);

    hub()->onJoinConfirm(json("[0, [20083]]"));
    // A successful join replaces the notice list with the participants, so the wait is on the new
    // list's rows.
    ASSERT_TRUE(runUntil([] { return hub()->getParticipants() && hub()->getParticipants()->getRows() && !masked(); }));
    EXPECT_TRUE(hub()->isParticipating());
    EXPECT_EQ(hub()->getNoticeList(), nullptr);
    engine::Array* rows = hub()->getParticipants()->getRows();
    // Two rivals come first and the player who has just joined is last; that row hides its button,
    // as nobody contests themselves.
    ASSERT_EQ(rows->count(), 3u);
    auto* own = dynamic_cast<QiangQinCanYuZheListItemUI*>(rows->objectAt(2));
    ASSERT_NE(own, nullptr);
    EXPECT_FALSE(own->getButton()->isVisible());
    EXPECT_FALSE(hub()->canNotContest());

    auto* rival = dynamic_cast<QiangQinCanYuZheListItemUI*>(rows->objectAt(0));
    engine::SceneDriver::tapNode(rival->getButton());
    frames(1);
    ASSERT_NE(hub()->getPreview(), nullptr);
    // The button is passed as the sender, just as a real tap would deliver it to the handler.
    hub()->getPreview()->onButton(hub()->getPreview()->getAttackButton(), engine::ControlEvent::kTouchUpInside);
    // The fight host takes it over; its end is played by the join script.
    EXPECT_EQ(hub()->getOpponentId(), 20084);
    EXPECT_EQ(hub()->getPreview(), nullptr);
    hub()->onContestEnd(json("[1, [20084]]"));
    ASSERT_TRUE(runUntil([this] { return gameRequests("QIANGQIN.QIANGQIN_ZHANDOU_JIEGUO") == 1; }));
}

TEST_F(QiangQinUITest, AContestValueOfZeroEndsOnTheListAndOthersOpenTheResult) {
    openAs("suitor");
    // Either sign opens the result; only zero is special.
    for (const char* reply : {"[-3]", "[5]"}) {
        hub()->onContestValue(json(reply));
        ASSERT_NE(hub()->getResult(), nullptr) << reply;
    }
    // An empty reply counts as zero. The first pass starts with the result of the loop above still
    // open, so it also shows that the result is closed.
    for (const char* reply : {"[0]", "[]"}) {
        hub()->onContestValue(json(reply));
        EXPECT_EQ(hub()->getResult(), nullptr) << reply;
        EXPECT_NE(hub()->getNoticeList(), nullptr);
    }
    // A repeat tap on the current tab posts nothing; the intimacy tab needs a partner.
    hub()->getTabs()->tap(0);
    EXPECT_EQ(hub()->getTabs()->getIndex(), 0);
    // A reply of zeros and an empty one both mean no partner, and the selected tab must stay at 0.
    hub()->getTabs()->onPartnerReply(json("[0, 0, 0]"));
    hub()->getTabs()->onPartnerReply(json("[]"));
    EXPECT_EQ(hub()->getTabs()->getIndex(), 0);
    hub()->getTabs()->qinmiStateView();
    hub()->getTabs()->tap(0);
    EXPECT_NE(hub()->getNoticeList(), nullptr);
    hub()->getTabs()->tap(1);
    EXPECT_EQ(hub()->getTabs()->getIndex(), 1);
    EXPECT_EQ(hub()->getNoticeList(), nullptr);
}

}  // namespace
