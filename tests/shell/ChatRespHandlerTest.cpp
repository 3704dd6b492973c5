#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChatFixture.h"
#include "ShellFixture.h"
#include "core/RootServices.h"
#include "core/events/StreamEvent.h"
#include "engine/platform/Md5.h"
#include "net/CChatServerManager.h"
#include "net/ChatReq.h"
#include "shell/ChatChannelType.h"
#include "shell/ChatData.h"
#include "shell/ChatRespHandler.h"
#include "shell/ChatStringUtil.h"
#include "shell/IChatInfo.h"
#include "shell/MainChat.h"
#include "shell/PrivateChatData.h"
#include "shell/SingleChatItem.h"
#include "standin/ReplyArray.h"
#include "standin/WireClient.h"
#include "support/EngineFixture.h"

using chat_testing::ChatTest;
using chat_testing::kMe;
using engine::Array;
using engine::Integer;
using engine::String;
using testing_support::LogCapture;

namespace {

// Filled by the floatingMsg hook that SetUp installs. It outlives a single test, so it is emptied
// in SetUp and again before each table case; leftovers would break the exact comparison.
std::vector<std::string> g_floated;

class ChatRespHandlerTest : public ChatTest {
protected:
    void SetUp() override {
        ChatTest::SetUp();
        g_floated.clear();
        RootServices::install({.floatingMsg = [](const std::string& text) { g_floated.push_back(text); }});
        Global::chatdata = ChatData::create();
        // The extra reference keeps the store alive when a test drains the autorelease pool;
        // TearDown gives it back. The handler below is held the same way.
        Global::chatdata->retain();
        handler = ChatRespHandler::create();
        handler->retain();
    }
    void TearDown() override {
        engine::safeRelease(handler);
        engine::safeRelease(Global::chatdata);
        // Installing an empty set replaces the hooks as a whole, so no later test writes into
        // g_floated through the one from SetUp.
        RootServices::install({});
        ChatTest::TearDown();
    }
    /// Records in the lists of channels 0, 2, 4 and 5.
    static int filed() {
        int n = 0;
        // Channel 3 is left out because private lines go to a store of their own; a private line
        // that lands therefore counts 0 here.
        for (int channel : {0, 2, 4, 5}) n += static_cast<int>(Global::chatdata->getChatList(channel)->count());
        return n;
    }

