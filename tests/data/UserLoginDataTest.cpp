/*
 * Checks how UserLoginData takes in the reply to an account login: the account row, the server
 * rows and the recently used server ids. The helpers below build such replies from bare ids, and
 * parseData turns them into records that the getters expose. A new reply replaces the previous
 * servers and recent ids, while clearServerInfo drops the server rows until the next reply. The
 * last test covers the account record by itself.
 */
#include <gtest/gtest.h>

#include <vector>

#include "data/SysServerInfo.h"
#include "data/UserLoginData.h"
#include "data/UserServerInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "support/EngineFixture.h"
#include "support/TestData.h"

using namespace engine;
using testing_support::EngineTest;
using testing_support::ints;
using testing_support::valuesOf;

namespace {

class UserLoginDataTest : public EngineTest {};

// Both ports derive from the id, so a row can be recognised by them: server 7 gets 9007 and, as
// its chat port, 9107.
Array* server(int id, const char* name) {
    return Array::createWith({Integer::create(id), String::create(name), String::create("127.0.0.1"),
                              Integer::create(9000 + id), Integer::create(0), Integer::create(9100 + id),
                              Integer::create(0), String::create("service"), Integer::create(0), String::create("")});
}

// Index 0 is the user id, 1 the name, 4 the last server used and 5 the guest flag. The last server
// is fixed at 11, whether or not a reply contains that server.
Array* account() {
    return Array::createWith({Integer::create(41), String::create("lin"), String::create("secret"), String::create(""),
                              Integer::create(11), Integer::create(1)});
}

// Every server gets the same name, so tests have to tell the rows apart by id. The fourth element
// stays empty.
Array* reply(std::initializer_list<int> serverIds, std::initializer_list<int> recent) {
    Array* servers = Array::create();
    for (int id : serverIds) servers->add(server(id, "S"));
    return Array::createWith({account(), servers, ints(recent), Array::create()});
}

// Keeps the order of the rows, which lets the tests check order as well as content.
std::vector<int> idsOf(const Array* rows) {
    std::vector<int> ids;
    for (const Object* row : *rows) ids.push_back(as<SysServerInfo>(row)->getId());
    return ids;
}

TEST_F(UserLoginDataTest, AccountServersAndRecentIds) {
    UserLoginData* login = UserLoginData::create();
    login->parseData(reply({3, 11, 7}, {11, 3}));
    EXPECT_EQ(login->getUserId(), 41);
    EXPECT_EQ(login->getAccount()->getAccountName(), "lin");
    EXPECT_EQ(login->getAccount()->getLastServer(), 11);
    EXPECT_EQ(login->getAccount()->getGuest(), 1);
    EXPECT_EQ(login->getLatestServerInfo()->getId(), 11);
    // The servers stay in the order sent and are not sorted by id.
    EXPECT_EQ(idsOf(login->getServerInfoList()), (std::vector<int>{3, 11, 7}));
    EXPECT_EQ(login->getServerInfoById(7)->getChatPort(), 9107);
    EXPECT_EQ(login->getServerInfoById(8), nullptr);
    EXPECT_EQ(valuesOf(login->getRecentServers()), (std::vector<int>{11, 3}));

    // A second reply ends with exactly its own servers and recent ids.
    login->parseData(reply({5}, {5}));
    EXPECT_EQ(idsOf(login->getServerInfoList()), (std::vector<int>{5}));
    EXPECT_EQ(valuesOf(login->getRecentServers()), (std::vector<int>{5}));
}

// With no servers there is no latest one either, even though the account names server 11, so
// callers have to expect null here.
TEST_F(UserLoginDataTest, EmptyAndBrokenReplies) {
    UserLoginData* login = UserLoginData::create();
    login->parseData(reply({}, {}));
    EXPECT_EQ(login->getLatestServerInfo(), nullptr);
    EXPECT_TRUE(login->getServerInfoList()->empty());

    // Bad entries are dropped one by one: the integer among the rows and the string among the
    // recent ids go, while server 4 and id 4 stay.
    login->parseData(Array::createWith({account(), Array::createWith({Integer::create(1), server(4, "S")}),
                                        Array::createWith({String::create("x"), Integer::create(4)})}));
    EXPECT_EQ(idsOf(login->getServerInfoList()), (std::vector<int>{4})) << "a row that is no array is skipped";
    EXPECT_EQ(valuesOf(login->getRecentServers()), (std::vector<int>{4}));
    login->parseData(nullptr);
    EXPECT_EQ(login->getServerInfoList()->count(), 1u) << "no array changes nothing";
}

TEST_F(UserLoginDataTest, ClearedServersThenANewReply) {
    UserLoginData* login = UserLoginData::create();
    login->parseData(reply({3, 11}, {}));
    // After this the lookups must cope with having no server map and answer null or an empty list.
    login->clearServerInfo();
    EXPECT_EQ(login->getServerInfoById(3), nullptr);
    EXPECT_EQ(login->getLatestServerInfo(), nullptr);
    EXPECT_TRUE(login->getServerInfoList()->empty());
    // Clearing twice in a row must be harmless, as the map is already released.
    login->clearServerInfo();

    // Keeps the object alive past endFrame, which drops what the frame still owned. The release at
    // the end balances it.
    login->retain();
    login->parseData(reply({8}, {}));
    endFrame();  // the reply is gone; the rows live in the new map
    // The account's last server, 11, is not in this reply, yet the result is 8, the one server it
    // has, and not null.
    EXPECT_EQ(login->getLatestServerInfo()->getId(), 8) << "a new map after the released one";
    EXPECT_EQ(login->getServerInfoById(8)->getName(), "S");
    login->release();
}

TEST_F(UserLoginDataTest, AccountKeepsFieldsOfWrongTypes) {
    UserServerInfo* info = UserServerInfo::create();
    info->parseData(account());
    // Both elements have the wrong type for their position, a string for the user id and a number
    // for the name, so the earlier values must survive.
    info->parseData(Array::createWith({String::create("x"), Integer::create(5)}));
    EXPECT_EQ(info->getUserId(), 41);
    EXPECT_EQ(info->getAccountName(), "lin");
    info->setPassword("bound");
    EXPECT_EQ(info->getPassword(), "bound");
}

}  // namespace
