/*
 * Checks how characters and texts become frame names, and how seconds plus microseconds become a
 * 32-bit millisecond count. The round word is read from the text table, which therefore has to be
 * loaded first.
 */
#include <gtest/gtest.h>

#include "core/ArtNumUtils.h"
#include "core/MathUtil.h"
#include "core/TextManager.h"

namespace {

TEST(ArtNumUtils, FrameNamesOfCharacters) {
    struct Case {
        char character;
        const char* expected;
    };
    const Case cases[] = {{'0', "rednum_0.png"},
                          {'9', "rednum_9.png"},
                          {'/', "rednum_slash.png"},
                          {'~', "rednums_minus.png"},
                          {'a', ""},
                          {' ', ""}};
    for (const Case& c : cases) EXPECT_EQ(ArtNumUtils::getArtNumImgUrl(ArtNumUtils::RED_NUM, c.character), c.expected);
}

TEST(ArtNumUtils, TextUsesItsLastDrawableCharacterOrTheRoundWord) {
    TextManager::getInstance()->initConfig("language/language.xml");
    const std::string round = TextManager::getInstance()->getTextByTid("tqd_243");
    ASSERT_FALSE(round.empty());
    EXPECT_EQ(ArtNumUtils::getArtNumImgUrl("chs", round), "chs_huihe.png");
    EXPECT_EQ(ArtNumUtils::getArtNumImgUrl("chs", std::string("7")), "chs_7.png");
    // The trailing x has no frame, so the 2 before it decides.
    EXPECT_EQ(ArtNumUtils::getArtNumImgUrl("chs", std::string("12x")), "chs_2.png");
    EXPECT_EQ(ArtNumUtils::getArtNumImgUrl("chs", std::string("x")), "");
}

TEST(MathUtil, MillisecondsWrapInThirtyTwoBitsAndDifferencesStayRight) {
    EXPECT_EQ(MathUtil::millisecondsOf(1, 500000), 1500);
    // 4294967 * 1000 + 200 = 4294967200, which is 96 short of 2^32; 200 ms later the count has
    // wrapped to 104.
    const int before = MathUtil::millisecondsOf(4294967, 200000);  // just under 2^32 ms
    const int after = MathUtil::millisecondsOf(4294967, 400000);
    // Unsigned subtraction works modulo 2^32, so 104 - 4294967200 still gives 200.
    EXPECT_EQ(static_cast<int>(static_cast<unsigned>(after) - static_cast<unsigned>(before)), 200);
    MathUtil::setClockForTesting([](long long& s, long long& us) {
        s = 10;
        us = 2000;
    });
    EXPECT_EQ(MathUtil::GetMillisecondNow(), 10002);
    // The replaced clock is static state and would otherwise reach later tests.
    MathUtil::setClockForTesting(nullptr);
}

}  // namespace
