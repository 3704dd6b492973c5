#include <gtest/gtest.h>

#include "core/GlobalData.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;
using testing_support::LogCapture;

namespace {

// GlobalData never looks inside the record; a plain engine object stands in for it.
UserLoginData* asRecord(Object* object) { return reinterpret_cast<UserLoginData*>(object); }
Object* asObject(UserLoginData* record) { return reinterpret_cast<Object*>(record); }
Array* g_lastReply = nullptr;
UserLoginData* fakeCreate(Array* reply) {
    g_lastReply = reply;
    return asRecord(Array::create());
}

class GlobalDataTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GlobalData::setLoginDataHooks({&fakeCreate, &asObject});
    }
    void TearDown() override {
        GlobalData::clearUserLoginData();
        GlobalData::setLoginDataHooks({});
        EngineTest::TearDown();
    }
};

TEST_F(GlobalDataTest, ReplyFormKeepsOneRecordAcrossFrames) {
    Array* reply = Array::createWith({Integer::create(1)});
    GlobalData::setUserLoginData(reply);
    EXPECT_EQ(g_lastReply, reply);
    WeakRef<Object> first(asObject(GlobalData::userLoginData));
    endFrame();
    ASSERT_FALSE(first.expired());

    GlobalData::setUserLoginData(Array::create());
    endFrame();
    EXPECT_TRUE(first.expired()) << "the previous reply is released";
    EXPECT_NE(GlobalData::userLoginData, nullptr);
    GlobalData::clearUserLoginData();
    EXPECT_EQ(GlobalData::userLoginData, nullptr);
    EXPECT_EQ(liveDelta(), 0);
}

TEST_F(GlobalDataTest, RecordFormRetainsWhatItStores) {
    UserLoginData* record = asRecord(Array::create());
    GlobalData::setUserLoginData(record);
    GlobalData::setUserLoginData(record);
    endFrame();
    ASSERT_EQ(GlobalData::userLoginData, record);
    EXPECT_EQ(asObject(record)->retainCount(), 1u);
    GlobalData::setUserLoginData(static_cast<UserLoginData*>(nullptr));
    EXPECT_EQ(GlobalData::userLoginData, nullptr);
    EXPECT_EQ(liveDelta(), 0);
}

TEST_F(GlobalDataTest, WithoutALoginRecordTypeNothingIsStored) {
    GlobalData::setLoginDataHooks({});
    LogCapture logs;
    GlobalData::setUserLoginData(Array::create());
    EXPECT_EQ(GlobalData::userLoginData, nullptr);
    EXPECT_TRUE(logs.contains("no login record type"));
}

}  // namespace
