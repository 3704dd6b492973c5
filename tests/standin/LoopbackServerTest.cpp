/*
 * Runs LoopbackServer against plain sockets and compares the bytes that come back with frames
 * built by encodeReplyFrame. The socket tests start a server, connect a RawClient and wait for the
 * server to notice clients or requests before they look at its records, because it works alongside
 * the test. Clients are addressed by number, starting at 1 in the order they connect. The last
 * test needs no server and checks just the limit of the frame encoder.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "standin/LoopbackServer.h"
#include "standin/WireFormat.h"
#include "support/Wait.h"

using namespace std::chrono_literals;

namespace {

/// A bare blocking client, so these tests use nothing of the game's own socket.
class RawClient {
public:
    // A failed connect is only recorded, not asserted, because one test expects it to fail.
    explicit RawClient(std::uint16_t port) {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_connected = ::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawClient() { ::close(m_fd); }
    [[nodiscard]] bool connected() const { return m_connected; }
    // MSG_NOSIGNAL turns a write to a closed connection into an error; without it the signal would
    // end the whole test program.
    void send(const std::string& bytes) {
        ASSERT_EQ(::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
    }
    /// Reads until `n` bytes came, the peer closed, or 5 s passed.
    std::string read(std::size_t n) {
        std::string got;
        auto deadline = std::chrono::steady_clock::now() + 5s;
        while (got.size() < n && std::chrono::steady_clock::now() < deadline) {
            pollfd fd{m_fd, POLLIN, 0};
            // Waits in slices of 50 ms so that the deadline is looked at again even when nothing
            // arrives.
            if (::poll(&fd, 1, 50) <= 0) continue;
            char chunk[4096];
            ssize_t k = ::recv(m_fd, chunk, sizeof chunk, 0);
            if (k <= 0) break;
            // A chunk may carry the result past n bytes. Callers compare for equality, so bytes
            // beyond the expected ones are noticed.
            got.append(chunk, static_cast<std::size_t>(k));
        }
        return got;
    }
    /// True when the peer closed within 5 s.
    bool closedByPeer() {
        read(SIZE_MAX);  // whatever is still on the way
        char byte;
        // With the stream drained, 0 means an orderly close, while a connection that is still open
        // gives -1 at once instead of blocking.
        return ::recv(m_fd, &byte, 1, MSG_DONTWAIT) == 0;
    }

private:
    int m_fd = -1;
    bool m_connected = false;
};

// request("T.ONE", 1) frames ["1.0.3",1,"T.ONE",[1,"a"],"1001"]; command goes in unescaped, so it
// must not hold quotes.
std::string request(const std::string& command, int id) {
    return standin::encodeRequestFrame(R"(["1.0.3",)" + std::to_string(id) + R"(,")" + command +
                                       R"(",[1,"a"],"1001"])");
}

TEST(LoopbackServerTest, ServesSeveralClientsAndAnswersEachItsOwn) {
    standin::LoopbackServer server;
    // Puts the client number into the reply, so an answer sent to the wrong client would differ in
    // its bytes.
    server.setHandler([](standin::LoopbackServer& s, int client, const standin::Request& r) {
        s.reply(client, r, "[0," + std::to_string(client) + "]");
    });
    ASSERT_TRUE(server.start());
    ASSERT_NE(server.port(), 0);
    RawClient a(server.port()), b(server.port());
    ASSERT_TRUE(a.connected() && b.connected());
    ASSERT_TRUE(server.waitForClients(2, 5s));
    // Cut after 7 bytes, the first write ends inside the first frame and the second brings its
    // rest together with the whole next one. The server has to keep partial input and also find
    // two requests in one read.
    std::string both = request("T.ONE", 1) + request("T.TWO", 2);
    a.send(both.substr(0, 7));  // a request split across writes
    a.send(both.substr(7));
    b.send(request("T.THREE", 3));
    ASSERT_TRUE(server.waitForRequests(3, 5s));

    std::string expectedA = standin::encodeReplyFrame(R"(["1.0.3",1,"T.ONE",[0,1]])") +
                            standin::encodeReplyFrame(R"(["1.0.3",2,"T.TWO",[0,1]])");
    EXPECT_EQ(a.read(expectedA.size()), expectedA);
    std::string expectedB = standin::encodeReplyFrame(R"(["1.0.3",3,"T.THREE",[0,2]])");
    EXPECT_EQ(b.read(expectedB.size()), expectedB);

    int fromA = 0;
    for (const auto& [client, r] : server.requests()) {
        fromA += client == 1;
        EXPECT_EQ(r.paramsJson, R"([1,"a"])");
        EXPECT_EQ(r.platformId, "1001");
    }
    EXPECT_EQ(fromA, 2);
}

TEST(LoopbackServerTest, BadRequestsAreCountedAndABrokenStreamIsClosed) {
    standin::LoopbackServer server;
    ASSERT_TRUE(server.start());
    RawClient client(server.port());
    ASSERT_TRUE(server.waitForClients(1, 5s));
    // A whole frame that is not zlib, then one whose text is not an array: both skipped.
    client.send(std::string("\x04\x00\x00\x00junk", 8) + standin::encodeRequestFrame(R"({"a":1})") +
                request("T.OK", 1));
    // The good request was sent last, so once it is recorded both bad frames before it have been
    // dealt with and the count is settled.
    ASSERT_TRUE(server.waitForRequests(1, 5s));
    EXPECT_EQ(server.invalidFrameCount(), 2);
    EXPECT_TRUE(server.isClientOpen(1));
    client.send("\xff\xff\xff\xff");  // beyond any request: the stream cannot be followed
    EXPECT_TRUE(server.waitForClientClosed(1, 5s));
    EXPECT_TRUE(client.closedByPeer());
    EXPECT_EQ(server.invalidFrameCount(), 3);
}

TEST(LoopbackServerTest, ScriptedRawBytesAndCloseGoOutInOrder) {
    standin::LoopbackServer server;
    ASSERT_TRUE(server.start());
    RawClient client(server.port());
    ASSERT_TRUE(server.waitForClients(1, 5s));
    server.sendRaw(1, "abc");
    // Parameters that are not JSON go out as null, and a push carries -1 in place of a request id.
    server.push(1, "1.0.3", "SS.LOG_S_R", "not json");
    server.closeClient(1);
    std::string push = standin::encodeReplyFrame(R"(["1.0.3",-1,"SS.LOG_S_R",null])");
    // The close was asked for right after the two sends, yet the bytes queued before it must still
    // arrive, raw ones first and without a frame.
    EXPECT_EQ(client.read(3 + push.size()), "abc" + push);
    EXPECT_TRUE(client.closedByPeer());
}

TEST(LoopbackServerTest, StopsByItselfAfterItsRunTime) {
    // Port 0 lets the system pick a free port.
    standin::LoopbackServer server({.port = 0, .maxClients = 1, .maxRunTime = 100ms});
    ASSERT_TRUE(server.start());
    testing_support::waitUntil([&] { return !server.running(); }, nullptr, 5s, 10ms);
    EXPECT_FALSE(server.running());
    RawClient late(server.port());
    EXPECT_FALSE(late.connected());
}

TEST(LoopbackServerTest, ReplyFramesRespectTheLengthLimit) {
    // Random-looking text does not compress: past 32 KiB it cannot be one frame.
    std::string text = "[\"";
    // A fixed seed gives the same text in each run, and the unsigned arithmetic below wraps around
    // by definition.
    std::uint32_t x = 12345;
    for (int i = 0; i < 70000; ++i) {
        x = x * 1103515245u + 12345u;
        // Takes the higher bits, since the low bits of such a generator repeat quickly. A letter
        // out of 26 holds about 4.7 bits, so 70000 of them need roughly 41000 bytes, above the
        // 32768 limit, while 20000 need about 12000.
        text += static_cast<char>('a' + (x >> 16) % 26);
    }
    text += "\"]";
    // An empty string is how the encoder reports text that does not fit.
    EXPECT_TRUE(standin::encodeReplyFrame(text).empty());
    EXPECT_FALSE(standin::encodeReplyFrame(text.substr(0, 20000) + "\"]").empty());
}

}  // namespace
