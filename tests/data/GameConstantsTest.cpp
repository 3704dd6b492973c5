/*
 * Checks fixed lookup tables: resource names and pictures, arena rank steps, faction badges, event
 * ids, unlock rows and setting names. Most tests walk a list of inputs that includes values just
 * outside the table, because the fallback is part of each lookup's contract. Unlock rows and
 * setting names are built from the text table and kept for the whole run, so the fixture loads the
 * texts and builds both before the engine fixture starts.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/ArenaDefine.h"
#include "data/FuncUnlockDef.h"
#include "data/GroupDefine.h"
#include "data/HuodongDefine.h"
#include "data/ResourceType.h"
#include "data/SettingType.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "support/EngineFixture.h"
#include "support/TextTableFixture.h"

using testing_support::EngineTest;

namespace {

/// Texts read as "[id]" so that the tests see which id was asked for.
class GameConstantsTest : public EngineTest {
protected:
    void SetUp() override {
        // The table has to be loaded first, because the rows built next take their texts from it
        // and are then kept.
        text_test::loadEchoTextTable();
        // The rows built once per run exist before the leak baseline is taken.
        FuncUnlockDef::initinfo();
        SettingType::init();
        EngineTest::SetUp();
    }
    void TearDown() override {
        // Runs in the reverse order of the setup, so the texts are still loaded while the engine
        // fixture finishes.
        EngineTest::TearDown();
        text_test::unloadTextTable();
    }
};

TEST_F(GameConstantsTest, ResourceTypeTable) {
    struct Case {
        int code;
        std::string name, frame, sheet;
    };
    // The three lookups are independent. Codes 5, 9 and 10 have a picture but no name, while 30,
    // 33 and 34 have a name but no picture. Codes 0, 35 and -1 lie outside the table and give
    // empty texts.
    const Case cases[] = {
        {1, "[tqd_30]", "item_tongqian", "othericon"},
        {2, "[tqd_31]", "item_yuanbao", "othericon"},
        {3, "", "", ""},
        {4, "", "", ""},
        {5, "", "hero_h_10902", "heroicon"},
        {9, "", "book_h_14004", "othericon"},
        {10, "", "book_h_18004", "othericon"},
        {11, "[tqd_54]", "item_h_17002", "othericon"},
        {12, "[tqd_53]", "item_h_17003", "othericon"},
        {15, "[tqd_32]", "item_h_17010", "othericon"},
        {28, "[tqd_47]", "iitem_xinshi", "othericon"},
        {29, "[tqd_48]", "item_yuanbao", "othericon"},
        {30, "[tqd_49]", "", ""},
        {33, "[tqd_52]", "", ""},
        {34, "[tqd_55]", "", ""},
        {0, "", "", ""},
        {35, "", "", ""},
        {-1, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(ResourceType::getResName(c.code), c.name);
        EXPECT_EQ(ResourceType::getResTextureName(c.code), c.frame);
        EXPECT_EQ(ResourceType::getResTextureFileName(c.code), c.sheet);
    }
}

TEST_F(GameConstantsTest, ArenaPrevRange) {
    // The step grows with the rank and the upper ends are inclusive: 100 still gives 5 and 101
    // gives 15, 1000 gives 60 and 1001 gives 400. Ranks of zero or less, and those past the last
    // range, fall back to 5.
    const std::pair<int, int> cases[] = {{1, 5},     {10, 5},     {11, 5},         {100, 5}, {101, 15}, {201, 40},
                                         {1000, 60}, {1001, 400}, {10000000, 400}, {0, 5},   {-3, 5},   {20000000, 5}};
    for (auto [rank, step] : cases) EXPECT_EQ(ArenaDefine::getPrevRange(rank), step) << rank;
}

TEST_F(GameConstantsTest, FactionBadgesAndEventIds) {
    // Groups that are not known, such as 9 and -1, share the badge of group 0.
    const std::pair<int, const char*> groups[] = {{0, "qun"}, {1, "wei"}, {2, "shu"},
                                                  {3, "wu"},  {9, "qun"}, {-1, "qun"}};
    for (auto [group, text] : groups) EXPECT_EQ(GroupDefine::getGroupText(group), text) << group;
    // A known position returns itself as the id, and others, such as 5 or -4, return 0.
    const std::pair<int, int> events[] = {{4, 4}, {15, 15}, {0, 0}, {5, 0}, {-4, 0}};
    for (auto [position, id] : events) EXPECT_EQ(HuodongDefine::getHuodongId(position), id) << position;
}

TEST_F(GameConstantsTest, UnlockRowsMatchExactLevels) {
    // A level between two rows gives null, not the nearest lower row, so 7 finds nothing although
    // 8 has a row.
    EXPECT_EQ(FuncUnlockDef::checkShowUnlockUi(7), nullptr);
    EXPECT_EQ(FuncUnlockDef::checkShowUnlockUi(0), nullptr);
    engine::Array* row = FuncUnlockDef::checkShowUnlockUi(8);
    ASSERT_NE(row, nullptr);
    // The elements have fixed places: the pictures at 1, a text at 2, a number at 4 and a flag at
    // 5. The count is asserted first because the reads below rely on it.
    ASSERT_EQ(row->count(), 6u);
    auto* pictures = engine::as<engine::Array>(row->objectAt(1));
    ASSERT_NE(pictures, nullptr);
    EXPECT_EQ(pictures->count(), 2u);
    EXPECT_EQ(engine::as<engine::String>(row->objectAt(2))->getString(), "[tqd_14]");
    EXPECT_EQ(engine::as<engine::Integer>(row->objectAt(4))->getValue(), 5);
    EXPECT_TRUE(engine::as<engine::Bool>(row->objectAt(5))->getValue());
    EXPECT_FALSE(engine::as<engine::Bool>(FuncUnlockDef::checkShowUnlockUi(3)->objectAt(5))->getValue());
    FuncUnlockDef::initinfo();  // a second build adds nothing
    EXPECT_EQ(FuncUnlockDef::g_unlockData()->count(), 10u);
}

TEST_F(GameConstantsTest, SettingNamesFollowTheTextTable) {
    // The fixture has already called this once, so the count of four below also shows that a
    // repeated call does not append the names again.
    SettingType::init();
    engine::Array* names = SettingType::SETTING_NAME();
    ASSERT_NE(names, nullptr);
    ASSERT_EQ(names->count(), 4u);
    EXPECT_EQ(engine::as<engine::String>(names->objectAt(0))->getString(), "[tqd_56]");
    EXPECT_EQ(engine::as<engine::String>(names->objectAt(3))->getString(), "[tqd_59]");
}

}  // namespace
