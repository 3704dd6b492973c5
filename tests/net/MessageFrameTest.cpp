/*
 * Tests the message framing from both sides: first decodeReply() and encodeRequest() on bytes in
 * memory, then whole replies cut out of a live loopback connection. A reply is a big-endian length
 * L, a four-byte U giving the size of the inflated text, and the compressed JSON; L counts U and
 * the body but not itself. A request has a little-endian length and no U. In the socket tests the
 * server writes raw bytes, pumping lets the owner cut and decode frames, and owner->replies and
 * owner->passes show what came out and how it was grouped.
 */
#include <zlib.h>

#include <string>

#include "core/NullObject.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Value.h"
#include "net/SocketFixture.h"
#include "standin/WireFormat.h"

using engine::Array;
using engine::as;
using net_testing::SocketTest;

namespace {

std::string textAt(const Array* array, std::size_t i) {
    auto* s = as<engine::String>(array->objectAt(i));
    return s ? s->getString() : "<not a string>";
}
int intAt(const Array* array, std::size_t i) {
    auto* n = as<engine::Integer>(array->objectAt(i));
    return n ? n->getValue() : -999;
}

class MessageFrameDecodeTest : public testing_support::EngineTest {};

TEST_F(MessageFrameDecodeTest, ReplyFramesAndWhatIsRefused) {
    testing_support::LogCapture logs;
    const std::string text = R"(["1.0.3",7,"SS.LOGIN_SERVER",[0,"ok",null]])";
    const std::string packed = standin::compressText(text);
    const auto u = static_cast<std::uint32_t>(text.size());
    // L covers the 4 bytes of U plus the packed body, so a whole frame is L + 4 bytes long.
    const auto l = static_cast<std::uint32_t>(packed.size() + 4);
    std::string damaged = packed;
    damaged[packed.size() / 2] ^= 0x5a;
    // The text is 43 bytes, so U is 43. This one has 64 bytes and fits within 2 U = 86; the next
    // has 172 and does not. The padding is JSON whitespace, so the decoded array is unchanged.
    const std::string longer = text + std::string(text.size() / 2, ' ');  // inflates beyond U, within 2 U
    const std::string far = text + std::string(3 * text.size(), ' ');     // beyond 2 U
    struct Case {
        const char* what;
        std::string frame;
        const char* logged;  // nullptr: decodes
    };
    // In "no text" the 8-byte header is cut to 7, which leaves 3 bytes after the length: L = 3 is
    // then true, but there is no room for U. The cap on U is 16 MiB, tried at one byte more.
    const Case cases[] = {
        {"well formed", standin::rawReplyFrame(l, u, packed), nullptr},
        {"spare room for a short U",
         standin::rawReplyFrame(static_cast<std::uint32_t>(standin::compressText(longer).size() + 4), u,
                                standin::compressText(longer)),
         nullptr},
        {"inflates past twice U",
         standin::rawReplyFrame(static_cast<std::uint32_t>(standin::compressText(far).size() + 4), u,
                                standin::compressText(far)),
         "does not inflate"},
        {"U of zero", standin::rawReplyFrame(l, 0, packed), "outside"},
        {"U over the cap", standin::rawReplyFrame(l, (16u << 20) + 1, packed), "refused"},
        {"damaged body", standin::rawReplyFrame(l, u, damaged), "does not inflate"},
        {"no text", standin::rawReplyFrame(3, u, "").substr(0, 7), "holds no text"},
        {"length beyond the bytes", standin::rawReplyFrame(l + 10, u, packed), "does not match"},
        {"not an array", standin::encodeReplyFrame(R"({"a":1})"), "not a JSON array"},
        {"not JSON", standin::encodeReplyFrame("[1,2"), "not a JSON array"},
    };
    for (const Case& c : cases) {
        // Cleared per case, so a message logged by an earlier one cannot satisfy the check below.
        logs.clear();
        Array* reply = MessageFrame::decodeReply(c.frame.data(), static_cast<int>(c.frame.size()));
        if (!c.logged) {
            ASSERT_NE(reply, nullptr) << c.what;
            ASSERT_EQ(reply->count(), 4u);
            EXPECT_EQ(textAt(reply, 0), "1.0.3");
            EXPECT_EQ(intAt(reply, 1), 7);
            EXPECT_EQ(textAt(reply, 2), "SS.LOGIN_SERVER");
            auto* data = as<Array>(reply->objectAt(3));
            ASSERT_NE(data, nullptr);
            EXPECT_EQ(intAt(data, 0), 0);
            EXPECT_TRUE(NullObject::isNull(data->objectAt(2)));
        } else {
            EXPECT_EQ(reply, nullptr) << c.what;
            EXPECT_TRUE(logs.contains(c.logged)) << c.what;
        }
    }
    EXPECT_EQ(MessageFrame::decodeReply(nullptr, 100), nullptr);
}

TEST_F(MessageFrameDecodeTest, RequestLengthIsLittleEndianAndTheServerReadsItBack) {
    // Find a text that packs to 16 bytes, so the length bytes can be stated outright.
    std::string text = "[";
    while (standin::compressText(text).size() < 16) text += static_cast<char>('a' + text.size() % 26);
    // The loop stops at 16 bytes or more, so landing on exactly 16 has to be checked: the expected
    // bytes 10 00 00 00 and the frame size 4 + 16 = 20 depend on it.
    ASSERT_EQ(standin::compressText(text).size(), 16u) << text;
    std::vector<char> frame = MessageFrame::encodeRequest(text);
    ASSERT_EQ(frame.size(), 20u);
    EXPECT_EQ(std::string(frame.begin(), frame.begin() + 4), std::string("\x10\x00\x00\x00", 4));

    // The reply direction reads big-endian: 00 00 00 10 means 16.
    std::string reply = standin::encodeReplyFrame("[\"v\",1,\"c\",[]]");
    // The casts keep a byte of 0x80 or more from being sign-extended. Two bytes suffice because
    // the upper two are checked to be zero.
    std::uint32_t l = (static_cast<unsigned char>(reply[2]) << 8) | static_cast<unsigned char>(reply[3]);
    EXPECT_EQ(reply[0], 0);
    EXPECT_EQ(reply[1], 0);
    EXPECT_EQ(l + 4, reply.size());

    Array* body = Array::createWith(
        {engine::String::create("1.0.3"), engine::Integer::create(5), engine::String::create("PO.BUY_SHOPITEM"),
         Array::createWith({engine::Integer::create(2), engine::String::create("x")}), engine::String::create("1001")});
    std::vector<char> request = MessageFrame::encodeRequest(CJSONUtil::ToJSONString(body));
    standin::RequestReader reader;
    reader.feed(request.data(), request.size());
    standin::Request got;
    ASSERT_EQ(reader.next(got), standin::RequestReader::Result::Request);
    EXPECT_EQ(got.version, "1.0.3");
    EXPECT_EQ(got.callId, 5);
    EXPECT_EQ(got.command, "PO.BUY_SHOPITEM");
    EXPECT_EQ(got.paramsJson, R"([2,"x"])");
    EXPECT_EQ(got.platformId, "1001");
    EXPECT_NE(got.text.find('\n'), std::string::npos);  // the formatted writer's text
}

/// A connected socket whose owner cuts and decodes replies on every data notice.
class MessageFrameTest : public SocketTest {
protected:
    void SetUp() override {
        SocketTest::SetUp();
        ASSERT_TRUE(connectToServer());
    }
    std::string reply(int id) { return standin::encodeReplyFrame(R"(["v",)" + std::to_string(id) + R"(,"T.X",[0]])"); }
    bool waitForReplies(std::size_t n) {
        return pumpUntil([&] { return owner->replies.size() >= n; });
    }
    std::vector<int> replyIds() const {
        std::vector<int> ids;
        for (Array* r : owner->replies) ids.push_back(intAt(r, 1));
        return ids;
    }
    /// Waits until the server has written everything and the client has pulled all of it.
    bool waitUntilHeld(int bytes) {
        // The total must match exactly: it holds still only while the frame is incomplete, since a
        // whole frame is taken out of the ring.
        return server.waitForSent(1, std::chrono::seconds(5)) &&
               pumpUntil([&] { return socket->getBufferedBytes() == bytes; });
    }
};

TEST_F(MessageFrameTest, TwoFramesInOneSegmentComeOutOnOneNoticeInOrder) {
    server.sendRaw(1, reply(1) + reply(2));
    ASSERT_TRUE(waitForReplies(2));
    EXPECT_EQ(replyIds(), (std::vector<int>{1, 2}));
    EXPECT_EQ(owner->passes, std::vector<std::size_t>{2});
}

TEST_F(MessageFrameTest, FrameInSegmentsIsHandedOverOnlyWhenWhole) {
    const std::string frame = reply(9);
    const int size = static_cast<int>(frame.size());
    // For {2, 6} the client holds 2 bytes, then 6, then the whole frame. With size - 4 it holds
    // exactly L bytes, which would pass a check that left out the length field itself.
    struct Split {
        int first, second;  // where the three segments break
    };
    // Inside the length, inside U, in the body, and one byte short of whole (L of 4 + L held).
    const Split splits[] = {{2, 6}, {5, size / 2}, {8, size - 4}, {1, size - 1}};
    int expected = 0;
    for (const Split& s : splits) {
        server.sendRaw(1, frame.substr(0, s.first));
        // Waiting for the bytes to arrive before sending more keeps TCP from merging the segments.
        // The second wait compares with s.second, the running total, not the segment's size.
        ASSERT_TRUE(waitUntilHeld(s.first));
        server.sendRaw(1, frame.substr(s.first, s.second - s.first));
        ASSERT_TRUE(waitUntilHeld(s.second));
        EXPECT_EQ(owner->replies.size(), static_cast<std::size_t>(expected)) << "handed over too early";
        server.sendRaw(1, frame.substr(s.second));
        ASSERT_TRUE(waitForReplies(++expected)) << s.first << "/" << s.second;
        EXPECT_EQ(socket->getBufferedBytes(), 0);
    }
}

TEST_F(MessageFrameTest, LengthStraddlingTheRingEnd) {
    testing_support::LogCapture logs;  // the fillers carry no text
    // 32772 + 32762 bytes of fillers leave the next length field at offsets 65534..65536+1.
    std::string fillers = standin::rawReplyFrame(32768, 10, std::string(32764, 'f')) +
                          standin::rawReplyFrame(32758, 10, std::string(32754, 'g'));
    ASSERT_EQ(fillers.size(), 65534u);
    server.sendRaw(1, fillers + reply(1) + reply(2));
    ASSERT_TRUE(waitForReplies(2));
    EXPECT_EQ(replyIds(), (std::vector<int>{1, 2}));
    // Both fillers are cut as proper frames and fail at inflating; a length misread across the
    // wrap could log the range message instead.
    EXPECT_EQ(logs.count("does not inflate"), 2);
    EXPECT_FALSE(logs.contains("outside 1..32768"));
}

TEST_F(MessageFrameTest, BadLengthEmptiesTheRingAndTheConnectionGoesOn) {
    testing_support::LogCapture logs;
    // 0 and 32769 lie just outside the accepted range. Once a length is wrong the start of the
    // next frame is unknown, so everything held is thrown away, not just this frame.
    for (std::uint32_t length : {0u, 32769u}) {
        logs.clear();
        server.sendRaw(1, standin::rawReplyFrame(length, 4, "junkjunkjunk"));
        ASSERT_TRUE(pumpUntil([&] { return logs.contains("outside 1..32768"); })) << length;
        EXPECT_EQ(socket->getBufferedBytes(), 0);
    }
    server.sendRaw(1, reply(3));
    ASSERT_TRUE(waitForReplies(1));
    EXPECT_EQ(replyIds(), std::vector<int>{3});
    EXPECT_TRUE(socket->isConnected());
    EXPECT_EQ(owner->count(CGameSocket::SOCKET_DISCONNECTED), 0);
}

TEST_F(MessageFrameTest, BadBodiesAreDroppedAndTheNextFrameArrives) {
    testing_support::LogCapture logs;
    std::string packed = standin::compressText(R"(["v",1,"T.X",[0]])");
    std::string damaged = packed;
    damaged[3] ^= 0x77;
    auto l = static_cast<std::uint32_t>(packed.size() + 4);
    // Both bad frames carry a correct L, so the reader still knows where the next one starts and
    // loses just these two. The second claims 64 MiB of text, over the cap.
    server.sendRaw(1, standin::rawReplyFrame(l, 18, damaged) + standin::rawReplyFrame(l, 64u << 20, packed) + reply(4));
    ASSERT_TRUE(waitForReplies(1));
    pumpFor(std::chrono::milliseconds(50));
    EXPECT_EQ(replyIds(), std::vector<int>{4});
    EXPECT_TRUE(logs.contains("refused"));
    EXPECT_TRUE(socket->isConnected());
}

TEST_F(MessageFrameTest, ABurstLongerThanOnePassArrivesWholeAndInOrder) {
    // Needs at least four passes: three full ones and the five left over. Nothing is sent after
    // the burst, so frames beyond a full pass must be picked up without a further send.
    constexpr int kFrames = 3 * MessageFrame::kMaxFramesPerPass + 5;
    std::string burst;
    for (int i = 0; i < kFrames; ++i) burst += reply(i);
    server.sendRaw(1, burst);
    ASSERT_TRUE(waitForReplies(kFrames));
    std::vector<int> expected;
    for (int i = 0; i < kFrames; ++i) expected.push_back(i);
    EXPECT_EQ(replyIds(), expected);
    for (std::size_t pass : owner->passes) EXPECT_LE(pass, static_cast<std::size_t>(MessageFrame::kMaxFramesPerPass));
}

TEST_F(MessageFrameTest, ClosedMidFrameGivesNoReplyAndOneDisconnect) {
    testing_support::LogCapture logs;
    std::string frame = reply(5);
    // Half a frame follows a whole one, so the client has to deliver reply 6 and discard the rest
    // when the connection closes.
    server.sendRaw(1, reply(6) + frame.substr(0, frame.size() / 2));
    server.closeClient(1);
    ASSERT_TRUE(pumpUntil([&] { return owner->count(CGameSocket::SOCKET_DISCONNECTED) > 0; }));
    pumpFor(std::chrono::milliseconds(50));
    EXPECT_EQ(replyIds(), std::vector<int>{6});
    EXPECT_EQ(owner->count(CGameSocket::SOCKET_DISCONNECTED), 1);
}

TEST_F(MessageFrameTest, RequestGoesOutAndItsReplyAndAPushComeBack) {
    // Answers first and pushes second, so replies[0] is the answer with the request's id 11 and
    // replies[1] is the push.
    server.setHandler([](standin::LoopbackServer& s, int client, const standin::Request& request) {
        s.reply(client, request, R"([0,{"name":"hero"}])");
        s.push(client, request.version, "SS.LOG_S_R", "[1]");
    });
    Array* body =
        Array::createWith({engine::String::create("1.0.3"), engine::Integer::create(11),
                           engine::String::create("SS.LOGIN_SERVER"), Array::create(), engine::String::create("1001")});
    ASSERT_TRUE(MessageFrame::sendRequest(*socket, body));
    ASSERT_TRUE(waitForReplies(2));
    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].second.command, "SS.LOGIN_SERVER");
    EXPECT_EQ(requests[0].second.paramsJson, "[]");
    EXPECT_EQ(intAt(owner->replies[0], 1), 11);
    auto* data = as<Array>(owner->replies[0]->objectAt(3));
    ASSERT_NE(data, nullptr);
    auto* record = as<engine::Dictionary>(data->objectAt(1));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(as<engine::String>(record->get("name"))->getString(), "hero");
    // A push answers no call and has -1 where a reply has its call id.
    EXPECT_EQ(intAt(owner->replies[1], 1), -1);
    EXPECT_EQ(textAt(owner->replies[1], 2), "SS.LOG_S_R");
}

}  // namespace
