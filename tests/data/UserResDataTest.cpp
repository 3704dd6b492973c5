/*
 * Covers how resource changes reach a player and how they are shown. A change packet is parsed
 * into a UserResourceExchangeInfo, which giveReward or exchangeResource applies to the records
 * under user(), and which can also produce UserResourceData lines for display. The tests follow
 * that path from the raw counters, through payload parsing and broken payloads, to the applied
 * rewards and the RES_CHANGED posts they cause. The last two check the text of the lines and the
 * merging of reward lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ArrayUtils.h"
#include "core/NullObject.h"
#include "core/events/ResChangeEvent.h"
#include "data/PlayerFixture.h"
#include "data/UserBookPartData.h"
#include "data/UserBookpartInfo.h"
#include "data/UserCardData.h"
#include "data/UserCardInfo.h"
#include "data/UserNeiliData.h"
#include "data/UserResData.h"
#include "data/UserResourceData.h"
#include "data/UserResourceExchangeInfo.h"
#include "data/UserTiliData.h"
#include "data/UserVipInfo.h"
#include "engine/event/NotificationCenter.h"

using namespace engine;
using testing_support::ints;
using testing_support::valuesOf;

namespace {

class UserResDataTest : public player_test::PlayerTest {};

class ResChangedCounter : public Object {
public:
    ResChangedCounter() {
        NotificationCenter::getInstance()->addObserver(this, callfuncO(&ResChangedCounter::onPost),
                                                       ResChangeEvent::RES_CHANGED);
    }
    ~ResChangedCounter() override {
        NotificationCenter::getInstance()->removeObserver(this, ResChangeEvent::RES_CHANGED);
    }
    // The observer owns the object it is handed and must release it, though a post may come
    // without one.
    void onPost(Object* object) {
        ++posts;
        if (object) object->release();
    }
    int posts = 0;
};

// The user card id sits at index 1, the type at 6 and the card id at 7; the remaining numbers are
// filler for these tests.
Array* cardPacket(int userCardId, int type, int cardId) {
    return ints({0, userCardId, 1, 0, 0, 0, type, cardId, 10, 20, 30, 40, 1, 0});
}

// The elements are the type, the amount changed, the resulting total and an optional payload.
// Coins {1, 500, 9000} mean 500 gained and 9000 held afterwards.
UserResourceExchangeInfo* change(std::initializer_list<Object*> elements) {
    UserResourceExchangeInfo* info = UserResourceExchangeInfo::create();
    info->loadFromPack(Array::createWith(elements));
    return info;
}

// A plain copy of a display line, so whole lists can be compared by value and not by object
// pointer.
struct Line {
    int type, amount, id, extra;
    bool operator==(const Line&) const = default;
};

// Expects nothing but UserResourceData in the array, because each element is used without a check.
std::vector<Line> linesOf(const Array* lines) {
    std::vector<Line> out;
    for (const Object* object : *lines) {
        const auto* line = as<UserResourceData>(object);
        out.push_back({line->getType(), line->getAmount(), line->getId(), line->getExtra()});
    }
    return out;
}

TEST_F(UserResDataTest, CountersByPosition) {
    UserResData* res = UserResData::create();
    // Each counter holds its own position, so the value read back names the slot: code 22 reads 8.
    // Position 0 also reads 0, like a code with no slot, which is why positionOf is checked
    // separately.
    res->loadFromServerData(ints({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}));
    const std::vector<std::pair<int, int>> codeToPosition = {
        {1, 0},   {2, 1},   {15, 2},  {13, 3},  {14, 4},  {16, 5},  {17, 6}, {18, 7},  {22, 8},
        {29, 15}, {19, 16}, {21, 18}, {11, -1}, {12, -1}, {33, -1}, {3, -1}, {30, -1},
    };
    for (const auto& [code, position] : codeToPosition) {
        EXPECT_EQ(UserResData::positionOf(code), position) << code;
        EXPECT_EQ(res->getResValue(code), position < 0 ? 0 : position) << code;
    }
    // The reply has two elements, the second of them a string: counter 0 becomes 50 and counter 1
    // keeps its earlier 1.
    res->loadFromServerData(Array::createWith({Integer::create(50), String::create("x")}));
    EXPECT_EQ(res->getResValue(1), 50);
    EXPECT_EQ(res->getResValue(2), 1) << "a wrong-typed element keeps its counter";
}

TEST_F(UserResDataTest, ChangePayloadsAndDisplayLines) {
    struct Case {
        const char* what;
        UserResourceExchangeInfo* change;
        std::vector<Line> lines;
    };
    // A card line takes its id from the payload, and a draw of type 30 yields one line per card
    // under that card's own type. A fragment line carries the part number as extra and always
    // amount 1 here, even for {14002, 1, 2}, whose count is 2. Null markers among the fragments
    // are skipped.
    const std::vector<Case> cases = {
        {"coins", change({Integer::create(1), Integer::create(500), Integer::create(9000)}), {{1, 500, 0, 0}}},
        {"a hero card",
         change({Integer::create(5), Integer::create(1), Integer::create(0), cardPacket(7, 5, 10001)}),
         {{5, 1, 10001, 0}}},
        {"fragments",
         change({Integer::create(10), Integer::create(1), Integer::create(0),
                 Array::createWith({ints({14001, 3, 1}), NullObject::create(), ints({14002, 1, 2})})}),
         {{10, 1, 14001, 3}, {10, 1, 14002, 1}}},
        {"two cards of a draw",
         change({Integer::create(30), Integer::create(2), Integer::create(0),
                 Array::createWith({cardPacket(8, 6, 11001), cardPacket(9, 5, 10002)})}),
         {{6, 1, 11001, 0}, {5, 1, 10002, 0}}},
        {"fragments without a payload", change({Integer::create(10), Integer::create(1), Integer::create(0)}), {}},
    };
    for (const Case& c : cases) EXPECT_EQ(linesOf(c.change->makeUserResourceData()), c.lines) << c.what;

    // Type 3 has no payload form of its own, so the array is passed through unparsed.
    UserResourceExchangeInfo* other = change({Integer::create(3), Integer::create(1), Integer::create(0), ints({4})});
    EXPECT_EQ(valuesOf(as<Array>(other->getPayload())), (std::vector<int>{4})) << "kept as sent";
    EXPECT_EQ(change({Integer::create(1), Integer::create(1), Integer::create(1)})->getPayload(), nullptr);
}

// Covers a payload that is missing, null, a bare number, too short, or an empty packet inside a
// draw. A card built from such data would have id 0, so both the card count and that id are
// checked.
TEST_F(UserResDataTest, ACardChangeWithoutACardAddsNoCard) {
    UserCardData* cards = user()->getUserCardData();
    const std::vector<UserResourceExchangeInfo*> broken = {
        change({Integer::create(5), Integer::create(1), Integer::create(0)}),
        change({Integer::create(5), Integer::create(1), Integer::create(0), NullObject::create()}),
        change({Integer::create(6), Integer::create(1), Integer::create(0), Integer::create(11001)}),
        change({Integer::create(7), Integer::create(1), Integer::create(0), ints({0})}),
        change({Integer::create(30), Integer::create(1), Integer::create(0), Array::createWith({ints({})})}),
    };
    testing_support::LogCapture quiet;
    for (UserResourceExchangeInfo* c : broken) user()->giveReward(c);
    EXPECT_EQ(cards->getCardSize(), 0);
    EXPECT_EQ(cards->get_CardInfoByUserCardId(0), nullptr) << "no phantom card with id 0";
}

// Each type goes to its own record, and the counter shows which of them announce the change: the
// plain counter and VIP do, while cards, fragments and the two refilling records do not.
TEST_F(UserResDataTest, GiveRewardByType) {
    ResChangedCounter counter;
    // The stored value is the total, 120, and not the amount of 20 added to what was held.
    user()->giveReward(change({Integer::create(2), Integer::create(20), Integer::create(120)}));
    EXPECT_EQ(user()->getValue(2), 120);
    EXPECT_EQ(counter.posts, 1);

    user()->giveReward(change({Integer::create(5), Integer::create(1), Integer::create(0), cardPacket(7, 5, 10001)}));
    EXPECT_NE(user()->getUserCardData()->get_CardInfoByUserCardId(7), nullptr);
    EXPECT_TRUE(user()->getUserCardData()->getUserGatherInfo()->isCardGathered(10001));
    EXPECT_EQ(counter.posts, 1) << "cards post nothing";

    Array* parts = Array::createWith({ints({14001, 3, 1})});
    user()->giveReward(change({Integer::create(10), Integer::create(1), Integer::create(0), parts}));
    ASSERT_NE(user()->getUserBookPartData()->getBookpartInfo(14001, 3), nullptr);
    EXPECT_EQ(user()->getUserBookPartData()->getBookpartInfo(14001, 3)->getCount(), 1);
    // The count sent is again a total: the record goes from 1 to 4, not to 5.
    user()->giveReward(change(
        {Integer::create(10), Integer::create(1), Integer::create(0), Array::createWith({ints({14001, 3, 4})})}));
    EXPECT_EQ(user()->getUserBookPartData()->getBookpartInfo(14001, 3)->getCount(), 4) << "held record updated";

    user()->giveReward(change({Integer::create(30), Integer::create(2), Integer::create(0),
                               Array::createWith({cardPacket(8, 6, 11001), cardPacket(9, 5, 10002)})}));
    // One card from the single reward plus two from the draw.
    EXPECT_EQ(user()->getUserCardData()->getCardSize(), 3);

    // The payload replaces the whole stamina record: 50 is the current value and the closing 2 the
    // pills, which code 11 reads.
    user()->giveReward(
        change({Integer::create(11), Integer::create(1), Integer::create(0), ints({50, 100, 360, 9, 2})}));
    EXPECT_EQ(user()->getUserTiliData()->getCurrent(), 50);
    EXPECT_EQ(user()->getValue(11), 2);
    user()->giveReward(change({Integer::create(12), Integer::create(1), Integer::create(0), ints({6, 10, 60, 9, 1})}));
    EXPECT_EQ(user()->getUserNeiliData()->getCurrent(), 6);
    EXPECT_EQ(counter.posts, 1);

    user()->giveReward(change({Integer::create(34), Integer::create(0), Integer::create(0), ints({0, 320, 2, 1, 0})}));
    EXPECT_EQ(user()->getUserVipInfo()->getVipLevel(), 2);
    EXPECT_EQ(counter.posts, 2) << "VIP posts";

    // These types have no stored value, so the total of 99 must vanish and no post may follow.
    for (int type : {3, 4, 31, 32, 33, 35}) {
        user()->giveReward(change({Integer::create(type), Integer::create(1), Integer::create(99)}));
        EXPECT_EQ(user()->getValue(type), 0) << type;
    }
    EXPECT_EQ(counter.posts, 2);
    // There is nothing to check afterwards; the call simply has to return.
    user()->giveReward(nullptr);
}

// exchangeResource writes the third element as it stands. Coins start at 0, so applying the -300
// could never give 700. Unlike giveReward it posts nothing, which leaves the announcement to the
// caller.
TEST_F(UserResDataTest, ExchangeSetsTheStatedTotal) {
    ResChangedCounter counter;
    user()->getUserTiliData()->loadFromServerData(ints({10, 100, 360, 9, 0}));
    user()->exchangeResource(change({Integer::create(11), Integer::create(-1), Integer::create(4)}));
    EXPECT_EQ(user()->getValue(11), 4) << "the pills held";
    EXPECT_EQ(user()->getUserTiliData()->getCurrent(), 10) << "not the stamina";
    user()->exchangeResource(change({Integer::create(1), Integer::create(-300), Integer::create(700)}));
    EXPECT_EQ(user()->getValue(1), 700);
    EXPECT_EQ(counter.posts, 0);
}

TEST_F(UserResDataTest, LineTexts) {
    struct Case {
        Line line;
        std::string text;
    };
    // Echo texts: every id reads as itself in brackets; the card names come from the shipped rows.
    const std::vector<Case> cases = {
        {{2, 150, 0, 0}, "[tqd_31]x150"},
        {{11, 3, 0, 0}, "[tqd_54]x3"},
        {{5, 1, 10001, 0}, "Bai Yunfeix1"},
        {{30, 2, 11001, 0}, "Qingfeng Swordx2"},
        {{10, 2, 14001, 3}, "Flowing Cloud Manualx[tqd_207]32"},
        {{3, 1, 0, 0}, ""},
        {{31, 1, 0, 0}, ""},
    };
    for (const Case& c : cases) {
        const UserResourceData* line =
            UserResourceData::createWith(c.line.type, c.line.amount, c.line.id, c.line.extra);
        EXPECT_EQ(line->getShowText(), c.text) << c.line.type;
    }
}

// Lines merge when type, id and extra all match; otherwise they are appended. Coins become 100 +
// 50 = 150 and part 3 becomes 1 + 2 = 3, while part 2 is added at the end. The first list is
// changed in place and returned.
TEST_F(UserResDataTest, MergingRewardLines) {
    Array* summary =
        Array::createWith({UserResourceData::createWith(1, 100, 0, 0), UserResourceData::createWith(10, 1, 14001, 3)});
    Array* more =
        Array::createWith({UserResourceData::createWith(1, 50, 0, 0), UserResourceData::createWith(10, 1, 14001, 2),
                           UserResourceData::createWith(10, 2, 14001, 3), String::create("skipped")});
    EXPECT_EQ(ArrayUtils::mergeUserResourceDataArray(summary, more), summary);
    EXPECT_EQ(linesOf(summary), (std::vector<Line>{{1, 150, 0, 0}, {10, 3, 14001, 3}, {10, 1, 14001, 2}}));

    // Merging a list into itself must double the amounts, 150 to 300 and 3 to 6, without adding
    // rows while it is being walked.
    ArrayUtils::mergeUserResourceDataArray(summary, summary);
    EXPECT_EQ(linesOf(summary), (std::vector<Line>{{1, 300, 0, 0}, {10, 6, 14001, 3}, {10, 2, 14001, 2}}));
    EXPECT_EQ(ArrayUtils::mergeUserResourceDataArray(nullptr, more), nullptr);

    Array* shown =
        Array::createWith({UserResourceData::createWith(2, 5, 0, 0), UserResourceData::createWith(3, 1, 0, 0)});
    // Each line ends with a newline, even one whose text is empty, so the type 3 line leaves a
    // second newline.
    EXPECT_EQ(ArrayUtils::mergeUserResourceDataString(shown), "[tqd_31]x5\n\n");
    EXPECT_EQ(ArrayUtils::mergeUserResourceDataString(nullptr), "");
}

}  // namespace
