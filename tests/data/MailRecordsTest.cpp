#include <gtest/gtest.h>

#include <vector>

#include "core/ArrayFactory.h"
#include "core/NullObject.h"
#include "data/HaojiyouRewardInfo.h"
#include "data/UserFenxiangInfo.h"
#include "data/UserGiftData.h"
#include "data/UserGiftInfo.h"
#include "data/UserMsgData.h"
#include "data/UserMsgInfo.h"
#include "data/UserResourceData.h"
#include "data/UserSimpleInfo.h"
#include "engine/base/Array.h"
#include "support/EngineFixture.h"
#include "support/TestData.h"

using engine::Array;
using engine::Object;
using testing_support::ints;

namespace {

class MailRecordsTest : public testing_support::EngineTest {};

Object* box(int value) { return ArrayFactory::objectMake(value); }
Object* text(const char* value) { return ArrayFactory::objectMake(value); }

Array* message(int id, int kind, int read = 0) {
    return Array::createWith({box(id), ints({200000 + id}), box(0), text("hello"), box(0), box(read), box(0), box(kind),
                              box(0), box(0), box(60)});
}

Array* messages(std::initializer_list<std::pair<int, int>> idsAndKinds) {
    auto* list = Array::create();
    for (auto [id, kind] : idsAndKinds) list->add(message(id, kind));
    return list;
}

Array* gift(int id, std::initializer_list<Object*> lines, const char* name = "gift") {
    auto* rewards = Array::create();
    for (Object* line : lines) rewards->add(line);
    return Array::createWith({box(id), box(1), rewards, box(0), text(name)});
}

std::vector<int> messageIds(const UserMsgData* mail, int kind) {
    std::vector<int> ids;
    for (Object* element : *mail->getMsgList(kind)) ids.push_back(engine::as<UserMsgInfo>(element)->getMsgId());
    return ids;
}

std::vector<int> giftIds(const UserGiftData* gifts) {
    std::vector<int> ids;
    for (Object* element : *gifts->getGiftList()) ids.push_back(engine::as<UserGiftInfo>(element)->getGiftId());
    return ids;
}

TEST_F(MailRecordsTest, UnreadMessagesAreSortedIntoTheirKindLists) {
    UserMsgData* mail = UserMsgData::create();
    auto* list = messages({{1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 2}, {6, 7}});
    list->add(message(7, 0, 1));  // already read
    list->add(NullObject::create());
    mail->loadFromServerData(list);
    struct Case {
        int kind, count;
    };
    for (const Case& c : std::vector<Case>{{0, 0}, {1, 2}, {2, 3}, {999, 5}, {3, 0}, {-1, 0}})
        EXPECT_EQ(mail->getNotReadMsgCount(c.kind), c.count) << c.kind;
    EXPECT_EQ(messageIds(mail, 2), (std::vector<int>{3, 4, 5}));
    auto* first = engine::as<UserMsgInfo>(mail->getMsgList(1)->objectAt(0));
    ASSERT_NE(first->getSender(), nullptr);
    EXPECT_EQ(first->getSender()->getPlayerId(), 200001);
    EXPECT_EQ(first->getText(), "hello");
    EXPECT_EQ(first->getInt10(), 60);
}

TEST_F(MailRecordsTest, ReloadEndsWithExactlyTheServersMessages) {
    UserMsgData* mail = UserMsgData::create();
    mail->loadFromServerData(messages({{1, 1}, {2, 0}, {3, 2}}));
    mail->loadFromServerData(messages({{2, 0}, {8, 1}}));
    EXPECT_EQ(messageIds(mail, 0), (std::vector<int>{2}));
    EXPECT_EQ(messageIds(mail, 1), (std::vector<int>{8}));
    EXPECT_EQ(mail->getNotReadMsgCount(999), 2);
    mail->loadFromServerData(Array::create());
    EXPECT_EQ(mail->getNotReadMsgCount(999), 0);

    mail->loadFromServerData(messages({{4, 1}}));
    mail->loadFromServerData(nullptr);
    mail->loadFromServerData(NullObject::create());
    EXPECT_EQ(mail->getNotReadMsgCount(999), 1);
    mail->setNotReadMsg(UserMsgInfo::create());
    EXPECT_EQ(mail->getNotReadMsgCount(999), 1);
    mail->ClearAllData();
    EXPECT_EQ(mail->getNotReadMsgCount(999), 0);
}

TEST_F(MailRecordsTest, ReadingRemovesEveryMessageOfThatIdFromItsKindOnly) {
    UserMsgData* mail = UserMsgData::create();
    mail->loadFromServerData(messages({{7, 1}, {3, 1}, {7, 1}, {7, 0}}));
    mail->readMsg(7, 1);
    EXPECT_EQ(messageIds(mail, 1), (std::vector<int>{3}));
    EXPECT_EQ(messageIds(mail, 0), (std::vector<int>{7}));
    mail->readMsg(7, 5);
    EXPECT_EQ(mail->getNotReadMsgCount(999), 2);
}

TEST_F(MailRecordsTest, MessageSenderIsMadeOnceAndMissingFromShortArrays) {
    UserMsgInfo* msg = UserMsgInfo::create();
    msg->loadFromPacket(message(5, 1));
    UserSimpleInfo* sender = msg->getSender();
    ASSERT_NE(sender, nullptr);
    msg->loadFromPacket(message(6, 1));
    EXPECT_EQ(msg->getSender(), sender);
    EXPECT_EQ(sender->getPlayerId(), 200006);
    msg->loadFromPacket(Array::createWith({box(9)}));
    EXPECT_EQ(msg->getMsgId(), 9);
    EXPECT_EQ(sender->getPlayerId(), 0);  // filled as missing
    EXPECT_EQ(msg->getText(), "hello");
}

TEST_F(MailRecordsTest, GiftReloadEndsWithExactlyTheServersGiftsAndLines) {
    UserGiftData* gifts = UserGiftData::create();
    EXPECT_EQ(gifts->getGiftList(), nullptr);
    EXPECT_EQ(gifts->getUngettedGiftNum(), 0);
    gifts->removeGiftById(1);

    auto* five = Array::create();
    for (int id = 1; id <= 5; ++id) five->add(gift(id, {ints({1, 100 * id, 0, 0}), ints({2, id, 0, 0})}));
    gifts->loadFromServerPacket(five);
    ASSERT_EQ(gifts->getUngettedGiftNum(), 5);
    Object* firstHeld = gifts->getGiftList()->objectAt(0);

    gifts->loadFromServerPacket(Array::createWith({gift(11, {ints({5, 1, 10004, 0})}, "new"), NullObject::create(),
                                                   gift(12, {}), gift(13, {ints({1, 1, 0, 0}), ints({2, 2, 0, 0})})}));
    EXPECT_EQ(giftIds(gifts), (std::vector<int>{11, 12, 13}));
    EXPECT_EQ(gifts->getGiftList()->objectAt(0), firstHeld);  // refilled in place
    auto* first = engine::as<UserGiftInfo>(firstHeld);
    ASSERT_EQ(first->getRewards()->count(), 1u);
    EXPECT_EQ(engine::as<UserResourceData>(first->getRewards()->objectAt(0))->getId(), 10004);
    EXPECT_EQ(first->getText(), "new");
    EXPECT_EQ(engine::as<UserGiftInfo>(gifts->getGiftList()->objectAt(1))->getRewards()->count(), 0u);

    gifts->loadFromServerPacket(nullptr);
    EXPECT_EQ(gifts->getUngettedGiftNum(), 3);
    gifts->removeGiftById(12);
    EXPECT_EQ(giftIds(gifts), (std::vector<int>{11, 13}));
    gifts->loadFromServerPacket(Array::create());
    EXPECT_EQ(gifts->getUngettedGiftNum(), 0);
}

TEST_F(MailRecordsTest, RemovingAGiftTakesOnlyTheFirstOfItsId) {
    UserGiftData* gifts = UserGiftData::create();
    gifts->loadFromServerPacket(Array::createWith({gift(4, {}), gift(4, {}), gift(5, {})}));
    gifts->removeGiftById(4);
    EXPECT_EQ(giftIds(gifts), (std::vector<int>{4, 5}));
}

TEST_F(MailRecordsTest, FriendRewardIsClaimableOnceProgressReachesTarget) {
    auto row = [](Object* rewards, int target, int progress) {
        return Array::createWith({box(3), text("Invite five"), text("icon_haoyou"), rewards, text("desc"), box(0),
                                  box(0), box(target), box(progress)});
    };
    struct Case {
        int target, progress;
        bool claimable;
    };
    for (const Case& c : std::vector<Case>{{5, 5, true}, {5, 4, false}, {5, 9, true}, {0, 0, true}}) {
        HaojiyouRewardInfo* info = HaojiyouRewardInfo::create();
        info->fromArray(row(Array::createWith({ints({2, 50, 0, 0})}), c.target, c.progress));
        EXPECT_EQ(info->isClaimable(), c.claimable) << c.target << "/" << c.progress;
    }

    HaojiyouRewardInfo* info = HaojiyouRewardInfo::create();
    info->fromArray(row(Array::createWith({ints({2, 50, 0, 0}), ints({1, 900, 0, 0})}), 5, 5));
    EXPECT_EQ(info->getRewards()->count(), 2u);
    EXPECT_EQ(info->getText2(), "icon_haoyou");
    info->fromArray(row(Array::createWith({ints({1, 10, 0, 0})}), 5, 4));
    EXPECT_EQ(info->getRewards()->count(), 1u);
    info->fromArray(Array::createWith({box(3), text("short")}));
    EXPECT_EQ(info->getRewards()->count(), 0u);  // rebuilt: no element 3
    info->fromArray(NullObject::create());
    EXPECT_EQ(info->getText1(), "short");
}

TEST_F(MailRecordsTest, SharingPicksTheFirstUnsentTarget) {
    auto targets = Array::createWith({Array::createWith({text("http://a/1.png"), text("Share on A")}),
                                      Array::createWith({text("http://b/2.png"), text("Share on B")})});
    struct Case {
        std::vector<int> states;
        const engine::Array* targets;
        const char* desc;
        const char* image;
    };
    const std::vector<Case> cases{
        {{1, 0, 0}, targets, "Share on B", "http://b/2.png"},
        {{0, 1}, targets, "Share on A", "http://a/1.png"},
        {{1, 1}, targets, "", ""},
        {{1, 1, 0}, targets, "", ""},  // no row at that position
        {{0}, nullptr, "", ""},        // no share-target list
    };
    for (const Case& c : cases) {
        auto* states = Array::create();
        for (int s : c.states) states->add(box(s));
        UserFenxiangInfo* info = UserFenxiangInfo::create();
        info->loadFromPacket(
            Array::createWith({box(0), box(0), Array::create(), box(1), box(0), states, box(0), box(0)}));
        EXPECT_EQ(info->getSendDesc(c.targets), c.desc) << testing::PrintToString(c.states);
        EXPECT_EQ(info->getSendImgUrl(c.targets), c.image) << testing::PrintToString(c.states);
    }
    EXPECT_EQ(UserFenxiangInfo::create()->getSendDesc(targets), "");
}

}  // namespace
