/*
 * Builds packed arrays by hand, loads the courtship and partner records from them and checks which
 * element lands in which field. Records read by position, so the order of the boxed values is the
 * contract under test. The text table echoes each id in brackets, which lets the gender tests see
 * which text was chosen without real wording. Short, null and wrongly typed input is loaded as
 * well, to show what a record keeps and what it resets.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/ArrayFactory.h"
#include "core/NullObject.h"
#include "data/UserCanYuQiangQinZheInfo.h"
#include "data/UserWaQiangJiaoCanYuZheInfo.h"
#include "data/UserXiaLvInfo.h"
#include "data/UserXiaLvListDataInfo.h"
#include "data/UserXiuShuInfo.h"
#include "data/UserZhaoQinBangInfo.h"
#include "data/UserZhaoQinInfo.h"
#include "engine/base/Array.h"
#include "support/TextTableFixture.h"

using engine::Array;
using engine::Object;

namespace {

class CourtshipRecordsTest : public text_test::EchoTextTest {};

// The parameter type of each helper, int or string, selects the matching objectMake overload,
// which keeps the array literals below short.
Object* box(int value) { return ArrayFactory::objectMake(value); }
Object* text(const std::string& value) { return ArrayFactory::objectMake(value); }

/// The shared layout of suitor entries and courtship participants.
Array* entry(int wantedGender, int gender) {
    // By index: 0 is the player id, 1 the wanted gender, 4 the name, 5 the person's own gender and
    // 8 the portrait text. Moving an element changes the field it fills.
    return Array::createWith({box(200001), box(wantedGender), box(2), box(3), text("Liu Mei"), box(gender), box(10002),
                              box(7), text("http://portrait/1.png")});
}

TEST_F(CourtshipRecordsTest, GenderTexts) {
    struct Case {
        int gender;
        const char* text;
    };
    // Only 1 selects text 203. Every other value tried, including 2 and -1, falls to 204, so an
    // unknown gender still shows a text.
    for (const Case& c : std::vector<Case>{{1, "[tqd_203]"}, {0, "[tqd_204]"}, {2, "[tqd_204]"}, {-1, "[tqd_204]"}}) {
        UserZhaoQinInfo* suitor = UserZhaoQinInfo::create();
        suitor->loadFromPack(entry(1, c.gender));
        EXPECT_EQ(suitor->getGender(), c.text) << c.gender;
        UserCanYuQiangQinZheInfo* participant = UserCanYuQiangQinZheInfo::create();
        participant->loadFromPack(entry(1, c.gender));
        EXPECT_EQ(participant->getGender(), c.text) << c.gender;
        UserWaQiangJiaoCanYuZheInfo* competitor = UserWaQiangJiaoCanYuZheInfo::create();
        // This record has its own layout, with the gender at index 4, directly after the name.
        competitor->loadFromPack(Array::createWith({box(1), box(0), box(80), text("Zhao Yun"), box(c.gender)}));
        EXPECT_EQ(competitor->getGender(), c.text) << c.gender;
    }
}

TEST_F(CourtshipRecordsTest, RequiredGenderText) {
    struct Case {
        int wanted;
        const char* text;
    };
    // The text is put together from a lead, 208, and a gender part, 209 for 1 or 210 for 0. The
    // value 2 adds no second part, so the lead stands alone.
    for (const Case& c : std::vector<Case>{{1, "[tqd_208][tqd_209]"}, {0, "[tqd_208][tqd_210]"}, {2, "[tqd_208]"}}) {
        UserZhaoQinInfo* suitor = UserZhaoQinInfo::create();
        suitor->loadFromPack(entry(c.wanted, 1));
        EXPECT_EQ(suitor->getYaoQiuXingBie(), c.text) << c.wanted;
    }
}

TEST_F(CourtshipRecordsTest, SharedLayoutFillsEveryField) {
    UserZhaoQinInfo* suitor = UserZhaoQinInfo::create();
    suitor->loadFromPack(entry(0, 1));
    EXPECT_EQ(suitor->getPlayerId(), 200001);
    EXPECT_EQ(suitor->getInt3(), 3);
    EXPECT_EQ(suitor->getName(), "Liu Mei");
    EXPECT_EQ(suitor->getInt6(), 10002);
    EXPECT_EQ(suitor->getText8(), "http://portrait/1.png");
    // A null object leaves the loaded values in place. The two-element array that follows replaces
    // the player id with 5, and the name survives because its index 4 is absent. The text at index
    // 1 reads as 0, which is also what the first load put there.
    suitor->loadFromPack(NullObject::create());
    suitor->loadFromPack(Array::createWith({box(5), text("not an int")}));
    EXPECT_EQ(suitor->getPlayerId(), 5);
    EXPECT_EQ(suitor->getInt1(), 0);
    EXPECT_EQ(suitor->getName(), "Liu Mei");

    UserWaQiangJiaoCanYuZheInfo* competitor = UserWaQiangJiaoCanYuZheInfo::create();
    // A record that has not been loaded yet does not count as the last entry.
    EXPECT_FALSE(competitor->isLastEntry());
    competitor->loadFromPack(
        Array::createWith({box(7), box(1), box(90), text("Zhao Yun"), box(1), box(10004), box(6), box(8)}));
    EXPECT_EQ(competitor->getInt2(), 90);
    EXPECT_EQ(competitor->getName(), "Zhao Yun");
    EXPECT_EQ(competitor->getInt5(), 10004);
    EXPECT_EQ(competitor->getInt7(), 8);
}

TEST_F(CourtshipRecordsTest, PartnerPairLayout) {
    auto* pair = Array::create();
    for (int i = 0; i < 18; ++i) {
        // Only these four positions hold texts. Each value carries its own index, so a shifted
        // read shows at once: 115 can only come from index 15.
        if (i == 7 || i == 11 || i == 16 || i == 17)
            pair->add(text("t" + std::to_string(i)));
        else
            pair->add(box(100 + i));
    }
    UserXiaLvListDataInfo* info = UserXiaLvListDataInfo::create();
    info->loadFromPack(pair);
    EXPECT_EQ(info->getFirstPlayerId(), 100);
    EXPECT_EQ(info->getSecondPlayerId(), 101);
    EXPECT_EQ(info->getInt(15), 115);
    EXPECT_EQ(info->getText(11), "t11");
    EXPECT_EQ(info->getText(17), "t17");
    EXPECT_EQ(info->getInt(7), 0);    // a text element
    EXPECT_EQ(info->getText(8), "");  // an int element
    EXPECT_EQ(info->getInt(18), 0);   // past the pair
    EXPECT_EQ(info->getText(99), "");
}

TEST_F(CourtshipRecordsTest, RandomPartnerPicksTheSecondFourTimesInNine) {
    UserXiaLvListDataInfo* info = UserXiaLvListDataInfo::create();
    info->loadFromPack(Array::createWith({box(11), box(22)}));
    // Fixes the random sequence, so the count repeats from run to run as long as the draw uses the
    // drand48 family.
    srand48(12345);
    int second = 0;
    const int draws = 9000;
    for (int i = 0; i < draws; ++i) {
        const int id = info->getRandomUID4QiangXinShi();
        ASSERT_TRUE(id == 11 || id == 22);
        if (id == 22) ++second;
    }
    // The product is formed first, 36000 / 9 = 4000, because 4 / 9 in integers would be 0. The
    // standard deviation of 9000 such draws is about 47, so 150 allows a little over three of
    // them.
    EXPECT_NEAR(second, draws * 4 / 9, 150);
}

TEST_F(CourtshipRecordsTest, SmallPartnerRecords) {
    UserXiaLvInfo* partner = UserXiaLvInfo::create();
    partner->loadFromPack(Array::createWith({text("Liu Mei"), box(3)}));
    EXPECT_EQ(partner->getName(), "Liu Mei");
    EXPECT_EQ(partner->getInt1(), 3);
    // Loading null is accepted and changes nothing.
    partner->loadFromPack(nullptr);
    EXPECT_EQ(partner->getName(), "Liu Mei");

    UserZhaoQinBangInfo* board = UserZhaoQinBangInfo::create();
    board->loadFromPack(Array::createWith({box(1), box(4), box(9)}));
    EXPECT_EQ(board->getInt(1), 4);
    // The array has a third element, 9, but the record ends after two, so index 2 reads 0.
    EXPECT_EQ(board->getInt(2), 0);  // past the record
    UserXiuShuInfo* letters = UserXiuShuInfo::create();
    letters->loadFromPack(Array::createWith({box(2)}));
    EXPECT_EQ(letters->getInt(0), 2);
    EXPECT_EQ(letters->getInt(1), 0);
}

}  // namespace
