/*
 * Exercises what configuration rows do beyond holding fields: a training-ground row turns its
 * opening windows into a line of text, and reward rows fill lists of resource lines. Rows are
 * loaded from JSON text in positional or keyed form. The fixture loads an echo text table and
 * makes the clock settable, so a test can fix the moment with setNow and then compare whole
 * strings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CJSONUtil.h"
#include "core/CStringUtil.h"
#include "data/SysHuodongChargeInfo.h"
#include "data/SysHuodongExchangeInfo.h"
#include "data/SysHuodongGatherInfo.h"
#include "data/SysLianwuchangInfo.h"
#include "data/TimeLoopInfo.h"
#include "data/TimeTestClock.h"
#include "data/UserResourceData.h"
#include "engine/base/Array.h"
#include "support/TestData.h"
#include "support/TextTableFixture.h"

using namespace engine;
using time_test::at;

namespace {

class RowOperationsTest : public time_test::ClockTest {
protected:
    void SetUp() override {
        // With this table a text key comes back in brackets, as in [tqd_131], so expectations do
        // not depend on real wording. TearDown undoes the two steps in reverse order.
        text_test::loadEchoTextTable();
        ClockTest::SetUp();
    }
    void TearDown() override {
        ClockTest::TearDown();
        text_test::unloadTextTable();
    }

    // The windows are spliced in as raw JSON at index 4, so a test can also pass malformed
    // entries.
    static SysLianwuchangInfo* ground(const std::string& windows) {
        SysLianwuchangInfo* row = SysLianwuchangInfo::create();
        row->loadFromServerData(CJSONUtil::ArrayFromJSONString(R"([7, "Bamboo Grove", "d", "img", )" + windows +
                                                               ", [], 3, [], 0, 1, 10, 0]"));
        return row;
    }
};

Array* arrayOf(const std::string& text) { return CJSONUtil::ArrayFromJSONString(text); }

struct Line {
    int type, amount, id, extra;
    bool operator==(const Line&) const = default;
};

std::vector<Line> linesOf(const Array* lines) {
    std::vector<Line> out;
    for (const Object* object : *lines) {
        const auto* line = as<UserResourceData>(object);
        // A foreign element turns the whole result into a single line of -1 values, which matches
        // no expected list and avoids reading through null.
        if (!line) return {{-1, -1, -1, -1}};
        out.push_back({line->getType(), line->getAmount(), line->getId(), line->getExtra()});
    }
    return out;
}

TEST_F(RowOperationsTest, TrainingGroundTimeLine) {
    // The expected text uses the same time formatter as a helper, so the cases check the choice of
    // key and the number of seconds, not the format.
    const auto opening = [](int seconds) { return "[tqd_131]" + CStringUtil::makeSimpleTimeLeftString(seconds); };
    const auto closing = [](int seconds) { return "[tqd_130]" + CStringUtil::makeSimpleTimeLeftString(seconds); };
    const std::string daily = "[2, [0, 0, 0, 12, 0, 0], [0, 0, 0, 14, 0, 0]]";
    const std::string evening = "[2, [0, 0, 0, 20, 0, 0], [0, 0, 0, 21, 0, 0]]";
    // Months in a window count from 0, those given to at() from 1: the 2 here and the 3 in
    // at(2023, 3, 15, 23) are both March.
    const std::string overnight = "[1, [2023, 2, 15, 22, 0, 0], [2023, 2, 17, 8, 0, 0]]";
    const std::string past = "[1, [2020, 0, 1, 0, 0, 0], [2020, 0, 2, 0, 0, 0]]";
    struct Case {
        const char* what;
        std::string windows;
        std::time_t now;
        std::string line;
    };
    // At 23:00 the overnight window still has more than a day to run, but the line counts to
    // 23:59:59, so 3599. At 22:00 the next opening is noon tomorrow, 14 hours on. Without a coming
    // opening the line falls back to 3650 days.
    const std::vector<Case> cases = {
        {"open: until the window closes", "[" + daily + "]", at(2023, 3, 15, 13), closing(3600)},
        {"open past midnight: until the end of the day", "[" + overnight + "]", at(2023, 3, 15, 23), closing(3599)},
        {"closed: the earliest opening", "[" + evening + ", " + daily + "]", at(2023, 3, 15, 11), opening(3600)},
        {"closed after both: tomorrow's first", "[" + evening + ", " + daily + "]", at(2023, 3, 15, 22),
         opening(14 * 3600)},
        {"no windows", "[]", at(2023, 3, 15, 11), opening(3650 * 86400)},
        {"only a past range", "[" + past + "]", at(2023, 3, 15, 11), opening(3650 * 86400)},
    };
    for (const Case& c : cases) {
        // The clock has to be set before makeTimeString, whose answer depends on the current time.
        setNow(c.now);
        EXPECT_EQ(ground(c.windows)->makeTimeString(), c.line) << c.what;
    }
}

// The text between the two windows is left out, so the type 3 window moves up to index 1.
TEST_F(RowOperationsTest, TrainingGroundWindowsInBothForms) {
    SysLianwuchangInfo* positional = ground(
        R"([[2, [0, 0, 0, 12, 0, 0], [0, 0, 0, 14, 0, 0]], "skipped", [3, [0, 0, 3, 20, 0, 0], [0, 0, 3, 22, 0, 0]]])");
    ASSERT_EQ(positional->getOpentime()->count(), 2u);
    EXPECT_EQ(as<TimeLoopInfo>(positional->getOpentime()->objectAt(1))->getType(), 3);
    positional->loadFromServerData(arrayOf(R"([7, "Bamboo Grove", "d", "img", "none"])"));
    EXPECT_EQ(positional->getOpentime()->count(), 2u) << "a wrong-typed element keeps the windows";

    // A keyed row accepts a window as an object or as a positional array, even mixed in one list;
    // the bare 5 is skipped.
    auto json = CJSONUtil::FromJSONString(R"({"id": 3, "opentime": [
        {"type": 2, "starttime": [0, 0, 0, 9, 0, 0], "endtime": [0, 0, 0, 10, 0, 0]},
        [4, [0, 0, 10, 0, 0, 0], [0, 0, 12, 0, 0, 0]], 5]})");
    SysLianwuchangInfo* keyed = SysLianwuchangInfo::create();
    keyed->loadFromJson(*json);
    ASSERT_EQ(keyed->getOpentime()->count(), 2u);
    EXPECT_EQ(as<TimeLoopInfo>(keyed->getOpentime()->objectAt(0))->getStart()->getHour(), 9);
    EXPECT_EQ(as<TimeLoopInfo>(keyed->getOpentime()->objectAt(1))->getType(), 4);
    // A row that was never loaded has an empty list, not a null one.
    EXPECT_EQ(SysLianwuchangInfo::create()->getOpentime()->count(), 0u);
}

TEST_F(RowOperationsTest, RewardLinesAreResourceLinesRefilledInPlace) {
    SysHuodongChargeInfo* tier = SysHuodongChargeInfo::create();
    tier->loadFromServerData(arrayOf(R"([1, 60, [[2, 100, 0, 0], [5, 1, 10004, 0], [10, 1, 14001, 3]], 1, 2])"));
    EXPECT_EQ(linesOf(tier->getRewards()), (std::vector<Line>{{2, 100, 0, 0}, {5, 1, 10004, 0}, {10, 1, 14001, 3}}));
    // Kept to show below that a reload writes into the existing line object and does not make a
    // new one.
    Object* first = tier->getRewards()->objectAt(0);
    tier->loadFromServerData(arrayOf(R"([1, 60, [[1, 5000, 0, 0], "skipped"], 1, 2])"));
    EXPECT_EQ(linesOf(tier->getRewards()), (std::vector<Line>{{1, 5000, 0, 0}})) << "the lines beyond are dropped";
    EXPECT_EQ(tier->getRewards()->objectAt(0), first);

    SysHuodongExchangeInfo* offer = SysHuodongExchangeInfo::create();
    // The short line [1, 100] is accepted, and its missing id and extra come out as 0.
    offer->loadFromServerData(arrayOf(R"([4, 1, [[16, 3, 0, 0], [1, 100]], [[5, 1, 10004, 0]], 5])"));
    EXPECT_EQ(linesOf(offer->getMaterials()), (std::vector<Line>{{16, 3, 0, 0}, {1, 100, 0, 0}}));
    EXPECT_EQ(linesOf(offer->getRewards()), (std::vector<Line>{{5, 1, 10004, 0}}));

    SysHuodongGatherInfo* gather = SysHuodongGatherInfo::create();
    // The reward lines sit at index 2 here as well, behind a list of plain numbers.
    gather->fromArray(arrayOf(R"([2, [1, 2, 3, 4], [[1, 100, 0, 0]], 3, 4, 5, "six", "seven"])"));
    EXPECT_EQ(linesOf(gather->getRewards()), (std::vector<Line>{{1, 100, 0, 0}}));
}

}  // namespace
