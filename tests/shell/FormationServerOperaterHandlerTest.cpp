/*
 * Checks that a formation upgrade push replaces the user's formation record only if it carries
 * code 0 and a list; other answers leave the same object in place.
 */
#include <gtest/gtest.h>

#include "PushFixture.h"
#include "data/UserFormationData.h"
#include "shell/FormationServerOperaterHandler.h"

namespace {

using push_testing::PushTest;
using FormationServerOperaterHandlerTest = PushTest;

TEST_F(FormationServerOperaterHandlerTest, OnlyASuccessWithItsListReplacesTheFormations) {
    enterSampleGame();
    // A weak reference does not keep the record alive, so it turns null once the replaced record
    // is really freed.
    engine::WeakRef<UserFormationData> old(GlobalData::user->getUserFormationData());
    for (const char* ignored : {"[3, []]", "[0]", "[0, 5]", "[]"}) {
        handle(FormationServerOperaterHandler::UPGRADE_FORMATION, json(ignored));
        EXPECT_EQ(GlobalData::user->getUserFormationData(), old.get()) << ignored;
    }
    handle(FormationServerOperaterHandler::UPGRADE_FORMATION, json("[0, []]"));
    engine::drainAutoreleasePool();
    EXPECT_EQ(old.get(), nullptr) << "the old record is released";
    ASSERT_NE(GlobalData::user->getUserFormationData(), nullptr);
    EXPECT_EQ(GlobalData::user->getUserFormationData()->getUserFormationData(1)->count(), 0u);
}

}  // namespace
