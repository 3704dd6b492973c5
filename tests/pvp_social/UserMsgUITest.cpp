/*
 * Tests the mailbox in two layers. Table-driven tests call the mail_rules functions directly, with
 * no game running; the UserMsgUITest cases open the real panel against loopback servers and read
 * back rows, badges, unread counts and floated texts. Those cases begin with open(), which enters
 * the game and waits for the panel's list. Replies come asynchronously, so after a click that
 * sends a request a case waits in runUntil for the visible result and for the screen mask to lift.
 * Replies handed straight to a callback through json() skip the network, and their effect is
 * checked at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ErrorStringUtil.h"
#include "core/TextManager.h"
#include "data/MsgDefine.h"
#include "data/UserGiftData.h"
#include "data/UserMsgData.h"
#include "data/UserMsgInfo.h"
#include "pvp_social/MsgInfoViewUI.h"
#include "pvp_social/UserMsgUI.h"
#include "shell/MainUI.h"
#include "shell/PushFixture.h"
#include "ui/FloatingDialog.h"
#include "ui/MainDialog.h"
#include "ui/NotifyTabButton.h"
#include "ui/WQButton.h"
#include "ui/WQLabel.h"

namespace {

// Looks the text up when the check runs, so expectations follow the loaded text table instead of
// fixed wording.
std::string tid(const char* id) { return TextManager::getInstance()->getTextByTid(id); }

// --- rules -------------------------------------------------------------------------------------

TEST(MailRulesTest, TheAgeTakesTheLargestWholeUnit) {
    struct Case {
        int seconds, number;
        const char* unit;
    };
    // The values sit on both sides of each unit boundary, and the number is cut, not rounded: 3599
    // seconds are 59 "fenqian", and one second more makes 1 "xiaoshiqian". Zero still yields a
    // number and a unit. The unit is a text id, to be passed through tid() before it is shown.
    const Case cases[] = {{0, 0, "miaoqian"},     {59, 59, "miaoqian"},     {60, 1, "fenqian"},
                          {3599, 59, "fenqian"},  {3600, 1, "xiaoshiqian"}, {86399, 23, "xiaoshiqian"},
                          {86400, 1, "tianqian"}, {345600, 4, "tianqian"}};
    for (const Case& c : cases) {
        const mail_rules::Age age = mail_rules::ageOf(c.seconds);
        EXPECT_EQ(age.number, c.number) << c.seconds;
        // The unit is a C string, so its characters must be compared; EXPECT_EQ would compare the
        // two pointers.
        EXPECT_STREQ(age.unit, c.unit) << c.seconds;
    }
}

TEST(MailRulesTest, ThePagerWorksOnlyTowardsPagesThatExist) {
    struct Case {
        int page, total;
        bool previous, next;
        std::string shown;
    };
    // Pages count from 0 but are shown from 1, so page 1 of 3 reads "2/3". Going back needs page >
    // 0 and going on needs page + 1 < total: for page 1 of 2, 1 + 1 < 2 is false and next is off.
    // An empty mailbox shows "1/0" with both directions off.
    const Case cases[] = {{0, 0, false, false, "1/0"},
                          {0, 2, false, true, "1/2"},
                          {1, 2, true, false, "2/2"},
                          {1, 3, true, true, "2/3"},
                          {0, 1, false, false, "1/1"}};
    for (const Case& c : cases) {
        const mail_rules::Pager pager = mail_rules::pagerOf(c.page, c.total);
        EXPECT_EQ(pager.previous, c.previous) << c.page << "/" << c.total;
        EXPECT_EQ(pager.next, c.next) << c.page << "/" << c.total;
        // Searches within the caption, which leaves the pager free to put other text around the
        // numbers.
        EXPECT_NE(pager.caption.find(c.shown), std::string::npos) << pager.caption;
    }
}

TEST(MailRulesTest, TheReaderOffersTheButtonsOfItsCategoryAndSubtype) {
    struct Case {
        int category, subtype;
        bool keep;
        std::string left, right, centre;
    };
    const std::string none;
    // A choice of two fills left and right, a lone button goes to the centre, and 0/7 has no
    // button at all. Within category 0 the subtype decides, while categories 1, 2 and 4 each bring
    // their own left button beside the same right one. The keep flag follows the pair as well: it
    // is off for 0/4, 0/5, 0/6 and those three categories.
    const Case cases[] = {
        {0, 0, true, MsgDefine::BTN_AGREE_HAOYOU, MsgDefine::BTN_UNAGREE_HAOYOU, none},
        {0, 1, true, none, none, MsgDefine::BTN_Cancel},
        {0, 3, true, none, none, MsgDefine::BTN_Cancel},
        {0, 4, false, MsgDefine::BTN_Cancel, MsgDefine::BTN_SILIAO, none},
        {0, 6, false, MsgDefine::BTN_Cancel, MsgDefine::BTN_SILIAO, none},
        {0, 5, false, MsgDefine::BTN_Cancel, MsgDefine::BTN_SENDAGAIN, none},
        {0, 7, true, none, none, none},
        {1, 9, false, MsgDefine::BTN_BAOCHOU_BIWU, MsgDefine::BTN_RENLE, none},
        {2, 0, false, MsgDefine::BTN_BAOCHOU_JINGJI, MsgDefine::BTN_RENLE, none},
        {4, 3, false, MsgDefine::BTN_BAOCHOU_DUOJING, MsgDefine::BTN_RENLE, none},
        {7, 0, true, MsgDefine::BTN_AGREE_BAISHI, MsgDefine::BTN_UNAGREE_BAISHI, none},
        {7, 1, true, none, none, MsgDefine::BTN_Cancel},
        {8, 0, true, none, none, MsgDefine::BTN_Cancel},
        {9, 2, true, none, none, MsgDefine::BTN_Cancel},
        {12, 0, true, none, none, MsgDefine::BTN_Cancel},
    };
    for (const Case& c : cases) {
        const mail_rules::ReaderButtons b = mail_rules::readerButtons(c.category, c.subtype);
        EXPECT_EQ(b.keepDescription, c.keep) << c.category << "/" << c.subtype;
        EXPECT_EQ(b.left.name, c.left) << c.category << "/" << c.subtype;
        EXPECT_EQ(b.right.name, c.right) << c.category << "/" << c.subtype;
        EXPECT_EQ(b.centre.name, c.centre) << c.category << "/" << c.subtype;
    }
    // Categories outside the table above get no button in any of the three places; an absent
    // button is recognised by its empty name.
    for (int category : {3, 5, 6, 10, 11, 13}) {
        const mail_rules::ReaderButtons b = mail_rules::readerButtons(category, 0);
        EXPECT_TRUE(b.left.name.empty() && b.right.name.empty() && b.centre.name.empty()) << category;
    }
}

TEST(MailRulesTest, EachButtonNameHasItsActionAndControlCode) {
    using mail_rules::Action;
    struct Case {
        std::string name;
        Action action;
        int code;
    };
    // Several names may lead to one action: BTN_BAOCHOU_BIWU and BTN_BAOCHOU_DUOJING both give
    // DuelRevenge, while BTN_BAOCHOU_JINGJI has an action of its own. Just the four agree and
    // refuse actions carry a control code; the rest give -1. A name without a mapping, such as
    // BTN_OK, must end in Nothing.
    const Case cases[] = {
        {MsgDefine::BTN_Cancel, Action::Close, -1},
        {MsgDefine::BTN_RENLE, Action::Close, -1},
        {MsgDefine::BTN_AGREE_HAOYOU, Action::AgreeFriend, 4},
        {MsgDefine::BTN_UNAGREE_HAOYOU, Action::RefuseFriend, 3},
        {MsgDefine::BTN_BAOCHOU_BIWU, Action::DuelRevenge, -1},
        {MsgDefine::BTN_BAOCHOU_DUOJING, Action::DuelRevenge, -1},
        {MsgDefine::BTN_BAOCHOU_JINGJI, Action::ArenaRevenge, -1},
        {MsgDefine::BTN_SILIAO, Action::PrivateChat, -1},
        {MsgDefine::BTN_SENDAGAIN, Action::SendAgain, -1},
        {MsgDefine::BTN_AGREE_BAISHI, Action::AgreeApprentice, 10},
        {MsgDefine::BTN_UNAGREE_BAISHI, Action::RefuseApprentice, 9},
        {MsgDefine::BTN_OK, Action::Nothing, -1},
        {"", Action::Nothing, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mail_rules::actionOf(c.name), c.action) << c.name;
        // The code is derived from the action, not from the name, so a wrong name mapping shows up
        // in this check too.
        EXPECT_EQ(mail_rules::controlCode(mail_rules::actionOf(c.name)), c.code) << c.name;
    }
    // Only 0 and 33 are expected to have texts of their own here; the other codes tried, a
    // negative one included, share tqd_242.
    EXPECT_STREQ(mail_rules::controlReplyText(0), "tqd_572");
    EXPECT_STREQ(mail_rules::controlReplyText(33), "tqd_573");
    EXPECT_STREQ(mail_rules::controlReplyText(1), "tqd_242");
    EXPECT_STREQ(mail_rules::controlReplyText(-1), "tqd_242");
}

// --- over loopback -------------------------------------------------------------------------------

/// The sample player in the game with the mailbox open against the stand-in servers.
class UserMsgUITest : public push_testing::PushTest {
protected:
    // Returns null when the game could not be entered or the list did not come, so callers must
    // assert on the result before using it. A fatal failure inside enterSampleGame() ends only
    // that helper, hence the explicit HasFatalFailure() check. The default kind 999 is the one
    // whose unread count the All tab's badge shows.
    UserMsgUI* open(int kind = 999) {
        enterSampleGame();
        if (HasFatalFailure()) return nullptr;
        MainUI::current()->showUserMsgUI(kind);
        if (!runUntil([] { return panel() && panel()->getList() && !masked(); })) return nullptr;
        return panel();
    }
    // Looked up afresh on each call, so a closed panel reads as null instead of leaving a stale
    // pointer; the wait conditions rely on this.
    static UserMsgUI* panel() { return dynamic_cast<UserMsgUI*>(MainUI::current()->getPanel(MainUI::USER_MSG)); }
    static MsgInfoViewUI* reader() {
        return dynamic_cast<MsgInfoViewUI*>(MainUI::current()->getPanel(MainUI::MSG_INFO_VIEW));
    }
    // Keeps only rows that carry a message; rows of another type, such as gift rows, are skipped.
    // Without a panel or list the result is empty. The pointers are borrowed and keep no row
    // alive.
    static std::vector<UserMsgListGridUI*> messageRows() {
        std::vector<UserMsgListGridUI*> out;
        engine::Array* rows = panel() && panel()->getList() ? panel()->getList()->getRows() : nullptr;
        for (std::size_t i = 0; rows && i < rows->count(); ++i)
            if (auto* row = dynamic_cast<UserMsgListGridUI*>(rows->objectAt(i)); row && row->getMessage())
                out.push_back(row);
        return out;
    }
    // Searches the rows of the current list only, so a message on another page gives null.
    static UserMsgListGridUI* rowOf(int id) {
        for (UserMsgListGridUI* row : messageRows())
            if (row->getMessage()->getMsgId() == id) return row;
        return nullptr;
    }
    // A count below 1 demands that no badge exists, not one reading "0"; a count of 3 demands a
    // label reading exactly "3". The panel is used unchecked, so call this only while it is open.
    static bool badgeShows(UserMsgTabBtn::Tab tab, int count) {
        const NotifyBadge& badge = panel()->getTabBar()->getTab(tab)->getBadge();
        if (count < 1) return badge.getBadge() == nullptr;
        return badge.getLabel() && badge.getLabel()->getString() == std::to_string(count);
    }
    static int unread(int kind) { return GlobalData::user->getUserMsgData()->getNotReadMsgCount(kind); }
    // Toasts are children of the main dialog, so this sees those present at the moment of the
    // call. With no renderer or dialog the result is empty.
    static std::vector<std::string> floated() {
        std::vector<std::string> texts;
        MainDialog* hub = Global::render ? Global::render->getMainDialog() : nullptr;
        if (!hub) return texts;
        for (engine::Node* child : hub->getChildren())
            if (auto* toast = engine::as<FloatingDialog>(child)) texts.push_back(toast->getText());
        return texts;
    }
    // Compares whole texts; a toast that merely contains the text does not count.
    static bool floatedText(const std::string& text) {
        for (const std::string& t : floated())
            if (t == text) return true;
        return false;
    }
};

TEST_F(UserMsgUITest, TheAllTabShowsAPageOfRowsWithTheirAgesAndBadges) {
    UserMsgUI* mail = open();
    ASSERT_NE(mail, nullptr);
    // Seven pages exist while the list holds two message rows, which is why rowOf() can find only
    // ids that lie on the first page here.
    EXPECT_EQ(mail->getTotalPages(), 7);
    EXPECT_EQ(messageRows().size(), 2u);
    UserMsgListGridUI* request = rowOf(9101);
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->getTextLabel()->getString(), tid("tqd_569"));
    EXPECT_EQ(request->getAgeLabel()->getString(), "45" + tid("miaoqian"));
    EXPECT_EQ(request->getReadMark()->getString(), tid("tqd_29"));
    EXPECT_NE(request->getNameLabel(), nullptr);
    EXPECT_TRUE(badgeShows(UserMsgTabBtn::kTabAll, unread(999)));
    // Gives the badge check above its weight: with a count of 0, badgeShows() would be satisfied
    // by a missing badge.
    EXPECT_GT(unread(999), 0);
    EXPECT_TRUE(badgeShows(UserMsgTabBtn::kTabGift, GlobalData::user->getUserGiftData()->getUngettedGiftNum()));
}

TEST_F(UserMsgUITest, AReadMarksTheRowAndLowersTheBadgesOnceHoweverTheReaderCloses) {
    UserMsgUI* mail = open();
    ASSERT_NE(mail, nullptr);
    // The same row is used again after the reader has closed, so the read has to update it in
    // place rather than rebuild the list.
    UserMsgListGridUI* row = rowOf(9107);
    ASSERT_NE(row, nullptr);
    // Taken before the click, so that all - 1 below measures exactly this one read.
    const int all = unread(999);
    row->btnClickHandler(nullptr, 0);
    ASSERT_TRUE(runUntil([] { return reader() && reader()->getMessage() && !masked(); }));
    // Closed with its close button: no reader button reached the row.
    reader()->returnHandler();
    EXPECT_EQ(reader(), nullptr);
    EXPECT_EQ(row->getReadMark()->getString(), tid("tqd_28"));
    EXPECT_EQ(unread(999), all - 1);
    EXPECT_TRUE(badgeShows(UserMsgTabBtn::kTabAll, all - 1));
    // A button pressed for the read row changes nothing more.
    row->btnClickCallBack(engine::Array::createWith({engine::String::create(MsgDefine::BTN_Cancel)}));
    EXPECT_EQ(unread(999), all - 1);
}

TEST_F(UserMsgUITest, TheFriendRequestIsAnsweredAndItsReplyCodesFloatTheirTexts) {
    UserMsgUI* mail = open();
    ASSERT_NE(mail, nullptr);
    UserMsgListGridUI* row = rowOf(9101);
    ASSERT_NE(row, nullptr);
    row->btnClickHandler(nullptr, 0);
    // Waits for the left button as well as for the reader, since it is dereferenced next.
    ASSERT_TRUE(runUntil([] { return reader() && reader()->getLeft() && !masked(); }));
    EXPECT_EQ(reader()->getLeft()->getName(), MsgDefine::BTN_AGREE_HAOYOU);
    EXPECT_NE(reader()->getDescription(), nullptr);
    // By its name the button means AgreeFriend, control code 4. The reply with code 0 must close
    // the reader and float tqd_572.
    reader()->btnClickHandler(reader()->getLeft(), 0);
    ASSERT_TRUE(runUntil([] { return !masked() && reader() == nullptr; }));
    EXPECT_TRUE(floatedText(tid("tqd_572")));
    // A second answer: the server has it already.
    row->msgCallBack(json("[33]"));
    EXPECT_TRUE(floatedText(tid("tqd_573")));
    // A success reply without its message changes nothing.
    UserMsgInfo* kept = row->getMessage();
    row->msgCallBack(json("[0]"));
    EXPECT_EQ(row->getMessage(), kept);
}

TEST_F(UserMsgUITest, MalformedPageRepliesChangeNothingAndTabsReloadTheirKind) {
    UserMsgUI* mail = open();
    ASSERT_NE(mail, nullptr);
    UserMsgListUI* list = mail->getList();
    const int all = unread(999);
    // Each reply breaks one condition: a string stands where the first list belongs, the fourth
    // element is missing, or the code is not 0. The gift reply holds nothing but a code.
    mail->onGetDataCallBackFunc(json("[0, \"rows\", [], 2]"));
    mail->onGetDataCallBackFunc(json("[0, [], []]"));
    mail->onGetDataCallBackFunc(json("[3, [], [], 1]"));
    mail->onGetGiftInfos(json("[5]"));
    // The same pointer proves that the list was not rebuilt, not even with equal contents.
    EXPECT_EQ(mail->getList(), list);
    EXPECT_EQ(unread(999), all);
    EXPECT_EQ(mail->getTotalPages(), 7);

    mail->getTabBar()->tabClicked(UserMsgTabBtn::kTabFight);
    // A list already exists from opening the panel, so its presence alone would prove nothing; its
    // kind shows that the new page has arrived.
    ASSERT_TRUE(runUntil([] { return panel()->getList() && panel()->getList()->getKind() == 0 && !masked(); }));
    for (UserMsgListGridUI* row : messageRows()) EXPECT_EQ(row->getMessage()->getKind(), 0);
    // The delete box deletes the kind the panel opened with.
    mail->getTabBar()->delBtnClickHandler(nullptr, 0);
    auto* box = dynamic_cast<DelMsgDlgUI*>(MainUI::current()->getPanel(MainUI::DEL_MSG));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getKind(), 999);
}

TEST_F(UserMsgUITest, AGiftClaimOpensItsRewardListAndAPushedGiftLiftsTheBadge) {
    UserMsgUI* mail = open(2);
    ASSERT_NE(mail, nullptr);
    UserGiftData* gifts = GlobalData::user->getUserGiftData();
    const int before = gifts->getUngettedGiftNum();
    ASSERT_GT(before, 0);
    // Read directly, because messageRows() would leave out the gift rows that kind 2 opens with.
    engine::Array* rows = mail->getList()->getRows();
    auto* gift = dynamic_cast<GiftInfoViewUI*>(rows->objectAt(0));
    ASSERT_NE(gift, nullptr);
    gift->btnLingquTouchHandler(nullptr, 0);
    ASSERT_TRUE(runUntil([] { return MainUI::current()->getPanel(MainUI::LIANWU_REWARD) && !masked(); }));
    EXPECT_EQ(gifts->getUngettedGiftNum(), before - 1);
    EXPECT_TRUE(badgeShows(UserMsgTabBtn::kTabGift, before - 1));
    // The event is handled during dispatch, so the reward list must be gone on the next line
    // without any waiting.
    WQEvent::dispatchEvent(WQEvent::create("LianwuRewardUI.CLOSE", engine::Array::create()));
    EXPECT_EQ(MainUI::current()->getPanel(MainUI::LIANWU_REWARD), nullptr);

    // Pushes three gift records and waits until the unclaimed count is 3. The open panel must
    // raise its badge by itself, with no click or reload in between.
    ASSERT_TRUE(pushOverWire("MSG_SERVER_OP.NEW_GIFTINFO_N",
                             "[[[501, 1, [[1, 5000, 0, 0]], 0, \"A\"], [601, 1, [[2, 5, 0, 0]], 0, \"B\"], "
                             "[602, 1, [[2, 5, 0, 0]], 0, \"C\"]]]",
                             [] { return GlobalData::user->getUserGiftData()->getUngettedGiftNum() == 3; }));
    EXPECT_TRUE(badgeShows(UserMsgTabBtn::kTabGift, 3));
}

TEST_F(UserMsgUITest, ASendRefusedWithAnotherCodeFloatsItsErrorText) {
    ASSERT_NE(open(), nullptr);
    MainDialog* dialogs = MainDialog::current();
    dialogs->showSendMsgUI(55555, nullptr, nullptr, nullptr, nullptr);
    auto* box = dynamic_cast<SendMsgUI*>(dialogs->getSendMsgUI());
    ASSERT_NE(box, nullptr);
    box->btnSendClickHandler(nullptr, 0);
    ASSERT_TRUE(runUntil([&] { return dialogs->getSendMsgUI() == nullptr && !masked(); }));
    EXPECT_TRUE(floatedText(ErrorStringUtil::getErrorString(1)));

    dialogs->showSendMsgUI(20002, nullptr, nullptr, nullptr, nullptr);
    // Must be looked up again: the first box was dropped when its reply came, and the old pointer
    // may not be used.
    box = dynamic_cast<SendMsgUI*>(dialogs->getSendMsgUI());
    ASSERT_NE(box, nullptr);
    box->btnSendClickHandler(nullptr, 0);
    ASSERT_TRUE(runUntil([&] { return dialogs->getSendMsgUI() == nullptr && !masked(); }));
    EXPECT_TRUE(floatedText(tid("tqd_567")));
}

TEST_F(UserMsgUITest, APanelClosedWhileItsPageIsAskedForIsSkipped) {
    ASSERT_NE(open(), nullptr);
    // Puts a page request on its way, and the panel is then removed before the answer can be
    // handled; the order of these two calls is the point of the case.
    panel()->initShow(1, 0);
    MainUI::current()->cleanAllUI();
    EXPECT_EQ(panel(), nullptr);
    // The mask has to lift even though the panel that asked is gone, otherwise the screen would
    // stay blocked.
    EXPECT_TRUE(runUntil([] { return !masked(); }));
}

}  // namespace
