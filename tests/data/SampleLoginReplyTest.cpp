/*
 * Checks how the player-state records read one stored login reply, each from its own element of
 * the reply array. SetUp parses the reply file anew for each test, and the tests pass single
 * elements, picked by position, to freshly created records and compare their getters with known
 * contents. The last test gives the whole array to a UserData instead and looks at a few of the
 * same values through it. The expected numbers belong to the reply file, so a change to that file
 * or to its element order has to be matched here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/CJSONUtil.h"
#include "data/UserDailyRewardOnce.h"
#include "data/UserData.h"
#include "data/UserGiftData.h"
#include "data/UserGiftInfo.h"
#include "data/UserMsgData.h"
#include "data/UserMsgInfo.h"
#include "data/UserOnlineRewardInfo.h"
#include "data/UserPVEFarmData.h"
#include "data/UserPVEFarmInfo.h"
#include "data/UserPVEInfo.h"
#include "data/UserQiangyuanbaoInfo.h"
#include "data/UserQuestBean.h"
#include "data/UserRewardData.h"
#include "data/UserSigninInfo.h"
#include "data/UserSimpleInfo.h"
#include "data/UserYuanbaoReturn.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/platform/FileUtils.h"
#include "managers/SysDataConfig.h"
#include "support/EngineFixture.h"
#include "support/TestData.h"

using engine::Array;
using engine::Object;
using testing_support::valuesOf;

namespace {

/// The sample world's login reply: the elements of the PvE, mail, quest, reward and event
/// records, applied to fresh records as the player-state root applies them.
class SampleLoginReplyTest : public testing_support::EngineTest {
protected:
    // The order matters: the table registry is rebuilt first, the base class then takes its leak
    // baseline, and only after that is the reply parsed, so the long-lived tables do not count as
    // objects left behind by a test.
    void SetUp() override {
        SysDataConfig::resetTables();  // the registry exists before the leak baseline
        EngineTest::SetUp();
        // Three parent steps lead from the fixture directory to the root that holds the standin
        // folder, so moving the fixture directory to another depth breaks this path.
        const std::filesystem::path repository =
            std::filesystem::path(TEST_FIXTURE_DIR).parent_path().parent_path().parent_path();
        const std::string text = engine::FileUtils::getInstance()->getStringFromFile(
            (repository / "standin/world/login_reply.json").string());
        reply = CJSONUtil::ArrayFromJSONString(text);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use reply
        // without checking it again.
        ASSERT_NE(reply, nullptr);
    }
    // The position is the zero-based index in the reply. No kind is checked here; each record's
    // own loader has to cope with what it is given.
    [[nodiscard]] Object* element(int n) const { return reply->objectAt(static_cast<std::size_t>(n)); }
    engine::Array* reply = nullptr;
};

TEST_F(SampleLoginReplyTest, ProgressAndFarmRecords) {
    UserPVEInfo* progress = UserPVEInfo::create();
    progress->loadFromServerData(element(8));
    EXPECT_EQ(progress->getChapter(), 1);
    EXPECT_EQ(progress->getLocal(), 2);
    // The arguments are the chapter and local values just checked, 1 and 2.
    EXPECT_TRUE(progress->isCurrent(1, 2));

    UserPVEFarmData* farms = UserPVEFarmData::create();
    farms->loadFromServerData(element(11));
    EXPECT_EQ(farms->getFarmInfos()->size(), 4);
    // Every replayed scene lies before the furthest point.
    for (const auto& entry : *farms->getFarmInfos()) {
        // The farm records are held in a dictionary, so the loop sees them as entries and has to
        // cast each value back to its record type.
        auto* farm = engine::as<UserPVEFarmInfo>(entry.value);
        EXPECT_TRUE(progress->isFarming(farm->getChapter(), farm->getLocal(), farm->getScene(), 1)) << farm->getKey();
    }
    // The farm records are handed in as an argument, so they must be loaded before this call. The
    // two calls differ only in the fourth argument, and that alone changes the result from 10000
    // to 4.
    EXPECT_FLOAT_EQ(progress->getRewardMultiple(1, 1, 1, 1, farms), 10000.0f);
    EXPECT_FLOAT_EQ(progress->getRewardMultiple(1, 1, 1, 2, farms), 4.0f);
    EXPECT_EQ(farms->getUserPVEFarmInfo(1, 1, 3)->getCurrentRound(), 1);
}

TEST_F(SampleLoginReplyTest, MailGiftsQuestsAndRewards) {
    UserMsgData* mail = UserMsgData::create();
    mail->loadFromServerData(element(15));
    EXPECT_EQ(mail->getNotReadMsgCount(UserMsgInfo::KIND_SYSTEM), 1);
    EXPECT_EQ(mail->getNotReadMsgCount(UserMsgInfo::KIND_FIGHT), 1);
    EXPECT_EQ(mail->getNotReadMsgCount(UserMsgInfo::KIND_GIFT), 1);
    // The total agrees with the three kinds above: 1 + 1 + 1 = 3.
    EXPECT_EQ(mail->getNotReadMsgCount(UserMsgData::ALL_KINDS), 3);  // the read one is dropped
    auto* fight = engine::as<UserMsgInfo>(mail->getMsgList(UserMsgInfo::KIND_FIGHT)->objectAt(0));
    EXPECT_EQ(fight->getSender()->getPlayerId(), 20002);

    UserGiftData* gifts = UserGiftData::create();
    gifts->loadFromServerPacket(element(24));
    // Fatal on purpose: the next line reads the gift at index 2, which exists only if there are at
    // least three.
    ASSERT_EQ(gifts->getUngettedGiftNum(), 3);
    EXPECT_EQ(engine::as<UserGiftInfo>(gifts->getGiftList()->objectAt(2))->getRewards()->count(), 2u);

    UserQuestBean* quests = UserQuestBean::create();
    ASSERT_TRUE(quests->fillFromServerData(element(16)));
    EXPECT_TRUE(quests->isQuestFinished(6));
    EXPECT_EQ(quests->getFinishQuestCount(), 2);
    // The order is part of the expectation. Quest 6 is finished, as checked above, and still
    // stands in the current list, at its head, so finishing a quest does not by itself take it
    // out.
    EXPECT_EQ(valuesOf(quests->getCurrentQuests()), (std::vector<int>{6, 2, 5, 11, 14, 15}));

    UserRewardData* rewards = UserRewardData::create();
    rewards->loadFromServerPack(element(17));
    // The sign-in and online reward records are parts of the reward data; one load call fills both
    // from the same element.
    EXPECT_EQ(rewards->getSigninInfo()->getInt0(), 4);
    EXPECT_EQ(rewards->getSigninInfo()->getList()->count(), 7u);
    EXPECT_EQ(rewards->getOnlineRewardInfo()->getSeconds(), 1140);
}

TEST_F(SampleLoginReplyTest, EventElements) {
    UserYuanbaoReturn* ingotReturn = UserYuanbaoReturn::create();
    ingotReturn->loadFromServer(element(23));
    EXPECT_EQ(ingotReturn->getInt(0), 100);
    EXPECT_EQ(ingotReturn->getInt(4), 0);  // no ingot-return box at every login

    UserQiangyuanbaoInfo* grab = UserQiangyuanbaoInfo::create();
    grab->loadFromPacket(element(26));
    // Only the difference between the two values is checked, so the reply may change both as long
    // as the one at 5 stays at least 1 above the one at 1.
    EXPECT_GE(grab->getInt(5) - grab->getInt(1), 1);

    UserDailyRewardOnce* once = UserDailyRewardOnce::create();
    once->loadFromServerData(element(27));
    EXPECT_EQ(once->getTodayRewardId(), 1);
    EXPECT_EQ(once->getDayStates()->count(), 6u);
}

TEST_F(SampleLoginReplyTest, TheRootAppliesTheWholeReply) {
    // Made with new rather than a create function, so the test holds the reference itself and has
    // to give it back with release below, before the fixture counts live objects.
    auto* user = new UserData();
    // Takes the complete array, not one element; the checks below expect the same chapter, farm
    // count and unread count as the tests that load the records singly.
    user->fromArray(reply);
    EXPECT_TRUE(user->isLoaded());
    EXPECT_EQ(user->getUserPVEInfo()->getChapter(), 1);
    EXPECT_EQ(user->getUserPVEFarmData()->getFarmInfos()->size(), 4);
    EXPECT_EQ(user->getUserMsgData()->getNotReadMsgCount(UserMsgData::ALL_KINDS), 3);
    EXPECT_NE(user->getUserDailyRewardOnce(), nullptr);
    user->release();
    SysDataConfig::resetTables();  // the reply replaced the daily once-reward table
}

}  // namespace