    ChatRespHandler* handler = nullptr;
};

// Runs one push per row and checks four effects together: the record filed, the event posted, the
// text floated and the log. A push that lands files one record and posts one event. A refused or
// malformed one does neither, and only the malformed one is logged.
TEST_F(ChatRespHandlerTest, EachPushLandsInTheChannelItNamesOrIsRefusedWhole) {
    // This adds to the hooks that SetUp installed, so it has to come after; another install()
    // would replace the set and lose the error texts.
    ChatStringUtil::installErrorTexts();
    struct Case {
        const char* what;
        const char* command;
        Array* data;
        int channel;          // list that gets the record; 3 the private store; -1 nothing
        int posted;           // channel of "hasNewChatInfo"
        const char* floated;  // "" none
        bool logged;          // a malformed push
    };
    // The arrays here and in the table are held by the autorelease pool alone, so the pool must
    // not be drained before the last row has run.
    Array* invite = Array::createWith({player(30001, "Su Yan"), Integer::create(0), Integer::create(30001)});
    // The list and the posted channel are separate columns because they can differ: the first row
    // names channel 1, is filed in list 0 and still posts 1. In a refused push the first number is
    // the error code, so 10 floats "[tqd_94]" and 8 floats "[tqd_92]". The GM line and the
    // invitation are refused without a text.
    const Case cases[] = {
        {"world line in channel 1: the channel of the push", "CT.WD_M",
         Array::createWith({Integer::create(0), Integer::create(1), line(30001, "Su Yan", "hi")}), 0, 1, "", false},
        {"guild line", "CT.GC_M", Array::createWith({Integer::create(0), Integer::create(2), line(30001, "a", "b")}), 2,
         2, "", false},
        {"private line", "CT.PC_M",
         Array::createWith({Integer::create(0), Integer::create(3), privateLine(30001, kMe, "psst")}), 3, 3, "", false},
        {"GM line", "CT.GMC_M", Array::createWith({Integer::create(0), Integer::create(5), line(kMe, "me", "help")}), 5,
         5, "", false},
        {"invitation", "CT.SI_M", Array::createWith({Integer::create(0), Integer::create(0), invite}), 0, 0, "", false},
        {"notice", "CT.SCN_N", Array::createWith({Integer::create(1), String::create("rest at six")}), 4, 4, "", false},
        {"refused line floats its error", "CT.WD_M", Array::createWith({Integer::create(10)}), -1, -1, "[tqd_94]",
         false},
        {"refused private line", "CT.PC_M", Array::createWith({Integer::create(8)}), -1, -1, "[tqd_92]", false},
        {"refused GM line is silent", "CT.GMC_M", Array::createWith({Integer::create(3)}), -1, -1, "", false},
        {"refused invitation is silent", "CT.SI_M", Array::createWith({Integer::create(1)}), -1, -1, "", false},
        {"code only", "CT.WD_M", Array::createWith({Integer::create(0)}), -1, -1, "", true},
        {"no record", "CT.WD_M", Array::createWith({Integer::create(0), Integer::create(1)}), -1, -1, "", true},
        {"record not an array", "CT.GC_M",
         Array::createWith({Integer::create(0), Integer::create(2), String::create("hi")}), -1, -1, "", true},
        {"channel not a number", "CT.WD_M",
         Array::createWith({Integer::create(0), String::create("1"), line(1, "a", "b")}), -1, -1, "", true},
        {"code not a number", "CT.WD_M",
         Array::createWith({String::create("0"), Integer::create(1), line(1, "a", "b")}), -1, -1, "", true},
        {"empty push", "CT.SI_M", Array::create(), -1, -1, "", true},
        {"notice without its text", "CT.SCN_N", Array::createWith({Integer::create(1)}), -1, -1, "", true},
        {"keep-alive", "CT.CHAT_KEEPALIVE_RESULT", Array::create(), -1, -1, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new store for each row lets the counts below start from zero instead of adding up over
        // the table.
        engine::safeRelease(Global::chatdata);
        Global::chatdata = ChatData::create();
        Global::chatdata->retain();
        events->clear();
        g_floated.clear();
        // Declared inside the loop so that it captures the messages of this one push only.
        LogCapture log;
        handler->handleResp(c.command, c.data);

        const bool landed = c.channel >= 0;
        // A private line expects 0 because filed() skips channel 3; its arrival shows only in the
        // event checked below.
        EXPECT_EQ(filed(), landed && c.channel != 3 ? 1 : 0);
        if (landed && c.channel != 3) {
            EXPECT_EQ(Global::chatdata->getChatList(c.channel)->count(), 1u);
        }
        EXPECT_EQ(events->count(ChatEvent::HASNEW_CHATINFO), landed ? 1 : 0);
        if (landed) {
            EXPECT_EQ(intAt(events->last(ChatEvent::HASNEW_CHATINFO), 0), c.posted);
        }
        // Compares the whole list, so a second message or an unexpected one fails too; an empty
        // expected text stands for no message at all.
        EXPECT_EQ(g_floated, *c.floated ? std::vector<std::string>{c.floated} : std::vector<std::string>{});
        EXPECT_EQ(log.contains("malformed"), c.logged);
    }
    // A null push is nothing at all.
    LogCapture log;
    // Null differs from the empty array in the table: the empty one is logged as malformed, while
    // null leaves no line of the handler in the log.
    for (const char* command : {"CT.WD_M", "CT.PC_M", "CT.SI_M", "CT.SCN_N"}) handler->handleResp(command, nullptr);
    EXPECT_EQ(log.count("ChatRespHandler"), 0);
}

TEST_F(ChatRespHandlerTest, WithoutAChatStoreEveryPushIsLoggedAndDropped) {
    // Relies on safeRelease leaving the pointer null: the handler has to see that there is no
    // store, and TearDown releases the same variable again.
    engine::safeRelease(Global::chatdata);
    LogCapture log;
    const std::pair<const char*, Array*> pushes[] = {
        {"CT.WD_M", Array::createWith({Integer::create(0), Integer::create(0), line(30001, "a", "b")})},
        {"CT.PC_M", Array::createWith({Integer::create(0), Integer::create(3), privateLine(30001, kMe, "b")})},
        {"CT.RGMC_M", Array::createWith({Array::createWith({String::create("gm"), Integer::create(1)})})},
        {"CT.SCN_N", Array::createWith({Integer::create(1), String::create("n")})},
    };
    for (const auto& [command, data] : pushes) handler->handleResp(command, data);
    // One line for each of the four pushes. They are all well formed, so the absent store is the
    // only reason to drop them.
    EXPECT_EQ(log.count("without a chat store, dropped"), 4);
    EXPECT_TRUE(events->seen.empty());
}

TEST_F(ChatRespHandlerTest, TheGmHistoryTwiceIsHeldOnceAndItsBadEntriesAreSkipped) {
    // Builds new objects on each call, so the second push shares none with the first and a repeat
    // can only be recognised by its content.
    auto history = [] {
        return Array::createWith({Array::createWith({String::create("welcome"), Integer::create(1)}),
                                  Integer::create(5), Array::createWith({Integer::create(2)}),
                                  Array::createWith({String::create("maintenance"), Integer::create(2)})});
    };
    LogCapture log;
    handler->handleResp("CT.RGMC_M", history());
    handler->handleResp("CT.RGMC_M", history());
    Array* system = Global::chatdata->getChatList(ChatChannelType::SYSTEM);
    // Each push holds two usable entries, four in all, yet two are kept. They stay in the order
    // sent, which puts "maintenance" at index 1.
    ASSERT_EQ(system->count(), 2u);
    EXPECT_EQ(engine::as<GmChatInfo>(system->objectAt(1))->getText(), "maintenance");
    // The second push adds nothing to the list but still posts its event.
    EXPECT_EQ(events->count(ChatEvent::HASNEW_CHATINFO), 2);
    // Two entries per push are bad, the bare 5 and the array [2] that has no text, so two pushes
    // give 4 log lines. A bad entry does not stop the ones after it.
    EXPECT_EQ(log.count("malformed CT.RGMC_M"), 4);

    handler->handleResp("CT.RGMC_M", String::create("welcome"));
    EXPECT_EQ(events->count(ChatEvent::HASNEW_CHATINFO), 2) << "not a list: nothing";
}

TEST_F(ChatRespHandlerTest, WhatTheStoreKeepsOutlivesThePush) {
    {
        Array* invite = Array::createWith({player(30001, "Su Yan"), Integer::create(1), String::create("Misty Peak")});
        handler->handleResp("CT.SI_M", Array::createWith({Integer::create(0), Integer::create(0), invite}));
        handler->handleResp("CT.PC_M",
                            Array::createWith({Integer::create(0), Integer::create(3), privateLine(kMe, 30002, "yo")}));
    }
    // The recorder hands out the payloads of past events, so it is emptied before the drain;
    // otherwise it could be what keeps the objects alive instead of the store.
    events->clear();
    engine::drainAutoreleasePool();  // the push data is gone
    auto* record = engine::as<InviteChatInfo>(Global::chatdata->getChatList(ChatChannelType::WORLD)->objectAt(0));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->getSender()->getName(), "Su Yan");
    EXPECT_EQ(engine::as<String>(record->getExtra())->getString(), "Misty Peak");
    // Built after the drain from the record's own sender and extra. The place name stands between
    // two texts, which show as bracketed keys because the test's text table echoes them.
    EXPECT_EQ(Global::chatdata->getNextChatStr(), "Su Yan: [tqd_100]Misty Peak[tqd_101]");
}

// --- over loopback, against the stand-in servers ------------------------------------------

constexpr const char* kWanderer = "wanderer";  // player 20001 "Lin Feng" on server 1
constexpr const char* kPassword = "jianghu";

// Posts the timer event n times without running a frame in between, so a time-out counted in ticks
// can expire while the server's answer is still unread.
void tick(int n) {
    for (int i = 0; i < n; ++i) engine::NotificationCenter::getInstance()->postNotification(Render::GLOBAL_TIMER_EVENT);
}

// Runs the real connections. No test here creates the chat store; it appears while the game is
// running, and TearDown releases it.
class ChatConnectionTest : public shell_testing::ShellTest {
protected:
    void TearDown() override {
        engine::safeRelease(Global::chatdata);
        ShellTest::TearDown();
    }
    /// Signed in as the sample player, in the game (whose chat bar opens chat).
    void play() {
        // Has to come before the game starts, or the notice of the first chat login could be
        // missed and openChat() would wait in vain.
        recorder->observe(StreamEvent::CHATSERVER_CONNECTED);
        startRoot();
        // A failed ASSERT leaves only this helper, not the calling test, which then goes on to its
        // own ASSERT on openChat().
        ASSERT_TRUE(enterGame(kWanderer, kPassword));
        ASSERT_TRUE(runUntil(inGame));
    }
    /// True once the chat server has accepted the player.
    bool openChat() {
        // The count is not reset, so this returns at once after the first login. To wait for a
        // later login a test compares the count itself.
        return runUntil([&] { return recorder->notices > 0; });
    }
    [[nodiscard]] static std::size_t worldLines() {
        // Answers 0 while there is no store yet, so it can be polled from the start.
        return Global::chatdata ? Global::chatdata->getChatList(ChatChannelType::WORLD)->count() : 0;
    }
};

TEST_F(ChatConnectionTest, AReconnectRequestDoesNothingBeforeChatWasOpenedAndReconnectsAfter) {
    recorder->observe(StreamEvent::CHATSERVER_CONNECTED);
    startRoot();
    standin::LoopbackServer& wire = servers->chat().loopback();
    ChatRespHandler::create()->handleResp("CT.CRC_N", engine::Array::create());
    // Gives a wrongly started connection ten frames to show up before the count is checked for
    // zero.
    frames(10);
    EXPECT_EQ(wire.acceptedCount(), 0);
    EXPECT_FALSE(network()->getChatManager()->isServerConnected());

    ASSERT_TRUE(enterGame(kWanderer, kPassword));
    ASSERT_TRUE(runUntil(inGame));
    ASSERT_TRUE(openChat());
    // The baseline for the reconnect below, which has to raise this to 2.
    EXPECT_EQ(chatRequests("CT.LOGIN"), 1);
    // The chat login's recent lines and invitations come first.
    ASSERT_TRUE(runUntil([] { return worldLines() == 5; }));
    // A line pushed by the chat server reaches the store through the chat connection.
    wire.push(wire.lastClient(), Global::g_version, "CT.WD_M",
              R"([0, 1, [[30001, "Su Yan", 1, 31, 10002, "", 4], "evening all", 1798300800]])");
    // The push takes the list from the 5 lines of the login to 6, so the new line is at index 5,
    // the end.
    ASSERT_TRUE(runUntil([] { return worldLines() == 6; }));
    auto* line = engine::as<IChatInfo>(Global::chatdata->getChatList(ChatChannelType::WORLD)->objectAt(5));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->makeSimpleStr(), "Su Yan: evening all");

