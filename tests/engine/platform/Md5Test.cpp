/*
 * Compares MD5 hex digests with known values, first for a set of standard texts and then for input
 * with a NUL byte and with multi-byte characters.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Md5.h"

using engine::Md5;

namespace {

TEST(Md5Test, MatchesTheRfcTestSuite) {
    struct Case {
        const char* input;
        const char* digest;
    };
    // The lengths run from 0 to 80 bytes. The 62-byte text fits one 64-byte block, but with MD5's
    // padding byte and 8-byte length it needs a second.
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(Md5::hexDigest(c.input), c.digest);
    }
}

TEST(Md5Test, DigestsEveryByteOfTheText) {
    // An embedded NUL must not cut the text short, and UTF-8 is hashed as its bytes.
    EXPECT_EQ(Md5::hexDigest(std::string("a\0b", 3)), "70350f6027bce3713f6b76473084309b");
    EXPECT_EQ(Md5::hexDigest("\xe4\xb8\xad\xe6\x96\x87\xe5\xaf\x86\xe7\xa0\x81"), "3d4acf94adca8562b4990599b15488de");
}

}  // namespace
