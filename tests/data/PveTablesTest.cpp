#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TableFilesFixture.h"
#include "core/ArrayFactory.h"
#include "core/HashMap.h"
#include "data/SysBossInfo.h"
#include "data/SysChapterInfo.h"
#include "data/SysLocalInfo.h"
#include "data/SysRoundInfo.h"
#include "data/SysSceneInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "managers/PveDataLoader.h"
#include "managers/SysDataConfig.h"

using engine::Array;
using engine::Object;
using testing_support::LogCapture;

namespace {

/// Receives what the loader hands over and keeps it for the test.
class Receiver : public Object {
public:
    ~Receiver() override {
        engine::safeRelease(rows);
        engine::safeRelease(data);
        engine::safeRelease(boss);
    }
    void onChapters(HashMap* r, Array* d) {
        keep(r);
        engine::assignRetained(data, d);
    }
    void onRows(HashMap* r) { keep(r); }
    void onBoss(SysBossInfo* b) {
        ++calls;
        engine::assignRetained(boss, b);
    }
    void keep(HashMap* r) {
        ++calls;
        engine::assignRetained(rows, r);
    }
    /// The ids of the rows in iteration order.
    [[nodiscard]] std::vector<int> ids() const {
        std::vector<int> out;
        if (rows)
            for (const auto& entry : *rows) out.push_back(static_cast<int>(entry.key.intKey));
        return out;
    }
    int calls = 0;
    HashMap* rows = nullptr;
    Array* data = nullptr;
    SysBossInfo* boss = nullptr;
};

class PveTablesTest : public table_test::TableFilesTest {
protected:
    void prepare() override { SysDataConfig::setSysBossInfos(nullptr); }
    void cleanUp() override { SysDataConfig::setSysBossInfos(nullptr); }
    void SetUp() override {
        TableFilesTest::SetUp();
        receiver = new Receiver();
    }
    void TearDown() override {
        receiver->release();
        TableFilesTest::TearDown();
    }
    void requestBoss(int id) const {
        loader.loadBossData(receiver, id, PveDataLoader::bossCallback(&Receiver::onBoss));
    }
    PveDataLoader loader;
    Receiver* receiver = nullptr;
};

TEST_F(PveTablesTest, FileNamesJoinTheNumbers) {
    EXPECT_EQ(loader.tablePath("round", "/round_", {1, 2, 3}), "data/pve/round/round_1_2_3.json");
    EXPECT_EQ(loader.tablePath("chapter", "/chapter_info", {}), "data/pve/chapter/chapter_info.json");
    EXPECT_EQ(loader.tablePath("scene", "/scene_", {12, -1}), "data/pve/scene/scene_12_-1.json");
}

TEST_F(PveTablesTest, EachTableIsReadFromItsFile) {
    writeTable("data/pve/chapter/chapter_info.json", R"([{"id": 1, "name": "Lakes", "bgImg": "bg1"}, {"id": 2}])");
    writeTable("data/pve/local/local_1.json", R"([{"id": 3, "name": "Ferry", "localX": 120, "localY": 640}])");
    writeTable("data/pve/scene/scene_1_3.json",
               R"([{"id": 1, "nextChapterId": 1, "nextLocalId": 3, "nextSceneId": 2}])");
    writeTable("data/pve/round/round_1_3_1.json",
               R"([{"id": 2, "energy": 4, "bossid": 101}, {"id": 1, "name": "first"}, {"id": 2, "energy": 6}, 7])");

    auto* data = Array::createWith({ArrayFactory::objectMake(9)});
    loader.loadChapterData(receiver, PveDataLoader::chapterCallback(&Receiver::onChapters), data);
    EXPECT_EQ(receiver->ids(), (std::vector<int>{1, 2}));
    EXPECT_EQ(receiver->data, data);
    auto* chapter = engine::as<SysChapterInfo>(receiver->rows->get(2));
    ASSERT_NE(chapter, nullptr);
    EXPECT_EQ(chapter->getName(), "");  // missing keys read as their defaults
    EXPECT_EQ(chapter->getBgImg(), "");

    loader.loadLocationData(receiver, 1, PveDataLoader::rowsCallback(&Receiver::onRows));
    ASSERT_EQ(receiver->ids(), (std::vector<int>{3}));
    EXPECT_EQ(engine::as<SysLocalInfo>(receiver->rows->get(3))->getLocalY(), 640);

    {
        LogCapture logs;
        loader.loadSceneData(receiver, 1, 3, PveDataLoader::rowsCallback(&Receiver::onRows));
        EXPECT_TRUE(logs.contains("PveDataLoader::loadSceneData([{\"id\": 1"));
        EXPECT_TRUE(logs.contains("PveDataLoader::loadSceneData(1)"));
    }
    EXPECT_EQ(engine::as<SysSceneInfo>(receiver->rows->get(1))->getNextSceneId(), 2);

    // A later row of an id replaces the earlier one; elements that are not objects are skipped.
    loader.loadRoundData(receiver, 1, 3, 1, PveDataLoader::rowsCallback(&Receiver::onRows));
    EXPECT_EQ(receiver->ids(), (std::vector<int>{1, 2}));
    auto* round = engine::as<SysRoundInfo>(receiver->rows->get(2));
    EXPECT_EQ(round->getEnergy(), 6);
    EXPECT_EQ(round->getBossid(), -1);
    EXPECT_EQ(receiver->calls, 4);
}

TEST_F(PveTablesTest, MissingOrBrokenFilesStillAnswerWithNoRows) {
    writeTable("data/pve/scene/scene_1_1.json", "[{\"id\": 1,");
    writeTable("data/pve/round/round_1_1_1.json", R"({"id": 1})");
    writeTable("data/pve/local/local_2.json", "");
    LogCapture quiet;
    loader.loadChapterData(receiver, PveDataLoader::chapterCallback(&Receiver::onChapters), nullptr);
    EXPECT_EQ(receiver->calls, 1);
    EXPECT_TRUE(receiver->ids().empty());
    loader.loadSceneData(receiver, 1, 1, PveDataLoader::rowsCallback(&Receiver::onRows));
    loader.loadRoundData(receiver, 1, 1, 1, PveDataLoader::rowsCallback(&Receiver::onRows));
    loader.loadLocationData(receiver, 2, PveDataLoader::rowsCallback(&Receiver::onRows));
    EXPECT_EQ(receiver->calls, 4);
    ASSERT_NE(receiver->rows, nullptr);
    EXPECT_TRUE(receiver->ids().empty());
    // Without a target nothing is called and nothing is left behind.
    loader.loadLocationData(nullptr, 1, PveDataLoader::rowsCallback(&Receiver::onRows));
    requestBoss(5);
    EXPECT_EQ(receiver->boss, nullptr);
}

TEST_F(PveTablesTest, BossFileIsReadOnceForTheIdsItHolds) {
    writeTable("data/pve/npc/boss.json",
               R"([{"id": 101, "name": "Chief", "minDef": 80, "maxDef": 100, "npcHeroRefIdList": [10001, 10002]},
                   {"id": 102, "name": "Smuggler"}])");
    requestBoss(101);
    ASSERT_NE(receiver->boss, nullptr);
    SysBossInfo* chief = receiver->boss;
    EXPECT_EQ(chief->getName(), "Chief");
    EXPECT_EQ(chief->getNpcHeroRefIdList()->count(), 2u);

    // Later lookups of ids in the file come from the cache: the file is not read again.
    removeTable("data/pve/npc/boss.json");
    requestBoss(102);
    ASSERT_NE(receiver->boss, nullptr);
    EXPECT_EQ(receiver->boss->getName(), "Smuggler");
    requestBoss(101);
    EXPECT_EQ(receiver->boss, chief);
    EXPECT_EQ(receiver->calls, 3);
}

TEST_F(PveTablesTest, AnIdTheCacheLacksRereadsTheFile) {
    writeTable("data/pve/npc/boss.json", R"([{"id": 101, "name": "Chief"}])");
    requestBoss(103);
    EXPECT_EQ(receiver->boss, nullptr);
    EXPECT_EQ(receiver->calls, 1);
    writeTable("data/pve/npc/boss.json", R"([{"id": 103, "name": "Hermit"}])");
    requestBoss(103);
    ASSERT_NE(receiver->boss, nullptr);
    EXPECT_EQ(receiver->boss->getName(), "Hermit");
    // The new read replaced the whole cache.
    EXPECT_EQ(SysDataConfig::getSysBossInfo(101), nullptr);
}

}  // namespace