    wire.push(wire.lastClient(), Global::g_version, "CT.CRC_N", "[]");
    // The first notice came from openChat(), so the second can only come from the login that
    // follows the reconnect request.
    ASSERT_TRUE(runUntil([&] { return recorder->notices == 2; })) << "logged in to chat again";
    EXPECT_EQ(wire.acceptedCount(), 2);
    EXPECT_EQ(chatRequests("CT.LOGIN"), 2);
    // Only the chat connection is replaced; the game connection stays up throughout.
    EXPECT_TRUE(network()->getDataManager()->isServerConnected());
}

TEST_F(ChatConnectionTest, ATimedOutContactListLeavesTheGameConnectionUp) {
    play();
    ASSERT_TRUE(openChat());
    standin::LoopbackServer& game = servers->gameData().loopback();
    // Taken before the time-out, so that a reconnect of the game connection would show as a higher
    // count.
    const int accepted = game.acceptedCount();

    // Twenty ticks before the answer is read: the chat call runs out.
    Global::chatdata->getPrivateChatData()->initLatestChatInfo();
    EXPECT_TRUE(masked());
    // No frame runs during these ticks, so the call expires although the server may already have
    // answered.
    tick(CTimedRpcContainer::DEFAULT_TIMEOUT);
    EXPECT_FALSE(masked());
    EXPECT_TRUE(floated(text("tqd_282")));
    EXPECT_TRUE(network()->getDataManager()->isServerConnected());

    // Leaves plenty of time for a reconnect to start and for the late answer to come in; the
    // checks below show that neither has an effect.
    engine::Director::getInstance()->advance(23.0);
    EXPECT_EQ(game.acceptedCount(), accepted) << "no reconnect was started";
    // The one request is the login from entering the game; a reconnect would have to send another.
    EXPECT_EQ(gameRequests(SessionReq::LOGIN_SERVER), 1);
    EXPECT_TRUE(network()->getDataManager()->isServerConnected());
    EXPECT_TRUE(network()->getChatManager()->isServerConnected());
    EXPECT_FALSE(Global::chatdata->getPrivateChatData()->isLatestLoaded()) << "the late answer is dropped";
}

