/*
 * Checks how the ring cuts length-prefixed frames out of a stream of bytes. A helper builds the
 * wire bytes, a small struct pairs a ring with an output buffer, and the tests write, cut, and
 * then compare the result code with the ring's own count and head. They cover the limits of the
 * length field, frames that arrive in parts, frames broken by the end of the storage, and an
 * output buffer that is too short.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "net/ReceiveRing.h"
#include "support/EngineFixture.h"

namespace {

// The length goes out as four bytes, most significant first: 32768 becomes 00 00 80 00. A length
// over the limit gets a body of only 8 bytes, so 0xffffffff does not ask for 4 GiB; the ring has
// to refuse such a frame from its length field alone.
std::string frameOf(std::uint32_t length, char fill) {
    std::string frame;
    for (int shift = 24; shift >= 0; shift -= 8) frame.push_back(static_cast<char>((length >> shift) & 0xff));
    frame.append(length <= ReceiveRing::kMaxBodyLength ? length : 8, fill);
    return frame;
}

struct Cutter {
    ReceiveRing ring;
    std::vector<char> out = std::vector<char>(ReceiveRing::kMaxFrameSize);
    int size = 0;
    ReceiveRing::CutResult cut() { return ring.cutFrame(out.data(), static_cast<int>(out.size()), size); }
    std::string frame() const { return {out.data(), static_cast<std::size_t>(size)}; }
    // Expects the ring to take all the bytes. On a short write the ASSERT leaves only this helper,
    // and the calling test goes on.
    void write(const std::string& bytes) {
        ASSERT_EQ(ring.write(bytes.data(), static_cast<int>(bytes.size())), static_cast<int>(bytes.size()));
    }
};

TEST(ReceiveRingTest, LengthLimits) {
    testing_support::LogCapture logs;
    struct Case {
        std::uint32_t length;
        ReceiveRing::CutResult expected;
    };
    const Case cases[] = {
        {0, ReceiveRing::CutResult::BadLength},          {1, ReceiveRing::CutResult::Frame},
        {32768, ReceiveRing::CutResult::Frame},          {32769, ReceiveRing::CutResult::BadLength},
        {0x01000000, ReceiveRing::CutResult::BadLength},  // a little-endian 1 read the wrong way
        {0xffffffff, ReceiveRing::CutResult::BadLength},
    };
    for (const Case& c : cases) {
        Cutter cutter;
        std::string bytes = frameOf(c.length, 'z');
        cutter.write(bytes);
        EXPECT_EQ(cutter.cut(), c.expected) << c.length;
        if (c.expected == ReceiveRing::CutResult::Frame) {
            EXPECT_EQ(cutter.frame(), bytes);
        } else {
            EXPECT_EQ(cutter.ring.count(), 0) << "a bad length empties the ring";
            // The head goes back to 0 here, whereas after a cut frame it stays just past that
            // frame.
            EXPECT_EQ(cutter.ring.head(), 0);
        }
    }
}

TEST(ReceiveRingTest, FrameIsCompleteOnlyWithAllItsBytes) {
    Cutter cutter;
    std::string frame = frameOf(100, 'q');
    // The whole frame is 104 bytes. 3 stops inside the length field, 4 right behind it and 103 one
    // byte short; 100 equals the length value itself and catches a check that forgets the 4 header
    // bytes.
    for (std::size_t held : {std::size_t{0}, std::size_t{3}, std::size_t{4}, std::size_t{100}, frame.size() - 1}) {
        Cutter partial;
        partial.write(frame.substr(0, held));
        EXPECT_EQ(partial.cut(), ReceiveRing::CutResult::Incomplete) << held;
        EXPECT_EQ(partial.ring.count(), static_cast<int>(held));
    }
    cutter.write(frame.substr(0, 100));  // L of its 4 + L bytes
    EXPECT_EQ(cutter.cut(), ReceiveRing::CutResult::Incomplete);
    cutter.write(frame.substr(100));
    EXPECT_EQ(cutter.cut(), ReceiveRing::CutResult::Frame);
    EXPECT_EQ(cutter.frame(), frame);
    EXPECT_EQ(cutter.ring.count(), 0);
}

TEST(ReceiveRingTest, FramesStraddlingTheEndAreReassembled) {
    // Head positions that put the break inside the length field, at its end, and in the body.
    for (int head : {65533, 65534, 65535, 65536 - 4, 65536 - 10}) {
        Cutter cutter;
        // Fill and cut frames until the head sits at `head`.
        int left = head;
        // Each filler is cut as soon as it is written, so the ring stays empty while the head
        // moves on. Reaching 65533 takes two: 4 + 32768 bytes, then 4 + 32757.
        while (left > 0) {
            int body = std::min(left - 4, ReceiveRing::kMaxBodyLength);
            // The smallest frame has 5 bytes. With 32774 left, a full body would leave 2, which no
            // frame can fill; taking 5 off leaves 7, a frame with a 3-byte body.
            if (left - 4 - body > 0 && left - 4 - body < 5) body -= 5;  // keep the rest a valid frame
            cutter.write(frameOf(static_cast<std::uint32_t>(body), '.'));
            ASSERT_EQ(cutter.cut(), ReceiveRing::CutResult::Frame);
            left -= 4 + body;
        }
        ASSERT_EQ(cutter.ring.head(), head);
        std::string frame = frameOf(20, 'w');
        // With the head at 65526 ten bytes fit before the end, so this marker is the first byte
        // after the break.
        frame[10] = 'X';
        cutter.write(frame);
        ASSERT_EQ(cutter.cut(), ReceiveRing::CutResult::Frame) << head;
        EXPECT_EQ(cutter.frame(), frame) << head;
        // From 65533 the 24 bytes carry the head round to 21.
        EXPECT_EQ(cutter.ring.head(), (head + 24) % ReceiveRing::kCapacity);
    }
}

TEST(ReceiveRingTest, WritableSpanEndsAtTheRingEndThenAtTheHead) {
    Cutter cutter;
    EXPECT_EQ(cutter.ring.writableSpan().size(), static_cast<std::size_t>(ReceiveRing::kCapacity));
    std::string big = frameOf(32768, 'a') + frameOf(32758, 'b');  // 65534 bytes
    cutter.write(big);
    EXPECT_EQ(cutter.ring.writableSpan().size(), 2u);
    // Frees the first 4 + 32768 bytes, so the head at 32772 becomes the limit once writing wraps.
    ASSERT_EQ(cutter.cut(), ReceiveRing::CutResult::Frame);
    cutter.write("xy");                                    // reaches the end exactly
    EXPECT_EQ(cutter.ring.writableSpan().size(), 32772u);  // wrapped: up to the head
    std::string fill(32772, 'f');
    cutter.write(fill);
    // 32762 + 2 + 32772 bytes make 65536. The write position has caught up with the head, as in an
    // empty ring, so positions alone cannot tell full from empty.
    EXPECT_TRUE(cutter.ring.full());
    EXPECT_TRUE(cutter.ring.writableSpan().empty());
    EXPECT_EQ(cutter.ring.write("more", 4), 0);
}

TEST(ReceiveRingTest, SmallOutputBufferLeavesTheFrameInPlace) {
    ReceiveRing ring;
    std::string frame = frameOf(50, 'n');
    ring.write(frame.data(), static_cast<int>(frame.size()));
    char small[16];
    int size = 0;
    // The frame needs 54 bytes and the buffer has 16. Nothing is consumed, so a later cut with a
    // larger buffer can still get it.
    EXPECT_EQ(ring.cutFrame(small, sizeof small, size), ReceiveRing::CutResult::NoRoom);
    EXPECT_EQ(ring.count(), static_cast<int>(frame.size()));
}

}  // namespace
