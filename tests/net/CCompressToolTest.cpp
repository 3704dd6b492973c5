/*
 * Packs text and unpacks it again with different capacities, then feeds in broken streams. In
 * DecompressData, `size` goes in as the capacity and comes back as the unpacked length, or 0 when
 * unpacking is refused.
 */
#include <gtest/gtest.h>

#include <string>

#include "net/CCompressTool.h"
#include "support/EngineFixture.h"

namespace {

TEST(CCompressToolTest, RoundTripAndLimits) {
    testing_support::LogCapture logs;
    // The long run of one letter lets 5008 bytes pack into fewer than 200.
    std::string text(5000, 'r');
    text += "[\"tail\"]";
    std::unique_ptr<CDataBuffer> packed = CCompressTool::CompressData(text.data(), static_cast<int>(text.size()));
    ASSERT_NE(packed, nullptr);
    EXPECT_LT(packed->getBufSize(), 200);

    struct Case {
        int size;
        bool ok;
    };
    const int n = static_cast<int>(text.size());
    // The capacity may be exact or larger, but 5007 for 5008 bytes fails outright instead of
    // giving a shortened text.
    for (Case c : {Case{n, true}, Case{2 * n, true}, Case{n - 1, false}, Case{0, false},
                   Case{CCompressTool::kMaxInflateCapacity + 1, false}}) {
        int size = c.size;
        std::unique_ptr<char[]> out = CCompressTool::DecompressData(packed->getBuf(), packed->getBufSize(), size);
        EXPECT_EQ(out != nullptr, c.ok) << c.size;
        if (c.ok) {
            EXPECT_EQ(size, n);
            // Reading stops at the first zero byte, so with capacity `n` the terminator has to fit
            // on top of it.
            EXPECT_EQ(std::string(out.get()), text) << "zero-terminated";
        } else {
            EXPECT_EQ(size, 0);
        }
    }
}

TEST(CCompressToolTest, DamagedAndTruncatedStreamsFail) {
    testing_support::LogCapture logs;
    std::string text = "[1,2,3,\"some text to pack\"]";
    std::unique_ptr<CDataBuffer> packed = CCompressTool::CompressData(text.data(), static_cast<int>(text.size()));
    ASSERT_NE(packed, nullptr);
    std::string good(packed->getBuf(), packed->getBufSize());
    std::string damaged = good;
    // XOR with a non-zero value is sure to change the byte.
    damaged[4] ^= 0x55;
    std::string truncated = good.substr(0, good.size() - 3);
    for (const std::string& stream : {damaged, truncated, std::string("garbage!")}) {
        int size = 1000;
        EXPECT_EQ(CCompressTool::DecompressData(stream.data(), static_cast<int>(stream.size()), size), nullptr);
    }
    std::vector<char> scratch;
    EXPECT_EQ(CCompressTool::DecompressInto(good.data(), static_cast<int>(good.size()), 1000, scratch),
              static_cast<int>(text.size()));
}

}  // namespace