TEST_F(ChatConnectionTest, TheSamplePlayerFindsHisContactsConversationsAndTheGmHistory) {
    play();
    ASSERT_TRUE(openChat());
    PrivateChatData* privateChat = Global::chatdata->getPrivateChatData();
    privateChat->initLatestChatInfo();
    ASSERT_TRUE(runUntil([&] { return privateChat->isLatestLoaded(); }));
    ASSERT_EQ(privateChat->getContacts()->size(), 2);
    PrivateLatestChatInfo* suYan = privateChat->getContact(30001);
    ASSERT_NE(suYan, nullptr);
    EXPECT_EQ(suYan->getPlayer()->getName(), "Su Yan");
    EXPECT_EQ(suYan->getLastMessage()->getText(), "Floor seven then. Bring pills.");

    privateChat->initPrivateChatList(30002);
    ASSERT_TRUE(runUntil([&] { return privateChat->getConversation(30002) != nullptr; }));
    // This pointer is kept across the later sends, so the test also requires that new lines are
    // added to this same array.
    engine::Array* talk = privateChat->getConversation(30002);
    ASSERT_EQ(talk->count(), 2u);
    auto* mine = engine::as<PrivateChatInfo>(talk->objectAt(1));
    EXPECT_EQ(mine->getSender()->getName(), "Lin Feng");
    EXPECT_EQ(mine->getReceiver()->getName(), "Old Zhou");

    // A private line goes to the chat server and comes back into the open conversation.
    network()->getChatManager()->sendCmd(ChatReq::PRIVATE_CHAT,
                                         params({engine::Integer::create(30002), engine::Integer::create(3),
                                                 engine::String::create("Tomorrow at dawn?")}));
    // Old Zhou answers at once.
    ASSERT_TRUE(runUntil([&] { return talk->count() == 4; }));
    // The two loaded lines take indexes 0 and 1, the line just sent is at 2 and Old Zhou's answer
    // at 3, which makes the 4 waited for above.
    EXPECT_EQ(engine::as<PrivateChatInfo>(talk->objectAt(2))->getText(), "Tomorrow at dawn?");
    // Compares addresses: the traffic with player 30002 must not rebuild the contact of player
    // 30001.
    EXPECT_EQ(suYan, privateChat->getContact(30001));
    EXPECT_EQ(privateChat->getContact(30002)->getLastMessage()->getSender()->getName(), "Old Zhou");

    // The service tab asks for the GM history at each visit; it is kept once.
    for (int visit = 0; visit < 2; ++visit) {
        network()->getChatManager()->sendCmd(ChatReq::READ_GMCHAT, engine::Array::create());
        ASSERT_TRUE(runUntil([&] { return chatRequests(ChatReq::READ_GMCHAT) == visit + 1; }));
        // The wait above sees the request arrive at the server; these frames let the answer travel
        // back before the next visit.
        frames(20);
    }
    ASSERT_TRUE(runUntil([] { return Global::chatdata->getChatList(ChatChannelType::SYSTEM)->count() == 2; }));
    // The count may reach 2 before the second answer is handled, so a few more frames run before
    // it is checked again.
    frames(10);
    EXPECT_EQ(Global::chatdata->getChatList(ChatChannelType::SYSTEM)->count(), 2u);

    // A world line goes round through the chat server to every chat client, the sender too.
    ChatReq::setLastChatTime(0);
    // The recent lines have to be in first: the wait for 6 below then means these 5 and the line
    // sent here.
    ASSERT_TRUE(runUntil([] { return worldLines() == 5; })) << "the chat login's recent lines";
    ChatReq::worldChat(ChatChannelType::WORLD, "Anyone for the tower?");
    ASSERT_TRUE(runUntil([] { return worldLines() == 6; }));
    auto* line = engine::as<IChatInfo>(Global::chatdata->getChatList(ChatChannelType::WORLD)->objectAt(5));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->makeSimpleStr(), "Lin Feng: Anyone for the tower?");
}

