/*
 * Checks the row classes that are filled from positional JSON arrays, where the index of an
 * element decides which field it sets. Each test parses a literal with arrayOf, passes it to the
 * row's loader and reads the getters. Beyond plain reading, the tests fix what happens with short
 * arrays, wrong kinds, null input and a second load into the same row. The literals mostly hold
 * different values at neighbouring positions, so that a shifted index shows up as a wrong value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CJSONUtil.h"
#include "core/NullObject.h"
#include "data/SysDailyRewardOnce.h"
#include "data/SysHuodongChargeInfo.h"
#include "data/SysHuodongExchangeInfo.h"
#include "data/SysHuodongGatherInfo.h"
#include "data/SysHuodongInfo.h"
#include "data/SysLianwuchangInfo.h"
#include "data/SysNoticeInfo.h"
#include "data/SysQiangyuanbaoInfo.h"
#include "data/SysServerInfo.h"
#include "engine/base/Array.h"
#include "support/EngineFixture.h"

using engine::Array;
using testing_support::EngineTest;

namespace {

class ServerRowsTest : public EngineTest {};

// Uses EXPECT rather than ASSERT because GoogleTest's fatal assertions only work in functions
// returning void. A literal that fails to parse is therefore reported with its text, and the null
// still goes on to the loader.
Array* arrayOf(const char* text) {
    Array* array = CJSONUtil::ArrayFromJSONString(text);
    EXPECT_NE(array, nullptr) << text;
    return array;
}

TEST_F(ServerRowsTest, ServerListRow) {
    struct Case {
        const char* server;
        int id;
        std::string host;
        int chatPort;
        int state;
        bool canEnter;
        std::string message;
    };
    // In the full rows the id is at index 0, the host at 2, the chat port at 5, the state at 8 and
    // the message at 9. State 0 lets the player enter and state 2 does not. The last row has text
    // where numbers belong and numbers where text belongs: "4" is not converted to an id of 4 but
    // leaves 0.
    const Case cases[] = {
        {R"([1, "Azure Peak", "127.0.0.1", 7001, 0, 7002, 0, "qq 1234", 0, ""])", 1, "127.0.0.1", 7002, 0, true, ""},
        {R"([2, "Jade River", "127.0.0.1", 7003, 0, 7004, 0, "", 2, "Closed for repairs"])", 2, "127.0.0.1", 7004, 2,
         false, "Closed for repairs"},
        // Short or wrongly typed arrays keep the defaults of what they lack.
        {R"([3, "Short"])", 3, "", 0, 0, true, ""},
        {R"(["4", 5, 6, "7", 0, "x", 0, 1, "2", 9])", 0, "", 0, 0, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.server);
        SysServerInfo* row = SysServerInfo::create();
        row->parseData(arrayOf(c.server));
        EXPECT_EQ(row->getId(), c.id);
        EXPECT_EQ(row->getHost(), c.host);
        EXPECT_EQ(row->getChatPort(), c.chatPort);
        EXPECT_EQ(row->getState(), c.state);
        EXPECT_EQ(row->canEnter(), c.canEnter);
        EXPECT_EQ(row->getMessage(), c.message);
        // The same text is expected for all four rows, including the one with state 2, so it does
        // not follow the state.
        EXPECT_EQ(row->getServerState(), "良好");
    }
    SysServerInfo* row = SysServerInfo::create();
    row->parseData(arrayOf(R"([1, "Azure Peak", "127.0.0.1", 7001])"));
    // A null array after a good load must not reset the row: the name from the first call is still
    // there.
    row->parseData(nullptr);
    EXPECT_EQ(row->getName(), "Azure Peak");
}

// Each row is first loaded with values that differ from an empty row; otherwise a loader that
// wrongly cleared its fields on null could pass unnoticed.
TEST_F(ServerRowsTest, NullMarkerAndNoArrayLeaveRowsUnchanged) {
    auto* tier = SysHuodongChargeInfo::create();
    tier->loadFromServerData(arrayOf(R"([1, 60, [[2, 100, 0, 0]], 1, 2])"));
    auto* notice = SysNoticeInfo::create();
    notice->loadFromServerPacket(arrayOf(R"([5, "Double coins tonight", 3, 600, 1, 2])"));
    auto* ground = SysLianwuchangInfo::create();
    ground->loadFromServerData(
        arrayOf(R"([7, "Bamboo Grove", "d", "img", [[1, 0, 0]], [5, 6], 3, [801], 0, 1, 10, 0])"));
    auto* day = SysDailyRewardOnce::create();
    day->loadFromServerData(arrayOf(R"([2, [{"type": 1, "number": 500, "id": 0}], "Day 2", "daily_2"])"));
    // Both list elements are cast to the same pointer type because the list's element type could
    // not be deduced from nullptr and a NullObject pointer. The rows receive both inputs in turn,
    // and the checks after the loop cover the two together.
    for (const engine::Object* input :
         {static_cast<engine::Object*>(nullptr), static_cast<engine::Object*>(NullObject::create())}) {
        tier->loadFromServerData(input);
        notice->loadFromServerPacket(input);
        ground->loadFromServerData(input);
        day->loadFromServerData(input);
    }
    EXPECT_EQ(tier->getAmount(), 60);
    EXPECT_EQ(tier->getRewards()->count(), 1u);
    EXPECT_EQ(notice->getContent(), "Double coins tonight");
    // The type comes from the last element, index 5, the only one holding 2.
    EXPECT_EQ(notice->getType(), 2);
    EXPECT_EQ(ground->getName(), "Bamboo Grove");
    EXPECT_EQ(ground->getUserlv(), 10);
    EXPECT_EQ(ground->getOpentime()->count(), 1u);
    EXPECT_EQ(day->getName(), "Day 2");
    EXPECT_EQ(day->getRewards()->count(), 1u);
}

// A load replaces the rewards instead of adding to them: three lines followed by a load with one
// line give 1, not 4. A value that is not an array empties the list, unlike a null row, which
// leaves it alone. The list also exists before the first load, so callers can count it straight
// away.
TEST_F(ServerRowsTest, ChargeTierRewardsEndWithTheNewLines) {
    auto* tier = SysHuodongChargeInfo::create();
    EXPECT_EQ(tier->getRewards()->count(), 0u);
    tier->loadFromServerData(arrayOf(R"([1, 60, [[2, 100, 0, 0], [1, 5000, 0, 0], [11, 2, 0, 0]], 1, 2])"));
    EXPECT_EQ(tier->getRewards()->count(), 3u);
    tier->loadFromServerData(arrayOf(R"([1, 60, [[2, 100, 0, 0]], 1, 2])"));
    EXPECT_EQ(tier->getRewards()->count(), 1u);
    tier->loadFromServerData(arrayOf(R"([1, 60, "none", 1, 2])"));
    EXPECT_EQ(tier->getRewards()->count(), 0u);
}

TEST_F(ServerRowsTest, ChargeTiersSortByAmount) {
    Array* tiers = Array::create();
    for (const char* text : {"[1, 300, [], 0, 1]", "[2, 60, [], 0, 1]", "[3, 1000, [], 0, 1]"}) {
        auto* tier = SysHuodongChargeInfo::create();
        tier->loadFromServerData(arrayOf(text));
        tiers->add(tier);
    }
    // Reads the array afresh on each call, since sortOn reorders it in place.
    auto amounts = [&] {
        std::vector<int> values;
        for (const engine::Object* tier : *tiers) values.push_back(engine::as<SysHuodongChargeInfo>(tier)->getAmount());
        return values;
    };
    // 16 and 18 differ only in the bit of value 2, which turns the order round. The amounts must
    // compare as numbers: as text, 1000 would come before 300 and 60.
    SysHuodongChargeInfo::sortOn(tiers, "amount", 16);
    EXPECT_EQ(amounts(), (std::vector<int>{60, 300, 1000}));
    SysHuodongChargeInfo::sortOn(tiers, "amount", 18);
    EXPECT_EQ(amounts(), (std::vector<int>{1000, 300, 60}));
}

TEST_F(ServerRowsTest, EventRowsReadTheirElements) {
    auto* event = SysHuodongInfo::create();
    event->loadFromServerData(
        arrayOf(R"([15, 0, "icon_15", "title", "content", 3, [1, 2, 3], 1, 0, 1700000000, 0, 0, 9])"));
    EXPECT_EQ(event->getId(), 15);
    EXPECT_EQ(event->getType(), 3);
    EXPECT_EQ(event->getItems()->count(), 3u);
    EXPECT_EQ(event->getShowCountdown(), 1);
    EXPECT_EQ(event->getEndTime(), 1700000000);
    // Index 12 is the last element of the row; the zeros at 10 and 11 would reveal a reader that
    // is off by one.
    EXPECT_EQ(event->getValue12(), 9);

    auto* offer = SysHuodongExchangeInfo::create();
    offer->loadFromServerData(arrayOf(R"([4, 1, [[16, 3, 0, 0], [1, 100, 0, 0]], [[5, 1, 10004, 0]], 5])"));
    // Index 2 holds two lines and index 3 holds one, so the different counts show that materials
    // and rewards are not swapped.
    EXPECT_EQ(offer->getMaterials()->count(), 2u);
    EXPECT_EQ(offer->getRewards()->count(), 1u);
    EXPECT_EQ(offer->getUsecount(), 5);

    auto* gather = SysHuodongGatherInfo::create();
    gather->fromArray(arrayOf(R"([2, [1, 2, 3, 4], [[1, 100, 0, 0]], 3, 4, 5, "six", "seven"])"));
    EXPECT_EQ(gather->getItem()->count(), 4u);
    EXPECT_EQ(gather->getRewards()->count(), 1u);
    EXPECT_EQ(gather->getValue5(), 5);
    EXPECT_EQ(gather->getText7(), "seven");

    auto* drop = SysQiangyuanbaoInfo::create();
    drop->loadFromPacket(arrayOf(R"([1, 35, -50, 4, "bomb", 300, 20, -100])"));
    EXPECT_EQ(drop->getType(), 35);
    EXPECT_EQ(drop->getPicture(), "bomb");
    // The row has two negative numbers, -50 at index 2 and -100 at index 7; the score change is
    // the latter.
    EXPECT_EQ(drop->getScoreChange(), -100);
}

}  // namespace
