/*
 * Checks UserData, the root of one player's records, through the arrays a server sends. A login
 * reply goes into fromArray, which hands the element at each known index to the record behind it,
 * and the tests read the result back through that record's getters. Further tests cover access by
 * resource code, the one-second timer notification, the experience update, bag space and the
 * partner bonus. Most tests share the fixture's user(), while those that need untouched defaults
 * create a UserData and release it. The daily reward table is the exception: it lives in
 * SysDataConfig and not in the player object.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/CJSONUtil.h"
#include "core/NullObject.h"
#include "core/events/ResChangeEvent.h"
#include "data/PlayerFixture.h"
#include "data/SysDailyRewardOnce.h"
#include "data/UserArenaRankInfo.h"
#include "data/UserBaseData.h"
#include "data/UserBookPartData.h"
#include "data/UserBookpartInfo.h"
#include "data/UserBuyShopCardInfo.h"
#include "data/UserCardData.h"
#include "data/UserCardGenerator.h"
#include "data/UserCardInfo.h"
#include "data/UserFormationData.h"
#include "data/UserFormationUnit.h"
#include "data/UserItemInfo.h"
#include "data/UserNeiliData.h"
#include "data/UserResData.h"
#include "data/UserSettingData.h"
#include "data/UserTiliData.h"
#include "data/UserVipInfo.h"
#include "data/UserZhuJiaoData.h"
#include "engine/event/NotificationCenter.h"
#include "engine/platform/FileUtils.h"

using namespace engine;
using player_test::heroArray;
using testing_support::ints;
using testing_support::valuesOf;

namespace {

class UserDataTest : public player_test::PlayerTest {};

/// Counts the notifications of one name, releasing what each observer is handed.
class PostCounter : public Object {
public:
    // Registers for the given name at once, so notifications posted before construction are not
    // counted. Create the counter after the setup steps whose posts should not matter.
    explicit PostCounter(const std::string& name) : m_name(name) {
        NotificationCenter::getInstance()->addObserver(this, callfuncO(&PostCounter::onPost), name);
    }
    // Unregisters under the same name the constructor used, which is why the name is stored. The
    // counters live on a test's stack, so a registration left behind would point at a dead object.
    ~PostCounter() override { NotificationCenter::getInstance()->removeObserver(this, m_name); }
    void onPost(Object* object) {
        ++posts;
        if (object) object->release();
    }
    int posts = 0;

private:
    std::string m_name;
};

// A card packet: user card id, level, formation flags, type and card id.
Array* cardPacket(int userCardId, int type, int cardId, int level = 1, int inAttack = 0, int inDefence = 0) {
    // Positions matter: index 1 is the user card id, 2 the level, 4 and 5 the formation flags, 6
    // the type and 7 the card id. cardPacket(501, 5, 10001) gives {0, 501, 1, 0, 0, 0, 5, 10001,
    // 10, 20, 30, 40, 1, 0}.
    return ints({0, userCardId, level, 0, inAttack, inDefence, type, cardId, 10, 20, 30, 40, 1, 0});
}

// A reply with `element` at `index` and null markers before it.
Array* replyWith(std::size_t index, Object* element) {
    // The array ends with the element, so its length is index + 1: replyWith(2, x) gives {null,
    // null, x}. Later indexes are therefore absent, and loading must cope with both null markers
    // and a short reply.
    Array* reply = Array::create();
    for (std::size_t i = 0; i < index; ++i) reply->add(NullObject::create());
    reply->add(element);
    return reply;
}

// Sends one element at a time, so a record that reads from a neighbouring index fails its own case
// instead of being hidden by a full reply.
TEST_F(UserDataTest, LoginReplyElementsFillTheirRecords) {
    struct Case {
        std::size_t index;
        Object* element;
        // Tells whether the record holds the sent data. It must be false on a new UserData, so
        // each case needs a value that differs from the default.
        std::function<bool(const UserData*)> filled;
    };
    // Element 1 carries 19 counters, 11 to 29: code 1 reads position 0, which is 11, and code 21
    // reads position 18, which is 29. The last numbers of elements 3 and 4 are the pills, read
    // through codes 11 and 12 as 2 and 6.
    const std::vector<Case> cases = {
        {0, Array::createWith({Integer::create(7), String::create("Ming"), Integer::create(3)}),
         [](const UserData* u) { return u->getUserBaseData()->getName() == "Ming"; }},
        {1, ints({11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29}),
         [](const UserData* u) { return u->getValue(1) == 11 && u->getValue(21) == 29; }},
        {2, heroArray(12), [](const UserData* u) { return u->getUserZhuJiaoData()->getLevel() == 12; }},
        {3, ints({10, 100, 360, 5, 2}),
         [](const UserData* u) { return u->getUserTiliData()->getCurrent() == 10 && u->getValue(11) == 2; }},
        {4, ints({4, 10, 60, 5, 6}),
         [](const UserData* u) { return u->getUserNeiliData()->getCurrent() == 4 && u->getValue(12) == 6; }},
        {5,
         Array::createWith({Array::createWith({cardPacket(501, 5, 10001)}),
                            Array::createWith({Integer::create(0), ints({10001, 11001})})}),
         [](const UserData* u) {
             // Card 11001 is listed as gathered but no packet for it is sent, so this holds only
             // if the second half of the element was read as well as the held cards.
             return u->getUserCardData()->getCardSize() == 1 &&
                    u->getUserCardData()->getUserGatherInfo()->isCardGathered(11001);
         }},
        {6, Array::createWith({ints({14001, 2, 3})}),
         [](const UserData* u) { return u->getUserBookPartData()->getBookpartInfo(14001, 2) != nullptr; }},
        {7, Array::createWith({ints({0, 1, 1, 501, 0, 0, 0, 0, 10001, 100, 200, 50, 60})}),
         [](const UserData* u) { return u->getUserFormationData()->getUserFormationData(1)->count() == 1; }},
        {9, ints({1, 0}), [](const UserData* u) { return u->getUserSettingData()->isOpen(1); }},
        {10, Array::createWith({ints({5, 7})}),
         [](const UserData* u) { return u->getUserItemData()->getItemInfoById(5)->getCount() == 7; }},
        {14, Array::createWith({Integer::create(0), Integer::create(300), Integer::create(2), ints({1})}),
         [](const UserData* u) { return u->getUserVipInfo()->getVipLevel() == 2; }},
        {18, Integer::create(77), [](const UserData* u) { return u->getPartnerId() == 77; }},
        {19, Integer::create(500), [](const UserData* u) { return u->getPartnerLuck() == 500; }},
        {20, Array::createWith({ints({1, 0, 0, 30, 0})}),
         [](const UserData* u) { return u->getUserBuyShopCardData()->getBuyInfoByUserCardId(1) != nullptr; }},
        {21, Array::createWith({Integer::create(5), String::create("[101, 102]")}),
         [](const UserData*
                u) { return u->getTutorialStep() == 5 && valuesOf(u->getTutorialIds()) == std::vector<int>{101, 102}; }},
        {22, Integer::create(3), [](const UserData* u) { return u->getRingLevel() == 3; }},
    };
    for (const Case& c : cases) {
        // A new root per case keeps the data of one element from satisfying the check of another.
        UserData* fresh = new UserData();
        EXPECT_FALSE(c.filled(fresh)) << "element " << c.index << " starts unfilled";
        fresh->fromArray(replyWith(c.index, c.element));
        EXPECT_TRUE(c.filled(fresh)) << "element " << c.index;
        EXPECT_TRUE(fresh->isLoaded());
        fresh->release();
    }
}

// Loading has to tolerate missing and wrong-typed elements without touching the defaults. The
// loaded flag is still set, because it records that an array arrived and not that its contents
// were usable.
TEST_F(UserDataTest, ShortAndWrongTypedRepliesLeaveDefaults) {
    const std::vector<Array*> replies = {
        Array::create(),
        Array::createWith({String::create("x"), Integer::create(1), String::create("x")}),
        [] {
            // With 29 strings, indexes 0 to 28 are all present and the length checks pass, so this
            // reply depends on the type checks alone.
            Array* allText = Array::create();
            for (int i = 0; i < 29; ++i) allText->add(String::create("x"));
            return allText;
        }(),
    };
    for (Array* reply : replies) {
        UserData* fresh = new UserData();
        fresh->fromArray(reply);
        EXPECT_TRUE(fresh->isLoaded());
        EXPECT_EQ(fresh->getUserBaseData()->getName(), "");
        EXPECT_EQ(fresh->getValue(1), 0);
        EXPECT_EQ(fresh->getUserZhuJiaoData()->getLevel(), 0);
        EXPECT_EQ(fresh->getUserCardData()->getCardSize(), 0);
        EXPECT_EQ(fresh->getPartnerId(), 0);
        EXPECT_EQ(fresh->getTutorialStep(), 0);
        EXPECT_TRUE(fresh->getTutorialIds()->empty());
        fresh->release();
    }

    // Captures the log so that the refusal can be checked by its message as well as by the unset
    // flag.
    testing_support::LogCapture logs;
    user()->fromArray(String::create("not a reply"));
    EXPECT_FALSE(user()->isLoaded()) << "anything but an array is refused";
    EXPECT_TRUE(logs.contains("not an array"));
}

// Element 21 is a pair of the tutorial step and a JSON text listing ids. A missing, malformed or
// non-array text gives no ids but keeps the step, while an empty pair or one that is no array
// gives step 0. The cases share user(), so the final 0 follows a step of 4 and shows that the old
// step is reset.
TEST_F(UserDataTest, TutorialPairForms) {
    struct Case {
        Object* pair;
        int step;
        std::vector<int> ids;
    };
    const std::vector<Case> cases = {
        {ints({5}), 5, {}},
        {Array::create(), 0, {}},
        {Array::createWith({Integer::create(3), String::create("{\"a\": 1}")}), 3, {}},
        {Array::createWith({Integer::create(3), String::create("[7")}), 3, {}},
        {Array::createWith({Integer::create(4), String::create("[7, 8]")}), 4, {7, 8}},
        {String::create("x"), 0, {}},
    };
    for (const Case& c : cases) {
        // Plants an id in the live list that no case expects, so a load that appended to the list
        // or skipped clearing it would leave 99 behind.
        user()->getTutorialIds()->add(Integer::create(99));
        user()->fromArray(replyWith(21, c.pair));
        EXPECT_EQ(user()->getTutorialStep(), c.step);
        EXPECT_EQ(valuesOf(user()->getTutorialIds()), c.ids) << "the previous ids are replaced";
    }
}

// Writes through setValue and reads back twice, once through getValue and once from the storage
// itself. A wrong mapping shared by the setter and the getter would pass the first check but fail
// the second.
TEST_F(UserDataTest, ValuesByResourceCode) {
    // Where each code is stored; every other code reads 0 and is not stored.
    struct Case {
        int code;
        std::function<int(const UserData*)> stored;
    };
    // Builds a reader for one counter position. The inner lambda copies p, since it is stored in
    // the table and called after this one has returned.
    const auto position = [](int p) { return [p](const UserData* u) { return u->getUserResData()->valueAt(p); }; };
    std::vector<Case> cases = {
        {1, position(0)},
        {2, position(1)},
        {15, position(2)},
        {13, position(3)},
        {14, position(4)},
        {11, [](const UserData* u) { return u->getUserTiliData()->getPills(); }},
        {12, [](const UserData* u) { return u->getUserNeiliData()->getPills(); }},
    };
    // The codes do not follow the storage order: 16 to 18 map to positions 5 to 7, 19 to 21 to
    // positions 16 to 18, and 22 to 29 to positions 8 to 15. With the five listed above they fill
    // positions 0 to 18 exactly once.
    for (int code = 16; code <= 18; ++code) cases.push_back({code, position(code - 11)});
    for (int code = 19; code <= 21; ++code) cases.push_back({code, position(code - 3)});
    for (int code = 22; code <= 29; ++code) cases.push_back({code, position(code - 14)});

    for (const Case& c : cases) {
        // Ten times the code gives each slot its own value. The enough check is inclusive: with
        // 160 stored under code 16, 160 is enough and 161 is not.
        user()->setValue(c.code, c.code * 10);
        EXPECT_EQ(user()->getValue(c.code), c.code * 10) << c.code;
        EXPECT_EQ(c.stored(user()), c.code * 10) << c.code;
        EXPECT_TRUE(user()->checkValueEnough(c.code, c.code * 10));
        EXPECT_FALSE(user()->checkValueEnough(c.code, c.code * 10 + 1));
    }
    EXPECT_EQ(user()->getUserTiliData()->getCurrent(), 0) << "code 11 is the pills, not the stamina";
    // Codes without a slot must drop the write silently, including negative ones and those beyond
    // the range.
    for (int code : {-1, 0, 3, 4, 5, 10, 30, 31, 32, 34, 35, 100}) {
        user()->setValue(code, 5);
        EXPECT_EQ(user()->getValue(code), 0) << code;
    }
    // The fifth number, 40, is what code 33 reports. It comes from the arena record, so setValue
    // must leave it alone.
    user()->getUserArenaRankInfo()->loadFromServerData(ints({1, 0, 0, 0, 40, 0, 0}));
    user()->setValue(33, 5);
    EXPECT_EQ(user()->getValue(33), 40) << "arena points are read only";
    // Adds up the raw counters after the rejected writes. Stored codes other than 11 and 12 sum to
    // 360, so 3600 is expected, and one stray write of 5 would break the equality.
    int sum = 0;
    for (int p = 0; p < UserResData::COUNT; ++p) sum += user()->getUserResData()->valueAt(p);
    int expected = 0;
    for (const Case& c : cases)
        if (c.code != 11 && c.code != 12) expected += c.code * 10;
    EXPECT_EQ(sum, expected) << "no write of another code reached a counter";
}

// Each record starts at a value where a single tick shows. Stamina has 1 second left, so it gains
// a point and goes from 10 to 11. The second record's wait drops from 2 to 1 and the arena
// cooldown from 3 to 2. The shop card seconds count upwards, from 30 to 31, and the row with no
// seconds starts at 0.
TEST_F(UserDataTest, OneSecondTickRunsTheCountersAndPostsNothing) {
    user()->getUserTiliData()->loadFromServerData(ints({10, 100, 360, 1}));
    user()->getUserNeiliData()->loadFromServerData(ints({5, 10, 60, 2}));
    user()->getUserArenaRankInfo()->loadFromServerData(ints({1, 0, 3, 0, 0, 0, 0}));
    user()->getUserBuyShopCardData()->loadFromServerData(Array::createWith({ints({1, 0, 0, 30, 0}), ints({2})}));
    // Created after the loads, so only posts caused by the tick can reach it.
    PostCounter changes(ResChangeEvent::RES_CHANGED);

    NotificationCenter::getInstance()->postNotification("Render::GlobalTimerEvent");
    EXPECT_EQ(user()->getUserTiliData()->getCurrent(), 11);
    EXPECT_EQ(user()->getUserNeiliData()->getNextRecTime(), 1);
    EXPECT_EQ(user()->getUserArenaRankInfo()->getRemainCDTime(), 2);
    EXPECT_EQ(user()->getUserBuyShopCardData()->getBuyInfoByUserCardId(1)->getSeconds(), 31);
    EXPECT_EQ(user()->getUserBuyShopCardData()->getBuyInfoByUserCardId(2)->getSeconds(), 1);
    EXPECT_EQ(changes.posts, 0);

    // A released root stops observing.
    UserData* gone = new UserData();
    gone->release();
    NotificationCenter::getInstance()->postNotification("Render::GlobalTimerEvent");
    // The second tick lowers the cooldown by one more, from 2 to 1, with the released root gone.
    EXPECT_EQ(user()->getUserArenaRankInfo()->getRemainCDTime(), 1);
}

// The table outlives a single fromArray call, so the steps build on each other and their order
// matters: fill it, keep it twice, then empty it.
TEST_F(UserDataTest, DailyOnceRewardTableFollowsElements27And28) {
    // The elements are placed only if the length reaches them: 29 includes both, 28 only element
    // 27, and 27 neither. The other positions hold null markers so that no other record changes.
    auto reply = [](Object* e27, Object* e28, std::size_t length) {
        Array* r = Array::create();
        for (std::size_t i = 0; i < length; ++i) r->add(i == 27 ? e27 : (i == 28 ? e28 : NullObject::create()));
        return r;
    };
    // The string between the rows must be dropped without leaving a gap, which puts the second
    // valid row at index 1. The lookup below goes by that index and not by the row's own id, which
    // is 2.
    Array* rows = Array::createWith(
        {Array::createWith({Integer::create(1), Array::create(), String::create("Day 1")}), String::create("skipped"),
         Array::createWith({Integer::create(2), Array::create(), String::create("Day 2")})});
    user()->fromArray(reply(ints({1}), rows, 29));
    ASSERT_EQ(SysDataConfig::sysDailyRewardOnce()->count(), 2u);
    EXPECT_EQ(SysDataConfig::getDailyRewardOnce(1)->getName(), "Day 2");

    user()->fromArray(reply(NullObject::create(), Array::create(), 29));
    EXPECT_EQ(SysDataConfig::sysDailyRewardOnce()->count(), 2u) << "a null element 27 leaves the table";
    user()->fromArray(reply(nullptr, nullptr, 27));
    EXPECT_EQ(SysDataConfig::sysDailyRewardOnce()->count(), 2u) << "27 elements keep it too";
    user()->fromArray(reply(ints({1}), nullptr, 28));
    EXPECT_EQ(SysDataConfig::sysDailyRewardOnce()->count(), 0u) << "no element 28: an empty table";
}

// The update takes the gained experience at index 1, the hero at 2, the stamina and its sister
// record at 3 and 4, and the formations at 5. It returns {experience, level before, level after},
// so the old level has to be read before the hero is loaded.
TEST_F(UserDataTest, ExperienceUpdate) {
    setLevel(10);
    user()->getUserTiliData()->loadFromServerData(ints({10, 100, 360, 5}));
    user()->getUserFormationData()->loadAllFromServerData(Array::createWith({ints({0, 1, 1, 501})}), 0);

    // A one-element result is rejected outright: even the levels come back as 0, although the
    // player stays at level 10.
    EXPECT_EQ(valuesOf(user()->loadZhujiaoExpInfo(ints({5}))), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(user()->getUserZhuJiaoData()->getLevel(), 10);

    Array* result = Array::createWith({Integer::create(0), Integer::create(120), heroArray(12), NullObject::create(),
                                       NullObject::create(), NullObject::create()});
    EXPECT_EQ(valuesOf(user()->loadZhujiaoExpInfo(result)), (std::vector<int>{120, 10, 12}));
    EXPECT_EQ(user()->getUserTiliData()->getCurrent(), 10) << "null markers leave the records";
    EXPECT_EQ(user()->getUserFormationData()->getUserFormationData(1)->count(), 1u);

    // The hero is already at level 12 from the step before, so both levels read 12. The empty
    // array at index 5 clears the formations, unlike the null marker, which kept them.
    result = Array::createWith({Integer::create(0), Integer::create(7), heroArray(12), ints({20, 100, 360, 5}),
                                ints({1, 10, 60, 5}), Array::create()});
    EXPECT_EQ(valuesOf(user()->loadZhujiaoExpInfo(result)), (std::vector<int>{7, 12, 12}));
    EXPECT_EQ(user()->getUserTiliData()->getCurrent(), 20);
    EXPECT_EQ(user()->getUserNeiliData()->getCurrent(), 1);
    EXPECT_TRUE(user()->getUserFormationData()->getUserFormationData(1)->empty());

    // Null differs from the one-element result above: the gain is 0, but the current level is
    // reported twice.
    EXPECT_EQ(valuesOf(user()->loadZhujiaoExpInfo(nullptr)), (std::vector<int>{0, 12, 12}));
}

// The bag holds 3 and two cards are in it, so one more fits and two do not. Asking for no space
// succeeds.
TEST_F(UserDataTest, BagCheck) {
    user()->getUserZhuJiaoData()->loadFromServerData(heroArray(1, 0, 0, 3));
    user()->getUserCardData()->putNewCard(UserCardGenerator::generateUserCard(cardPacket(1, 5, 10001)));
    user()->getUserCardData()->putNewCard(UserCardGenerator::generateUserCard(cardPacket(2, 5, 10002)));
    EXPECT_TRUE(user()->checkBeibaoEnough(1));
    EXPECT_FALSE(user()->checkBeibaoEnough(2));
    EXPECT_TRUE(user()->checkBeibaoEnough(0));
}

TEST_F(UserDataTest, PartnerBonusTakesTheHighestLevelReached) {
    // Shipped partner levels: luck 100, 400, 900, 1600, 2500 give additions 150, 400, 600, 800,
    // 1000 (hundredths of a percent); ring level 3 gives attack 60 and defence 45.
    struct Case {
        int partnerId;
        int luck;
        int ring;
        int level;
        // The order is partner addition, then attack and defence from the ring.
        std::vector<int> bonus;
    };
    // Luck thresholds are inclusive: 100 is already level 1, 500 stays at level 2 because 900 is
    // not reached, 2499 is one short of level 5, and 99999 stops at 5. Without a positive partner
    // id the ring bonus is lost too, whereas luck 50 gives level 0 and still keeps it. Rings 0 and
    // 99 add nothing.
    const std::vector<Case> cases = {
        {0, 5000, 3, 0, {0, 0, 0}},      {-1, 5000, 3, 0, {0, 0, 0}},   {9, 50, 3, 0, {0, 60, 45}},
        {9, 100, 3, 1, {150, 60, 45}},   {9, 500, 3, 2, {400, 60, 45}}, {9, 2499, 0, 4, {800, 0, 0}},
        {9, 99999, 99, 5, {1000, 0, 0}},
    };
    for (const Case& c : cases) {
        user()->setPartnerId(c.partnerId);
        user()->setPartnerLuck(c.luck);
        user()->setRingLevel(c.ring);
        EXPECT_EQ(user()->getXiaLvLvl(), c.level) << c.luck;
        EXPECT_EQ(user()->getXiaLvJiaCheng(), c.bonus[0]) << c.luck;
        EXPECT_EQ(valuesOf(user()->getXiaLvJiaChengArr()), c.bonus) << c.luck;
    }
}

// Runs the complete path from JSON text to records with one full reply, checking that nothing
// stays at its default and that the ids in it refer to one another correctly.
TEST_F(UserDataTest, SampleWorldLoginReplyFillsEveryRecord) {
    const std::string path = std::string(STANDIN_WORLD_DIR) + "/login_reply.json";
    std::string text;
    ASSERT_TRUE(FileUtils::getInstance()->getFileData(path, text)) << path;
    Array* reply = CJSONUtil::ArrayFromJSONString(text);
    ASSERT_NE(reply, nullptr);
    // Index 28, the daily reward rows, is the highest one used, so a shorter reply could not fill
    // the table checked below.
    ASSERT_GE(reply->count(), 29u);
    user()->fromArray(reply);

    EXPECT_TRUE(user()->isLoaded());
    EXPECT_FALSE(user()->getUserBaseData()->getName().empty());
    EXPECT_GT(user()->getValue(1), 0);
    EXPECT_GT(user()->getValue(2), 0);
    EXPECT_GT(user()->getUserZhuJiaoData()->getLevel(), 0);
    EXPECT_GT(user()->getUserTiliData()->getMax(), 0);
    EXPECT_GT(user()->getUserNeiliData()->getMax(), 0);
    EXPECT_GT(user()->getUserCardData()->getCardSize(), 0);
    EXPECT_GT(user()->getUserBookPartData()->getBookParts()->size(), 0);
    EXPECT_GT(user()->getUserFormationData()->getUserFormationData(1)->count(), 0u);
    EXPECT_GT(user()->getUserSettingData()->getValue(1), 0);
    EXPECT_GT(user()->getUserItemData()->getItems()->size(), 0);
    EXPECT_GT(user()->getUserVipInfo()->getVipLevel(), 0);
    EXPECT_GT(user()->getUserBuyShopCardData()->getBuyInfos()->size(), 0);
    EXPECT_GT(user()->getPartnerId(), 0);
    EXPECT_GT(user()->getXiaLvLvl(), 0);
    EXPECT_GT(user()->getRingLevel(), 0);
    EXPECT_GT(user()->getTutorialStep(), 0);
    EXPECT_GT(SysDataConfig::sysDailyRewardOnce()->count(), 0u);

    // The cards refer to shipped rows, and the formations to held cards.
    const UserCardData* cards = user()->getUserCardData();
    // The cards are a map of maps, so the outer value has to be cast before its cards can be
    // walked.
    for (const auto& ofType : *cards->getCards()) {
        for (const auto& entry : *as<HashMap>(ofType.value)) {
            EXPECT_NE(as<UserCardInfo>(entry.value)->getCardInfo(), nullptr) << entry.key.intKey;
        }
    }
    // A loop over an empty list would pass unnoticed; the count check on formation 1 above guards
    // against that for the first one.
    for (int n : {1, 2}) {
        for (Object* slot : *user()->getUserFormationData()->getHeroUpFormationDataList(n)) {
            EXPECT_NE(cards->get_CardInfoByUserCardId(as<UserFormationUnit>(slot)->getHeroUserCardId()), nullptr);
        }
    }
    EXPECT_GT(user()->getUserFormationData()->getUserAtkPower(), 1);
}

}  // namespace