TEST_F(ChatConnectionTest, OpeningPrivateChatByNameLooksThePlayerUpOnce) {
    play();
    ASSERT_TRUE(openChat());
    Global::render->showChatUI(ChatChannelType::PRIVATE, true, "Su Yan", nullptr);
    auto* screen = dynamic_cast<MainChat*>(Global::render->getMainChat());
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(runUntil([&] { return screen->isPrivateMode() && screen->getRows()->count() == 3; }));
    // A surplus lookup would be sent during these frames and make the count below 2.
    frames(10);
    EXPECT_EQ(chatRequests(ChatReq::PRIRECORDS_SOUSUO), 1);
    EXPECT_EQ(screen->getTargetPlayer()->getPlayerId(), 30001);
    // Asked again for the screen that is there, it looks the player up again.
    Global::render->showChatUI(ChatChannelType::PRIVATE, true, "Su Yan", nullptr);
    ASSERT_TRUE(runUntil([&] { return chatRequests(ChatReq::PRIRECORDS_SOUSUO) == 2; }));
}

// Plays the second player by raw commands, so a line can be followed from one end to the other in
// both directions.
TEST_F(ChatConnectionTest, TwoPlayersHearEachOtherOverLoopback) {
    play();
    ASSERT_TRUE(openChat());
    ASSERT_TRUE(runUntil([] { return worldLines() == 5; }));
    Global::render->showChatUI(0, false, "", nullptr);
    auto* screen = dynamic_cast<MainChat*>(Global::render->getMainChat());
    ASSERT_NE(screen, nullptr);

    // The other player: a new account whose character enters the game and the chat by the wire.
    using standin_testing::WireClient;
    using Json = standin::ReplyArray;
    // The other player needs a connection to each of the three servers; the ids from the account
    // answers are passed on to the other two.
    WireClient account, game, chat;
    ASSERT_TRUE(account.connect(servers->account().port()));
    ASSERT_TRUE(game.connect(servers->gameData().port()));
    ASSERT_TRUE(chat.connect(servers->chat().port()));
    const std::string name = "far-river";
    rapidjson::Document made =
        account.call("PLT.REG_PLAT",
                     Json().add(name).add(engine::Md5::hexDigest("secret-far")).add("appstore").addFlag(false).text());
    // The size is tested before made[1] is read, because indexing a rapidjson array past its end
    // is not allowed.
    ASSERT_TRUE(made.IsArray() && made.Size() > 1 && made[1].IsArray() && made[1][0].IsInt());
    const int userId = made[1][0].GetInt();
    // The second element of this answer is the id under which the other player logs in to the game
    // and the chat below, and by which the contact is looked up.
    rapidjson::Document entered = account.call("PLT.LOGOUT_PLAT", Json().add(kServerId).text());
    ASSERT_TRUE(entered.IsArray() && entered.Size() > 1 && entered[1].IsInt());
    const int other = entered[1].GetInt();
    game.call("SS.LOGIN_SERVER", Json().add(other).add(userId).add(name).text());
    rapidjson::Document character =
        game.call("SS.CREATE_C", Json().add(1).add(10001).add("Yuan Qiu").add(userId).add(name).text());
    ASSERT_TRUE(character.IsArray() && character[0].IsInt() && character[0].GetInt() == 0);
    rapidjson::Document chatLogin = chat.call("CT.LOGIN", Json().add(other).text());
    ASSERT_TRUE(chatLogin.IsArray() && chatLogin[0].IsString());
    // The chat server has to have accepted the login before the world line is sent.
    ASSERT_STREQ(chatLogin[0].GetString(), "Y");

    // Its world line reaches the ticker's list and the open world tab.
    ASSERT_TRUE(chat.send("CT.WC", Json().add(0).add("Hello from afar").text(), -1));
    ASSERT_TRUE(runUntil([] { return worldLines() == 6; }));
    engine::Array* all = Global::chatdata->getChatList(ChatChannelType::ALL);
    // The same push must have reached two places: the end of this list and, checked next, the last
    // row of the open screen.
    EXPECT_EQ(engine::as<IChatInfo>(all->objectAt(all->count() - 1))->makeSimpleStr(), "Yuan Qiu: Hello from afar");
    auto* row = engine::as<SingleChatItem>(screen->getRows()->objectAt(screen->getRows()->count() - 1));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getRecord()->getchatcontent(), "Hello from afar");

    // A private line to it reaches both and makes the contact.
    PrivateChatData* privateChat = Global::chatdata->getPrivateChatData();
    privateChat->initLatestChatInfo();
    ASSERT_TRUE(runUntil([&] { return privateChat->isLatestLoaded(); }));
    // Shows that the contact is missing after loading, so its later appearance is due to the
    // private line.
    EXPECT_EQ(privateChat->getContact(other), nullptr);
    network()->getChatManager()->sendCmd(
        ChatReq::PRIVATE_CHAT,
        params({engine::Integer::create(other), engine::Integer::create(3), engine::String::create("Over here!")}));
    ASSERT_TRUE(runUntil([&] { return privateChat->getContact(other) != nullptr; }));
    EXPECT_EQ(privateChat->getContact(other)->getPlayer()->getName(), "Yuan Qiu");
    EXPECT_EQ(privateChat->getContact(other)->getLastMessage()->getText(), "Over here!");
    bool heard = false;
    for (int i = 0; i < 20 && !heard; ++i) {
        // Other pushes, such as the player's own world line, may be queued ahead of the private
        // one. Up to 20 messages are read, and the loop stops early when read() returns nothing.
        std::optional<WireClient::Reply> push = chat.read();
        if (!push) break;
        heard = push->command == "CT.PC_M";
    }
    EXPECT_TRUE(heard) << "the other end got the line";
}

}  // namespace
