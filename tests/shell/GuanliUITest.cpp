#include "SystemPanelFixture.h"
#include "data/UserBaseData.h"
#include "data/UserLoginData.h"
#include "data/UserServerInfo.h"
#include "ui/FloatingDialog.h"

namespace {

using system_panel_testing::SystemPanelTest;

/// Counts a notification posted without an object.
class PlainCounter : public engine::Object {
public:
    // Registers with the shared notification centre, which calls back through this pointer. The
    // destructor takes the registration away again, so the counter must stay alive as long as its
    // posts are to be counted.
    explicit PlainCounter(const std::string& name) {
        engine::NotificationCenter::getInstance()->addObserver(this, engine::callfuncO(&PlainCounter::onNotice), name);
    }
    ~PlainCounter() override { engine::NotificationCenter::getInstance()->removeAllObservers(this); }
    void onNotice(engine::Object* /*object*/) { ++count; }
    int count = 0;
};

class GuanliUITest : public SystemPanelTest {
protected:
    // Logs in as the guest first, because the panel shows the account that is in the game when it
    // opens. A panel that did not open gives null, which the callers catch with ASSERT_NE.
    GuanliUI* openAsGuest() {
        enterAsGuest();
        XitongUI* panel = openPanel();
        return panel ? panel->getGuanliUI() : nullptr;
    }
};

TEST_F(GuanliUITest, AGuestBindSwapsTheBindButtonForTheSwitchButton) {
    GuanliUI* block = openAsGuest();
    ASSERT_NE(block, nullptr);
    ASSERT_NE(block->getBindButton(), nullptr);
    EXPECT_EQ(block->getSwitchButton(), nullptr);
    EXPECT_EQ(block->getNameLabel()->getString(), "guest10003");

    engine::SceneDriver::tapNode(block->getBindButton());
    ASSERT_NE(dialogs()->getAccountBindUI(), nullptr);
    // The button is off from the tap on. A refused bind turns it on again even while the form is
    // still open, as the next test checks.
    EXPECT_FALSE(block->getBindButton()->getEnable());
    fillBindForm("swordsman", "plumblossom");
    // The switch button is the sign that both servers have answered. The account, cache and
    // request checks below would read half-finished state without this wait.
    ASSERT_TRUE(runUntil([&] { return block->getSwitchButton() != nullptr; }));
    EXPECT_EQ(block->getBindButton(), nullptr);
    EXPECT_EQ(block->getNameLabel()->getString(), "swordsman");
    EXPECT_EQ(dialogs()->getAccountBindUI(), nullptr);
    EXPECT_TRUE(floated(text("tqd_317")));
    const UserServerInfo* account = GlobalData::userLoginData->getAccount();
    EXPECT_EQ(account->getAccountName(), "swordsman");
    EXPECT_EQ(account->getGuest(), 0);
    // Binding renames the account from guest10003 to swordsman, while the character keeps its own
    // name.
    EXPECT_EQ(GlobalData::user->getUserBaseData()->getName(), "Wu Ming");
    // The cache is keyed by the name made from the new account name, and the last login name holds
    // that key, not the plain account name.
    const std::string cache = Global::createCacheName("swordsman");
    EXPECT_EQ(Cookie::getLastLoginName(), cache);
    EXPECT_EQ(Cookie::getCachedUserName(cache), "swordsman");
    EXPECT_EQ(Cookie::getCachedUserPassword(cache), "plumblossom");
    EXPECT_EQ(Cookie::getTiyanState(cache), 0);
    EXPECT_EQ(gameParams("PO.CHANGE_USERNAME").size(), 1u);
    EXPECT_EQ(log.count("plumblossom"), 0);
}

TEST_F(GuanliUITest, ARefusedOrUnreachableBindSaysWhyAndKeepsTheForm) {
    GuanliUI* block = openAsGuest();
    ASSERT_NE(block, nullptr);
    struct Case {
        const char* answer;  // the account server's bind reply; "" for no account server
        const char* textId;
    };
    const Case cases[] = {
        {"[17]", "tqd_315"},        {"[6]", "tqd_316"},
        {"[7]", "tqd_314"},         {"[0]", "tqd_314"},  // success without the new name
        {"", "AccountSocketError"},
    };
    // Kept because the loop moves this global to a closed port for the case without a server.
    // Cases with an answer go back to this value, and so does the end of the test.
    const int accountPort = Global::PLATFORM_SERVER_PORT;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.textId);
        // Held as a string so that the handler can capture its own copy; it runs later, when the
        // bind request arrives.
        const std::string answer = c.answer;
        servers->account().setCommand("PLT.BIND", [answer](const standin::CommandServer::Call&) { return answer; });
        // A closed port: the connection fails.
        Global::PLATFORM_SERVER_PORT = answer.empty() ? servers->gameData().port() + 1000 : accountPort;
        // Dropping the open account connection makes the bind connect afresh, and that new attempt
        // is what meets the closed port.
        if (answer.empty()) network()->getPlatformManager()->disconnectServer();
        engine::SceneDriver::tapNode(block->getBindButton());
        fillBindForm("swordsman", "plumblossom");
        ASSERT_TRUE(runUntil([&] { return floated(text(c.textId)); }));
        EXPECT_NE(dialogs()->getAccountBindUI(), nullptr);
        // The next turn of the loop taps this button again, so a case has to leave it present and
        // enabled.
        ASSERT_NE(block->getBindButton(), nullptr);
        EXPECT_TRUE(block->getBindButton()->getEnable());
        EXPECT_EQ(block->getSwitchButton(), nullptr);
        EXPECT_EQ(GlobalData::userLoginData->getAccount()->getAccountName(), "guest10003");
        // A failed bind leaves the form open, so the test closes it before the next tap asks for
        // one.
        dialogs()->hideAccountBindUI();
        // The next case's text must be its own, not this one's still floating.
        ASSERT_TRUE(
            runUntil([] { return !engine::SceneDriver::findByType<FloatingDialog>(engine::SceneDriver::root()); }));
    }
    Global::PLATFORM_SERVER_PORT = accountPort;
    // None of the five cases, not even the [0] without a name, lets the rename go on to the game
    // server.
    EXPECT_EQ(gameParams("PO.CHANGE_USERNAME").size(), 0u);
}

