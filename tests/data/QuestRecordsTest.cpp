/*
 * Checks how player records are filled from positional server arrays and what they answer
 * afterwards: quests, daily actions, once-only rewards, sign-in and online time, and charge tiers.
 * The quest fixture puts configuration rows into the SysDataConfig tables and registers a watcher
 * for quest events. The watcher reads the record through a holder, so a record has to be in the
 * holder before it posts for its own numbers to be logged. Posts arrive during the call, and the
 * tests compare the log straight afterwards. The charge tests need neither tables nor watcher:
 * they pass tier rows directly to the record.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "core/ArrayFactory.h"
#include "core/CJSONUtil.h"
#include "core/NullObject.h"
#include "core/WQEvent.h"
#include "core/events/QuestEvent.h"
#include "data/RetainPtr.h"
#include "data/SysDailyAction.h"
#include "data/SysDailyRewardOnce.h"
#include "data/SysHuodongChargeInfo.h"
#include "data/SysQuestInfo.h"
#include "data/UserDailyAction.h"
#include "data/UserDailyRewardOnce.h"
#include "data/UserHuodongChargeInfo.h"
#include "data/UserOnlineRewardInfo.h"
#include "data/UserQuestBean.h"
#include "data/UserRewardData.h"
#include "data/UserSigninInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "managers/SysDataConfig.h"
#include "support/EngineFixture.h"
#include "support/TestData.h"

using engine::Array;
using engine::Dictionary;
using engine::Object;
using testing_support::ints;
using testing_support::valuesOf;

namespace {

Object* box(int value) { return ArrayFactory::objectMake(value); }

/// A configuration row filled from its JSON text.
template <class Row>
Row* rowFromJson(const std::string& json) {
    Row* row = Row::create();
    auto document = CJSONUtil::FromJSONString(json);
    row->loadFromJson(*document);
    return row;
}

/// The player's quest record as the state root holds it, for observers to read.
struct QuestHolder {
    // Empty until a test stores a record; the watcher then logs -1 as the finished count.
    RetainPtr<UserQuestBean> quests;
};

/// Records, for each quest event, its name and what the held record said at that moment.
class QuestWatcher : public Object {
public:
    // The holder is not owned and has to outlive the watcher, since onEvent reads it at each post.
    explicit QuestWatcher(const QuestHolder* holder) : m_holder(holder) {
        for (const char* name : {QuestEvent::QUEST_MAIN_CHANGED, QuestEvent::QUEST_FINISHED})
            engine::NotificationCenter::getInstance()->addObserver(this, engine::callfuncO(&QuestWatcher::onEvent),
                                                                   name);
    }
    // Registration names this object, so it has to end before the object's memory goes, or a later
    // post would call into a dead watcher.
    ~QuestWatcher() override { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

    // Reads the finished count from the holder rather than from the event. That shows whether the
    // new record was already filled and in place when the event went out.
    void onEvent(Object* object) {
        auto* event = engine::as<QuestEvent>(object);
        ASSERT_NE(event, nullptr);
        seen.push_back({event->getName(), valuesOf(event->getData()),
                        m_holder->quests ? m_holder->quests->getFinishQuestCount() : -1});
        // The handler gives up the event here, so the name and the data are copied into seen
        // first.
        object->release();
    }

    // Holds plain values instead of pointers into the event, which may be gone by the time a test
    // compares. The defaulted equality lets EXPECT_EQ compare whole logs.
    struct Seen {
        std::string name;
        std::vector<int> data;
        int heldFinishedCount;
        bool operator==(const Seen&) const = default;
    };
    // Entries stay in posting order, so a comparison also checks which event came first. Tests
    // clear the list to ignore the posts of their preparation.
    std::vector<Seen> seen;

private:
    const QuestHolder* m_holder;
};

// Provides quest rows 901 (category 1), 902 and 903 (category 0), and a daily action of type 31
// with a limit of 2.
class QuestRecordsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The fixture owns this reference and releases it in TearDown.
        watcher = new QuestWatcher(&holder);
        putQuest(901, 1);
        putQuest(902, 0);
        putQuest(903, 0);
        putAction(31, 2);
    }
    void TearDown() override {
        // The tables are shared beyond one test, so the rows are taken out again by the same ids
        // that SetUp used. The record and the watcher go before the base class takes the engine
        // down.
        for (int id : {901, 902, 903}) SysDataConfig::sysQuestInfos()->remove(id);
        SysDataConfig::sysDailyActionInfos()->remove(31);
        holder.quests.reset();
        watcher->release();
        EngineTest::TearDown();
    }
    // For 901 and 1 the text becomes {"id": 901, "category": 1}.
    static void putQuest(int id, int category) {
        SysDataConfig::sysQuestInfos()->set(
            id, rowFromJson<SysQuestInfo>(R"({"id": )" + std::to_string(id) + R"(, "category": )" +
                                          std::to_string(category) + "}"));
    }
    // The table is keyed by the action type, not by the row's id, which is 1 here whatever the
    // type.
    static void putAction(int type, int limit) {
        SysDataConfig::sysDailyActionInfos()->set(
            type, rowFromJson<SysDailyAction>(R"({"id": 1, "type": )" + std::to_string(type) +
                                              R"(, "execCountLimit": )" + std::to_string(limit) + "}"));
    }
    // Slot 1 carries the finished quest ids and slot 2 the current ones, in the order given. Slots
    // 0 and 3 only keep the positions right.
    static Array* questPacket(std::initializer_list<int> finished, std::initializer_list<int> current) {
        return Array::createWith({box(0), ints(finished), ints(current), Array::create()});
    }

    QuestHolder holder;
    QuestWatcher* watcher = nullptr;
};

// Filling and posting are separate calls so that observers find the new record in the holder. If
// the posts came before the reset, the watcher would log the old record's count of 1 instead of 3.
TEST_F(QuestRecordsTest, ReplacedRecordPostsItsEventsOnceInPlace) {
    holder.quests.reset(UserQuestBean::create());
    holder.quests->loadFromServerData(questPacket({901}, {901}));
    // The first load posts too; its entries would otherwise stand in front of the expected ones.
    watcher->seen.clear();

    // The quest push: the new record is filled quietly, put in place, then announces itself.
    UserQuestBean* next = UserQuestBean::create();
    // Of the current ids 901, 903, 902, the first is passed over for its category. 903 then wins
    // over 902 because list order decides, not the smaller id.
    ASSERT_TRUE(next->fillFromServerData(questPacket({901, 902, 903}, {901, 903, 902})));
    EXPECT_TRUE(watcher->seen.empty());
    holder.quests.reset(next);
    next->postQuestEvents();
    const std::vector<QuestWatcher::Seen> expected{
        {QuestEvent::QUEST_MAIN_CHANGED, {903}, 3},  // the first current quest of category 0
        {QuestEvent::QUEST_FINISHED, {3}, 3},
    };
    EXPECT_EQ(watcher->seen, expected);
}

// loadFromServerData fills and posts in one call. The held count is already 2 at the first event,
// which shows that both lists were read before anything was posted.
TEST_F(QuestRecordsTest, LoadingInPlacePostsAfterFilling) {
    holder.quests.reset(UserQuestBean::create());
    holder.quests->loadFromServerData(questPacket({901, 902}, {902}));
    const std::vector<QuestWatcher::Seen> expected{
        {QuestEvent::QUEST_MAIN_CHANGED, {902}, 2},
        {QuestEvent::QUEST_FINISHED, {2}, 2},
    };
    EXPECT_EQ(watcher->seen, expected);
}

TEST_F(QuestRecordsTest, WithoutAMainQuestOnlyTheFinishedCountIsPosted) {
    holder.quests.reset(UserQuestBean::create());
    // 901 is of category 1, 999 has no row, and a non-int id is skipped.
    auto* packet = questPacket({}, {901, 999});
    // Slot 2 is the current list, which becomes [901, 999, "x"]; none of the three can be the main
    // quest.
    engine::as<Array>(packet->objectAt(2))->add(ArrayFactory::objectMake("x"));
    holder.quests->loadFromServerData(packet);
    const std::vector<QuestWatcher::Seen> expected{{QuestEvent::QUEST_FINISHED, {0}, 0}};
    EXPECT_EQ(watcher->seen, expected);
    EXPECT_EQ(holder.quests->getCurMainQuest(), nullptr);

    // No array: nothing changes and nothing is posted.
    watcher->seen.clear();
    // The null marker and a null pointer both count as no array. The fill reports this with false,
    // so a caller can tell that nothing was read.
    holder.quests->loadFromServerData(NullObject::create());
    EXPECT_FALSE(holder.quests->fillFromServerData(nullptr));
    EXPECT_TRUE(watcher->seen.empty());
}

TEST_F(QuestRecordsTest, FinishedQuestsAndTheMainQuest) {
    UserQuestBean* quests = UserQuestBean::create();
    EXPECT_FALSE(quests->isQuestFinished(901));
    EXPECT_EQ(quests->getFinishQuestCount(), 0);
    quests->fillFromServerData(questPacket({901, 903}, {901, 902}));
    EXPECT_TRUE(quests->isQuestFinished(903));
    EXPECT_FALSE(quests->isQuestFinished(902));
    ASSERT_NE(quests->getCurMainQuest(), nullptr);
    EXPECT_EQ(quests->getCurMainQuest()->getId(), 902);
    // This is still an array, so it replaces the old state: a null marker for the finished list
    // and a missing current list empty both. Input that is no array would have kept them.
    quests->fillFromServerData(Array::createWith({box(0), NullObject::create()}));
    EXPECT_EQ(quests->getFinishQuestCount(), 0);
    EXPECT_EQ(quests->getCurMainQuest(), nullptr);
}

// The limit of type 31 is 2, so a count of 2 finishes the action and a count of 1 does not.
TEST_F(QuestRecordsTest, DailyActionCountsAndLimits) {
    UserDailyAction* daily = UserDailyAction::create();
    EXPECT_EQ(daily->getCount(31), 0);
    EXPECT_TRUE(daily->isActionFinished(32));  // no table row
    auto* counts = Dictionary::create();
    counts->set("31", box(2));
    counts->set("5", ArrayFactory::objectMake("many"));
    auto* got = Dictionary::create();
    // The key alone marks a reward as got; even a null marker as its value counts.
    got->set("40", NullObject::create());
    daily->loadFromServerData(Array::createWith({box(0), counts, got, box(55)}));
    EXPECT_EQ(daily->getCount(31), 2);
    EXPECT_EQ(daily->getCount(5), 0);  // not a count
    EXPECT_TRUE(daily->isActionFinished(31));
    EXPECT_TRUE(daily->isRewardGot(40));
    EXPECT_FALSE(daily->isRewardGot(70));
    EXPECT_EQ(daily->getInt3(), 55);

    counts->set("31", box(1));
    // The second load replaces the first. With an empty array in the rewards slot, the earlier
    // entry for 40 is gone as well.
    daily->loadFromServerData(Array::createWith({box(0), counts, Array::create(), box(0)}));
    EXPECT_FALSE(daily->isActionFinished(31));
    EXPECT_EQ(daily->getRewardsGot(), nullptr);  // an empty array is no dictionary
    EXPECT_FALSE(daily->isRewardGot(40));
}

// The answer is the zero-based position of the first state equal to 1, or -1 without one. States
// {2, 1, 1} give 1, and {2, 2} gives -1.
TEST_F(QuestRecordsTest, TodaysOnceRewardIsTheFirstClaimableDay) {
    struct Case {
        std::vector<int> states;
        int today;
    };
    for (const Case& c : std::vector<Case>{{{2, 1, 1}, 1}, {{2, 2}, -1}, {{1}, 0}, {{}, -1}}) {
        auto* states = Array::create();
        for (int s : c.states) states->add(box(s));
        UserDailyRewardOnce* once = UserDailyRewardOnce::create();
        once->loadFromServerData(Array::createWith({box(0), states}));
        EXPECT_EQ(once->getTodayRewardId(), c.today) << testing::PrintToString(c.states);
    }
    // A record that was never loaded answers like one with an empty list.
    EXPECT_EQ(UserDailyRewardOnce::create()->getTodayRewardId(), -1);
    EXPECT_EQ(SysDailyRewardOnce::STATE_CANGET, 1);
}

TEST_F(QuestRecordsTest, SigninAndOnlineRewards) {
    UserRewardData* rewards = UserRewardData::create();
    Array* flags = ints({1, 1, 0});
    // Slot 0 is the sign-in part, a number and its flags; slot 1 is the online part, seconds and a
    // number.
    rewards->loadFromServerPack(Array::createWith({Array::createWith({box(2), flags}), ints({300, 2})}));
    flags->add(box(9));  // the record keeps its own copy
    EXPECT_EQ(rewards->getSigninInfo()->getInt0(), 2);
    EXPECT_EQ(valuesOf(rewards->getSigninInfo()->getList()), (std::vector<int>{1, 1, 0}));
    // Each run adds one second, so 300 becomes 302.
    rewards->onlineTimerRun();
    rewards->onlineTimerRun();
    EXPECT_EQ(rewards->getOnlineRewardInfo()->getSeconds(), 302);
    EXPECT_EQ(rewards->getOnlineRewardInfo()->getInt1(), 2);

    // A short pack leaves the online record; a sign-in array without flags gives an empty list.
    rewards->loadFromServerPack(Array::createWith({ints({3})}));
    EXPECT_EQ(rewards->getSigninInfo()->getInt0(), 3);
    EXPECT_EQ(rewards->getSigninInfo()->getList()->count(), 0u);
    EXPECT_EQ(rewards->getOnlineRewardInfo()->getSeconds(), 302);
    // A null pack changes neither part.
    rewards->loadFromServerPack(nullptr);
    EXPECT_EQ(rewards->getSigninInfo()->getInt0(), 3);

    // A server count already at the int limit stays there.
    rewards->loadFromServerPack(Array::createWith({ints({3}), ints({INT_MAX, 2})}));
    // The counter stops at INT_MAX instead of adding one, because signed overflow is undefined in
    // C++.
    rewards->onlineTimerRun();
    EXPECT_EQ(rewards->getOnlineRewardInfo()->getSeconds(), INT_MAX);
}

class ChargeRewardStateTest : public testing_support::EngineTest {
protected:
    // With single set to 1 a tier is matched against separate charges, with 0 against the total.
    // The usecount caps how often it can be claimed.
    static SysHuodongChargeInfo* tier(int id, int amount, int single, int usecount) {
        return rowFromJson<SysHuodongChargeInfo>(R"({"id": )" + std::to_string(id) + R"(, "amount": )" +
                                                 std::to_string(amount) + R"(, "issingle": )" + std::to_string(single) +
                                                 R"(, "usecount": )" + std::to_string(usecount) + "}");
    }
    /// [got, remain] of each row id of the state.
    static std::vector<int> stateOf(Dictionary* state, int id) {
        // Gives id, got and remain in that order. An id without an entry gives an empty list, so a
        // comparison fails instead of reading through null.
        auto* entry = engine::as<Dictionary>(state->get(id));
        if (!entry) return {};
        return {engine::as<engine::Integer>(entry->get("id"))->getValue(),
                engine::as<engine::Integer>(entry->get("got"))->getValue(),
                engine::as<engine::Integer>(entry->get("remain"))->getValue()};
    }
    static UserHuodongChargeInfo* charges(std::initializer_list<int> singles, int total,
                                          Dictionary* claimed = nullptr) {
        UserHuodongChargeInfo* info = UserHuodongChargeInfo::create();
        // Slot 2 maps tier ids, written as text keys, to times claimed; slot 3 lists the separate
        // charges and slot 4 their total. Without a map an empty one is sent, and got comes out as
        // 0.
        info->loadFromServerData(
            Array::createWith({box(0), box(0), claimed ? static_cast<Object*>(claimed) : Dictionary::create(),
                               ints(singles), box(total)}));
        return info;
    }
};

TEST_F(ChargeRewardStateTest, EachSingleChargeUnlocksTheLargestTierItReaches) {
    Array* rows = Array::createWith({tier(2, 60, 1, 5), tier(1, 300, 1, 1)});
    // The 300 charge goes to tier 1. The two 60 charges miss it and fall to tier 2, where 2 is
    // within the use count of 5.
    Dictionary* state = charges({60, 300, 60}, 420)->get_RewardState(rows);
    EXPECT_EQ(stateOf(state, 1), (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(stateOf(state, 2), (std::vector<int>{2, 0, 2}));
    // The rows were put in order, largest first.
    EXPECT_EQ(engine::as<SysHuodongChargeInfo>(rows->objectAt(0))->getId(), 1);
}

TEST_F(ChargeRewardStateTest, RemainingClaimsNeverExceedTheUseCount) {
    auto* claimed = Dictionary::create();
    claimed->set("2", box(4));
    Array* rows = Array::createWith({tier(1, 300, 1, 1), tier(2, 60, 1, 5)});
    Dictionary* state = charges({300, 300, 60, 60}, 720, claimed)->get_RewardState(rows);
    // The second 300 charge is not spent on a tier that may be claimed once; it goes down to
    // the 60 tier, which has one claim left.
    EXPECT_EQ(stateOf(state, 1), (std::vector<int>{1, 0, 1}));
    // Three charges end up here, the spare 300 and both 60s, but 5 uses less 4 claimed leave 1.
    EXPECT_EQ(stateOf(state, 2), (std::vector<int>{2, 4, 1}));
}

TEST_F(ChargeRewardStateTest, CumulativeTiersNeedTheTotal) {
    struct Case {
        int total, claimedTimes, usecount, remain;
    };
    // The bound is inclusive: 450 misses 500, while exactly 500 reaches it. One claim of 3 leaves
    // 2, and 5 claims of 3 give 0 rather than -2.
    for (const Case& c : std::vector<Case>{{450, 0, 1, 0}, {500, 0, 1, 1}, {900, 1, 3, 2}, {900, 5, 3, 0}}) {
        auto* claimed = Dictionary::create();
        if (c.claimedTimes) claimed->set("7", box(c.claimedTimes));
        Dictionary* state =
            charges({}, c.total, claimed)->get_RewardState(Array::createWith({tier(7, 500, 0, c.usecount)}));
        EXPECT_EQ(stateOf(state, 7), (std::vector<int>{7, c.claimedTimes, c.remain}))
            << c.total << " " << c.claimedTimes;
    }
    // Null rows give an empty dictionary, not a null pointer.
    EXPECT_EQ(charges({}, 0)->get_RewardState(nullptr)->count(), 0u);
}

}  // namespace
