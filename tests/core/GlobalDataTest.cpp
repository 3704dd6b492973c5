/*
 * Checks the ownership of the login record held in GlobalData::userLoginData. It can be set from a
 * server reply, which builds a new record, or from a finished record, which is retained. Setting
 * it again must release the previous one, and liveDelta checks that no objects are left over.
 */
#include <gtest/gtest.h>

#include "core/GlobalData.h"
#include "data/UserLoginData.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

class GlobalDataTest : public EngineTest {
protected:
    void TearDown() override {
        // The record is held by a static pointer, so it is cleared before the base fixture
        // finishes and does not reach the next test.
        GlobalData::clearUserLoginData();
        EngineTest::TearDown();
    }
};

TEST_F(GlobalDataTest, ReplyFormKeepsOneRecordAcrossFrames) {
    // The reply is an array whose first element is the account row; the row's first value, 41,
    // becomes the user id.
    Array* account = Array::createWith({Integer::create(41), String::create("name")});
    GlobalData::setUserLoginData(Array::createWith({account}));
    ASSERT_NE(GlobalData::userLoginData, nullptr);
    EXPECT_EQ(GlobalData::userLoginData->getUserId(), 41) << "filled from the reply";
    WeakRef<UserLoginData> first(GlobalData::userLoginData);
    endFrame();
    ASSERT_FALSE(first.expired());

    // An empty reply still replaces the record, so the old one expires and the pointer is not
    // null.
    GlobalData::setUserLoginData(Array::create());
    endFrame();
    EXPECT_TRUE(first.expired()) << "the previous reply is released";
    EXPECT_NE(GlobalData::userLoginData, nullptr);
    GlobalData::clearUserLoginData();
    EXPECT_EQ(GlobalData::userLoginData, nullptr);
    EXPECT_EQ(liveDelta(), 0);
}

TEST_F(GlobalDataTest, RecordFormRetainsWhatItStores) {
    UserLoginData* record = UserLoginData::create();
    GlobalData::setUserLoginData(record);
    // Storing the same record twice must neither free it nor add a second reference: once the
    // frame ends, the count is 1.
    GlobalData::setUserLoginData(record);
    endFrame();
    ASSERT_EQ(GlobalData::userLoginData, record);
    EXPECT_EQ(record->retainCount(), 1u);
    // The cast selects the record form, where null clears the pointer. The reply form given null
    // makes an empty record, as the next test shows.
    GlobalData::setUserLoginData(static_cast<UserLoginData*>(nullptr));
    EXPECT_EQ(GlobalData::userLoginData, nullptr);
    EXPECT_EQ(liveDelta(), 0);
}

TEST_F(GlobalDataTest, ReplyThatIsNoArrayStillGivesAnEmptyRecord) {
    GlobalData::setUserLoginData(static_cast<Array*>(nullptr));
    ASSERT_NE(GlobalData::userLoginData, nullptr);
    EXPECT_EQ(GlobalData::userLoginData->getUserId(), 0);
    EXPECT_EQ(GlobalData::userLoginData->getServerInfoList()->count(), 0u);
}

}  // namespace
