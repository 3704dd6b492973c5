/*
 * Drives a CGameSocket against a loopback server and checks which notices its owner receives and
 * what state the socket is left in. The socket, its recording owner and the server come from the
 * SocketTest fixture. Notices land in owner->events while a test pumps, so a test acts, pumps
 * until the expected notice arrives, and often pumps a little longer to catch one too many. The
 * cases cover failed connects, lost and closed connections, send buffering, and the life of the
 * connect and receive threads.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "net/SocketFixture.h"

using net_testing::SocketTest;

namespace {

constexpr const char* kConnected = CGameSocket::SOCKET_CONNECTED;
constexpr const char* kConnectFail = CGameSocket::SOCKET_CONNECTFAIL;
constexpr const char* kDisconnected = CGameSocket::SOCKET_DISCONNECTED;

class CGameSocketTest : public SocketTest {};

/// A loopback port that refuses connections: bound, never listening, held for the test.
class RefusingPort {
public:
    // The zeroed address leaves sin_port at 0, which makes bind choose a free port; getsockname
    // then reads that choice back. As listen is never called, a connect to the port is refused.
    RefusingPort() {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
    }
    ~RefusingPort() { ::close(m_fd); }
    [[nodiscard]] int port() const { return m_port; }

private:
    int m_fd = -1;
    int m_port = 0;
};

// Counts the threads of this process, the caller included, from Linux's /proc/self/task, which has
// one entry per thread. The test compares readings with a base instead of relying on an absolute
// number.
std::size_t threadCount() {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++n;
    return n;
}

TEST_F(CGameSocketTest, RefusedPortGivesConnectFail) {
    testing_support::LogCapture logs;
    RefusingPort refusing;
    socket->setTarget("127.0.0.1", refusing.port());
    socket->startConnect();
    ASSERT_TRUE(pumpUntil([&] { return !owner->events.empty(); }));
    // A surplus notice would need time to arrive; the comparison with a one-element list then
    // catches it.
    pumpFor(std::chrono::milliseconds(50));
    EXPECT_EQ(owner->events, std::vector<std::string>{kConnectFail});
    EXPECT_FALSE(socket->isConnected());
    EXPECT_EQ(socket->StartRecvThread(), -1);
}

TEST_F(CGameSocketTest, HostsThatAreNotShortIPv4LiteralsFailWithoutConnecting) {
    testing_support::LogCapture logs;
    ASSERT_TRUE(server.start());
    const char* hosts[] = {
        "127.000.000.0001",  // 16 characters
        "127.0.0.1.example.org", "localhost", "example.com", "",
        "255.255.255.255",  // the parser's failure value
    };
    for (const char* host : hosts) {
        owner->events.clear();
        socket->setTarget(host, server.port());
        socket->startConnect();
        ASSERT_TRUE(pumpUntil([&] { return !owner->events.empty(); })) << host;
        EXPECT_EQ(owner->events, std::vector<std::string>{kConnectFail}) << host;
    }
    // Each host was paired with the port of a running server, so a name such as localhost being
    // resolved after all would show up here as an accepted connection.
    EXPECT_EQ(server.acceptedCount(), 0);
}

TEST_F(CGameSocketTest, SilentServerCountsAsConnectedAndHearsNothing) {
    ASSERT_TRUE(connectToServer());
    EXPECT_EQ(socket->getRecvThreadStatus(), 0);
    pumpFor(std::chrono::milliseconds(200));
    EXPECT_EQ(owner->events, std::vector<std::string>{kConnected});
    EXPECT_TRUE(socket->isConnected());
    EXPECT_TRUE(server.receivedBytes(1).empty());  // no keep-alive message of our own
}

TEST_F(CGameSocketTest, PeerCloseIsReportedOnceByTheReceiveThread) {
    testing_support::LogCapture logs;
    ASSERT_TRUE(connectToServer());
    server.closeClient(1);
    ASSERT_TRUE(pumpUntil([&] { return owner->count(kDisconnected) > 0; }));
    pumpFor(std::chrono::milliseconds(100));
    EXPECT_EQ(owner->count(kDisconnected), 1);
    // The main thread now meets the same dead connection through receive and send; the second
    // count below shows that this adds no further notice.
    EXPECT_FALSE(socket->recvFromSock());
    EXPECT_FALSE(socket->isConnected());
    EXPECT_FALSE(socket->SendMsg("x", 1));
    pumpFor(std::chrono::milliseconds(50));
    EXPECT_EQ(owner->count(kDisconnected), 1);
}

TEST_F(CGameSocketTest, PeerCloseNoticedByTheMainThreadIsReportedOnce) {
    testing_support::LogCapture logs;
    // Leaves noticing the close to the recvFromSock calls polled below, which return true until
    // the close has reached this side.
    owner->startReceiveOnConnect = false;
    ASSERT_TRUE(connectToServer());
    server.closeClient(1);
    ASSERT_TRUE(server.waitForClientClosed(1, std::chrono::seconds(5)));
    ASSERT_TRUE(pumpUntil([&] { return !socket->recvFromSock(); }));
    pumpFor(std::chrono::milliseconds(50));
    EXPECT_EQ(owner->count(kDisconnected), 1);
    EXPECT_FALSE(socket->isConnected());
}

TEST_F(CGameSocketTest, MessageBiggerThanTheSendBufferDropsTheConnection) {
    testing_support::LogCapture logs;
    ASSERT_TRUE(connectToServer());
    std::string big(9000, 'x');
    EXPECT_FALSE(socket->SendMsg(big.data(), static_cast<int>(big.size())));
    EXPECT_FALSE(socket->isConnected());
    EXPECT_TRUE(server.waitForClientClosed(1, std::chrono::seconds(5)));
    ASSERT_TRUE(pumpUntil([&] { return owner->count(kDisconnected) > 0; }));
    pumpFor(std::chrono::milliseconds(50));
    EXPECT_EQ(owner->count(kDisconnected), 1);
    // The message is refused whole: not even the part that would have fitted the buffer reaches
    // the server.
    EXPECT_TRUE(server.receivedBytes(1).empty());
}

// The header bytes 0c 27 00 00 are little-endian 0x270c = 9996, and 4 + 9996 gives the 10000 bytes
// of both messages. The header's length of 4 is passed explicitly because a plain C string would
// end at the first zero byte.
TEST_F(CGameSocketTest, QueuedBytesAreFlushedWhenTheNextMessageWouldNotFit) {
    ASSERT_TRUE(connectToServer());
    // Together one request frame as the server reads it (C = 9996), so it keeps the connection.
    std::string first = std::string("\x0c\x27\x00\x00", 4) + std::string(4996, 'a'), second(5000, 'b');
    ASSERT_TRUE(socket->SendMsg(first.data(), 5000));
    EXPECT_EQ(socket->getSendLength(), 5000);
    ASSERT_TRUE(socket->SendMsg(second.data(), 5000));
    EXPECT_EQ(socket->getSendLength(), 5000);  // the first went out to make room
    ASSERT_TRUE(socket->Flush());
    EXPECT_EQ(socket->getSendLength(), 0);
    ASSERT_TRUE(pumpUntil([&] { return server.receivedBytes(1).size() == 10000; }));
    EXPECT_EQ(server.receivedBytes(1), first + second);
    EXPECT_FALSE(socket->SendMsg(nullptr, 1));
    EXPECT_FALSE(socket->SendMsg("x", 0));
}

TEST_F(CGameSocketTest, OneReceiveThreadAtATimeAndItEndsBeforeAReconnect) {
    // Started before the base count, so that threads the server may own are already in it and do
    // not show up as the socket's.
    ASSERT_TRUE(server.start());
    owner->startReceiveOnConnect = false;
    std::size_t base = threadCount();
    ASSERT_TRUE(connectToServer());
    ASSERT_EQ(socket->StartRecvThread(), 0);
    EXPECT_EQ(threadCount(), base + 1);  // the connect thread has been joined
    EXPECT_EQ(socket->StartRecvThread(), 0);
    EXPECT_EQ(threadCount(), base + 1);
    // The count is read right after this call, without pumping, so the receive thread must have
    // ended by the time Destroy returns.
    socket->Destroy();
    EXPECT_EQ(socket->getRecvThreadStatus(), -1);
    EXPECT_EQ(threadCount(), base);
    ASSERT_TRUE(connectToServer());
    ASSERT_EQ(socket->StartRecvThread(), 0);
    EXPECT_EQ(threadCount(), base + 1);
    // Unlike Destroy, this ends the thread but leaves the connection open.
    socket->StopRecvThread();
    EXPECT_EQ(threadCount(), base);
    EXPECT_TRUE(socket->isConnected());
}

TEST_F(CGameSocketTest, OwnDestroyClosesQuietlyAndASecondDestroyIsHarmless) {
    ASSERT_TRUE(connectToServer());
    socket->Destroy();
    socket->Destroy();
    EXPECT_TRUE(server.waitForClientClosed(1, std::chrono::seconds(5)));
    pumpFor(std::chrono::milliseconds(100));
    // Only the connect notice remains: a close requested by this side posts no disconnect notice.
    EXPECT_EQ(owner->events, std::vector<std::string>{kConnected});
    EXPECT_FALSE(socket->isConnected());
    EXPECT_FALSE(socket->Flush());
    EXPECT_FALSE(socket->recvFromSock());
    char buffer[ReceiveRing::kMaxFrameSize];
    int size = sizeof buffer;
    EXPECT_FALSE(socket->ReceiveMsg(buffer, size));
}

TEST_F(CGameSocketTest, ReconnectsAfterALoss) {
    testing_support::LogCapture logs;
    ASSERT_TRUE(connectToServer());
    server.closeClient(1);
    ASSERT_TRUE(pumpUntil([&] { return owner->count(kDisconnected) == 1; }));
    ASSERT_TRUE(connectToServer());
    EXPECT_EQ(server.acceptedCount(), 2);
    EXPECT_EQ(socket->getRecvThreadStatus(), 0);
    server.closeClient(2);
    ASSERT_TRUE(pumpUntil([&] { return owner->count(kDisconnected) == 2; }));  // once per connection
}

TEST_F(CGameSocketTest, ReconnectCancelsAPendingAttemptWithoutANotice) {
    ASSERT_TRUE(server.start());
    socket->setTarget("127.0.0.1", server.port());
    socket->startConnect();
    socket->startConnect();  // the first attempt is cancelled or done; either way one outcome each
    ASSERT_TRUE(pumpUntil([&] { return owner->count(kConnected) >= 1; }));
    pumpFor(std::chrono::milliseconds(50));
    // A cancelled attempt must not be reported as a failed one. Two connect notices are allowed,
    // since the first attempt may finish before the second call.
    EXPECT_EQ(owner->count(kConnectFail), 0);
    EXPECT_LE(owner->count(kConnected), 2);
    EXPECT_TRUE(socket->isConnected());
}

}  // namespace