TEST_F(GuanliUITest, AChangeReplyWithoutAProfileIsAFailure) {
    GuanliUI* block = openAsGuest();
    ASSERT_NE(block, nullptr);
    // The account server accepts the bind here and the game server's rename reply is cut down to
    // its success code. The bind needs both steps, so a bare [0] in the second one ends with the
    // failure text and no success text.
    servers->gameData().setCommand("PO.CHANGE_USERNAME", [](const standin::CommandServer::Call&) { return "[0]"; });
    engine::SceneDriver::tapNode(block->getBindButton());
    fillBindForm("swordsman", "plumblossom");
    ASSERT_TRUE(runUntil([&] { return floated(text("tqd_314")); }));
    EXPECT_FALSE(floated(text("tqd_317")));
    EXPECT_NE(dialogs()->getAccountBindUI(), nullptr);
    ASSERT_NE(block->getBindButton(), nullptr);
    EXPECT_TRUE(block->getBindButton()->getEnable());
    EXPECT_EQ(GlobalData::user->getUserBaseData()->getName(), "Wu Ming");
}

TEST_F(GuanliUITest, TheSwitchQuestionCancelledStaysAndOkReachesTheLoginScreenOnce) {
    enterSampleGame();
    GuanliUI* block = openPanel()->getGuanliUI();
    ASSERT_NE(block->getSwitchButton(), nullptr);
    EXPECT_EQ(block->getBindButton(), nullptr);
    EXPECT_EQ(block->getNameLabel()->getString(), "wanderer");
    // The test owns this reference and gives it up with release() at the end.
    auto* relogins = new PlainCounter(StreamEvent::USER_RELOGIN);

    engine::SceneDriver::tapNode(block->getSwitchButton());
    WarningDialog* question = dialogs()->getWarningDialog();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->getMessage(), text("QieHuanZhangHaoTiShi"));
    engine::SceneDriver::tapNode(question->getCancelButton());
    // The extra frames give a delayed post time to arrive; a count of 0 read straight after the
    // tap would prove little.
    for (int i = 0; i < 5; ++i) frames(1);
    EXPECT_EQ(relogins->count, 0);
    EXPECT_TRUE(inGame());
    EXPECT_EQ(dialogs()->getWarningDialog(), nullptr);

    engine::SceneDriver::tapNode(block->getSwitchButton());
    // The dialog is fetched again, since cancelling closed the first one and question no longer
    // points to the dialog on screen.
    engine::SceneDriver::tapNode(dialogs()->getWarningDialog()->getFirstButton());
    ASSERT_TRUE(runUntil([] { return !inGame() && Global::render->getMainLogin() != nullptr; }));
    // A second relogin post would show up in these frames, after the login screen is already back.
    for (int i = 0; i < 5; ++i) frames(1);
    EXPECT_EQ(relogins->count, 1);
    relogins->release();
}

}  // namespace
