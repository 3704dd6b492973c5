/*
 * Checks messages the servers send unasked and the control port that triggers them. The fixture
 * starts the servers with a control port, then a test puts the sample player in the game and reads
 * pushes from a client's connection, where they carry call id -1. controlLine sends one text line
 * over its own socket and returns the answer. Pushes arrive in order on the connection, so a test
 * reads off the welcome notice before it looks for a later one.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "StandinFixture.h"

namespace standin_testing {
namespace {

/// One line to the control port and its answer line; "" when none came.
std::string controlLine(std::uint16_t port, const std::string& line) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // A receive gives up after two seconds, so a server that sends no answer ends the loop below
    // with an empty or partial text instead of hanging the test.
    timeval wait{2, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string answer;
    // MSG_NOSIGNAL makes a send on a connection closed by the other side return an error;
    // otherwise SIGPIPE would end the whole test program. The answer is read only when the full
    // line was sent.
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::send(fd, line.data(), line.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(line.size())) {
        char c = 0;
        while (::recv(fd, &c, 1, 0) == 1 && c != '\n') answer += c;
    }
    ::close(fd);
    return answer;
}

class PushCommandsTest : public StandinTest {
protected:
    // Replaces the base SetUp without calling it, since startServers already builds the servers
    // and connects the three clients. Control port 0 asks for one on a free port; left unset,
    // control() is null, as the last test checks.
    void SetUp() override {
        standin::StandinServers::Options withControl = options();
        withControl.controlPort = 0;
        startServers(withControl);
    }

    /// The sample player in the game on `client`.
    void enterSamplePlayer(WireClient& client) {
        // The account login must come first: enterServer asks on that same account connection for
        // the player id, which the game login then sends.
        ASSERT_EQ(intAt(login("wanderer", "jianghu"), 0), 0);
        ASSERT_EQ(enterServer(1), 20001);
        ASSERT_EQ(intAt(client.call("SS.LOGIN_SERVER", Json().add(20001).add(10001).add("wanderer").text()), 0), 0);
    }
};

TEST_F(PushCommandsTest, AGameLoginIsFollowedByTheWelcomeNotice) {
    enterSamplePlayer(gameData);
    // Checked before any read, so a notice that overtook the login reply would show up here.
    EXPECT_TRUE(gameData.pushes().empty()) << "the reply comes first";
    std::optional<WireClient::Reply> notice = gameData.read();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->callId, -1);
    EXPECT_EQ(notice->command, "PO.SYS_NOTICE_N");
    EXPECT_EQ(notice->version, WireClient::kVersion);
    const rapidjson::Value& row = at(notice->data, 0);
    ASSERT_EQ(sizeOf(row), 6u) << "[id, content, repeat, repeattime, active, type]";
    EXPECT_NE(textAt(row, 1).find("Welcome"), std::string::npos);
    EXPECT_EQ(intAt(row, 5), 0) << "a notice with petals";
}

TEST_F(PushCommandsTest, ASecondLoginOfThePlayerTellsTheFirstConnection) {
    enterSamplePlayer(gameData);
    // Without this read the next one would return the welcome instead of the message about the
    // second login.
    ASSERT_TRUE(gameData.read());  // the welcome
    WireClient second;
    ASSERT_TRUE(second.connect(servers->gameData().port()));
    ASSERT_EQ(intAt(account.call("PLT.LOGOUT_PLAT", Json().add(1).text()), 0), 0);
    ASSERT_EQ(intAt(second.call("SS.LOGIN_SERVER", Json().add(20001).add(10001).add("wanderer").text()), 0), 0);

    std::optional<WireClient::Reply> told = gameData.read();
    ASSERT_TRUE(told);
    EXPECT_EQ(told->command, "SS.LOG_S_R");
    EXPECT_EQ(intAt(told->data, 0), 46);
    // Connections are looked up by number: 1 is the fixture's client, 2 the one opened here. A
    // session of 0 means no player, so the player has moved from the first to the second.
    EXPECT_EQ(servers->gameData().sessionOf(1), 0) << "the older connection has lost its session";
    EXPECT_EQ(servers->gameData().sessionOf(2), 20001);
    std::optional<WireClient::Reply> welcome = second.read();
    ASSERT_TRUE(welcome);
    EXPECT_EQ(welcome->command, "PO.SYS_NOTICE_N");
}

TEST_F(PushCommandsTest, TheControlPortPushesToEveryLoggedInClient) {
    ASSERT_NE(servers->control(), nullptr);
    const std::uint16_t port = servers->control()->port();
    // The number after "ok" counts the clients reached. A sound push with nobody logged in is
    // therefore no error but "ok 0"; after the login below it is "ok 1".
    EXPECT_EQ(controlLine(port, "game PO.SHOUHUA_N []\n"), "ok 0") << "nobody in the game yet";

    enterSamplePlayer(gameData);
    ASSERT_TRUE(gameData.read());  // the welcome
    EXPECT_EQ(controlLine(port, "game CGO.ZD_COSTNUM_N [3]\n"), "ok 1");
    std::optional<WireClient::Reply> pushed = gameData.read();
    ASSERT_TRUE(pushed);
    EXPECT_EQ(pushed->callId, -1);
    EXPECT_EQ(pushed->command, "CGO.ZD_COSTNUM_N");
    EXPECT_EQ(intAt(pushed->data, 0), 3);

    // Chat has its own login on its own connection, and it is made before the chat push is
    // expected to reach one client.
    EXPECT_EQ(textAt(chat.call("CT.LOGIN", Json().add(20001).text()), 0), "Y");
    EXPECT_EQ(controlLine(port, "chat CT.CRC_N []\n"), "ok 1");
    std::optional<WireClient::Reply> chatPush = chat.read();
    ASSERT_TRUE(chatPush);
    EXPECT_EQ(chatPush->command, "CT.CRC_N");
}

TEST_F(PushCommandsTest, TheControlPortRefusesWhatIsNoPush) {
    const standin::ControlPort& control = *servers->control();
    struct Case {
        const char* line;
        const char* answer;
    };
    // The cases go through the line's parts in turn: missing data, unknown server, bad command
    // name, bad JSON, then a sound line. In the control-byte case the hex escape ends before X,
    // which is no hex digit, so the name holds byte 1 and then X.
    const Case cases[] = {
        {"game PO.SHOUHUA_N", "error want: game|chat COMMAND JSON"},
        {"moon PO.SHOUHUA_N []", "error no server moon"},
        {"game SHOUHUA []", "error not a command name"},
        {"game PO.\x01X []", "error not a command name"},
        {"game PO.SHOUHUA_N [1,", "error the data is not JSON"},
        {"game PO.SHOUHUA_N [1e-2147483640]", "error the data is not JSON"},
        {"game PO.SHOUHUA_N []", "ok 0"},
    };
    for (const Case& c : cases) EXPECT_EQ(control.handleLine(c.line), c.answer) << c.line;

    // The prefix alone puts this line over the limit, and it has no newline: the refusal has to
    // come while the line is still unfinished. That is why it goes through the socket and not
    // through handleLine.
    const std::string tooLong = "game PO.SHOUHUA_N [\"" + std::string(standin::ControlPort::kMaxLineBytes, 'x');
    EXPECT_EQ(controlLine(control.port(), tooLong), "error line too long");
}

TEST(PushCommandsOff, NoControlPortUnlessAskedFor) {
    testing_support::LogCapture log;
    standin::StandinServers::Options options;
    options.ports = standin::StandinConfig{0, 0, 0};
    options.maxRunTime = std::chrono::seconds(10);
    standin::StandinServers servers(options);
    ASSERT_TRUE(servers.start());
    EXPECT_EQ(servers.control(), nullptr);
}

}  // namespace
}  // namespace standin_testing
