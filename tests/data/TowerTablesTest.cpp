/*
 * Checks the loader that turns tower table files into row arrays. Team-tower layers are read into
 * a list the loader keeps and are then looked up by number, so a test must write the file before
 * it calls loadZuduiTowerInfos. The other tables are read on request and handed to a callback, for
 * which Receiver stands in and takes over ownership. The fixture writes its own files and empties
 * the kept list around each test, because that list outlives a single test.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "TableFilesFixture.h"
#include "data/SysTowerFloorInfo.h"
#include "data/SysTowerInfo.h"
#include "data/SysTowerLayerInfo.h"
#include "engine/base/Array.h"
#include "managers/ChuangGuanDataLoader.h"

using engine::Array;
using engine::Object;
using testing_support::LogCapture;

namespace {

/// Takes over the arrays the loader hands to it, as a tower screen does.
class Receiver : public Object {
public:
    ~Receiver() override { engine::safeRelease(rows); }
    // Drops the previous array before taking the next one. It does not retain the new array,
    // because the loader's reference passes to this object; one more retain would leak it and
    // break the retain count of 1 checked below.
    void onRows(Array* r) {
        ++calls;
        engine::safeRelease(rows);
        rows = r;  // handed over with its reference
    }
    // Reads the row names in array order. It dereferences rows and the cast result without a
    // check, so call it only after a callback, with the Row type that the loader produces.
    template <class Row>
    [[nodiscard]] std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (Object* element : *rows) out.push_back(engine::as<Row>(element)->getName());
        return out;
    }
    // Lets a test prove that a load made no callback, which rows alone could not show.
    int calls = 0;
    Array* rows = nullptr;
};

class TowerTablesTest : public table_test::TableFilesTest {
protected:
    // The team-tower layers are kept for the whole run: each test starts and ends with none.
    void prepare() override { ChuangGuanDataLoader::loadZuduiTowerInfos(); }
    // The file has to go first: the reload then finds no table and leaves the kept list empty for
    // the next test.
    void cleanUp() override {
        removeTable(layerFile(7, 1));
        ChuangGuanDataLoader::loadZuduiTowerInfos();
    }
    void SetUp() override {
        TableFilesTest::SetUp();
        receiver = new Receiver();
    }
    // The release drops the only reference, taken by new in SetUp, and the destructor then
    // releases the last array received.
    void TearDown() override {
        receiver->release();
        TableFilesTest::TearDown();
    }
    static std::string layerFile(int a, int b) {
        return "data/tower/tower_layer/tower_layer_" + std::to_string(a) + "_" + std::to_string(b) + ".json";
    }
    Receiver* receiver = nullptr;
};

TEST_F(TowerTablesTest, TeamTowerLayerIndexIsRangeChecked) {
    writeTable(layerFile(7, 1),
               R"([{"id": 1, "name": "Gate"}, {"id": 2, "name": "Bridge"}, {"id": 3, "name": "Peak"}])");
    ChuangGuanDataLoader::loadZuduiTowerInfos();
    ASSERT_EQ(ChuangGuanDataLoader::getZuduiLayerInfos()->count(), 3u);
    struct Case {
        int n;
        const char* name;  // null: no row
    };
    // Layers count from 1, so 1 is the first row and 3 the last. INT_MIN needs the range check to
    // come before the step to a zero-based index, since INT_MIN - 1 overflows.
    const std::vector<Case> cases{{1, "Gate"},   {3, "Peak"},   {2, "Bridge"},      {0, nullptr},      {4, nullptr},
                                  {-1, nullptr}, {-3, nullptr}, {INT_MIN, nullptr}, {INT_MAX, nullptr}};
    LogCapture logs;
    for (const Case& c : cases) {
        const SysTowerLayerInfo* layer = ChuangGuanDataLoader::getZuduiLayerInfo(c.n);
        if (c.name) {
            ASSERT_NE(layer, nullptr) << c.n;
            EXPECT_EQ(layer->getName(), c.name);
        } else {
            EXPECT_EQ(layer, nullptr) << c.n;
        }
    }
    // Six cases expect no row (0, 4, -1, -3, INT_MIN and INT_MAX), and each lookup logs one
    // message.
    EXPECT_EQ(logs.count("no team-tower layer"), 6);
}

TEST_F(TowerTablesTest, TeamTowerLayersAreReplacedOnReload) {
    writeTable(layerFile(7, 1), R"([{"id": 1, "name": "Gate", "npcbossid": 103, "rewardtongqian": 800}])");
    ChuangGuanDataLoader::loadZuduiTowerInfos();
    ASSERT_NE(ChuangGuanDataLoader::getZuduiLayerInfo(1), nullptr);
    EXPECT_EQ(ChuangGuanDataLoader::getZuduiLayerInfo(1)->getNpcbossid(), 103);
    EXPECT_EQ(ChuangGuanDataLoader::getZuduiLayerInfo(1)->getRewardtongqian(), 800);

    // An empty file, an empty array and unreadable text must each leave an empty list, not a null
    // one and not the Gate row loaded before.
    for (const char* content : {"", "[]", "not json"}) {
        writeTable(layerFile(7, 1), content);
        LogCapture quiet;
        ChuangGuanDataLoader::loadZuduiTowerInfos();
        ASSERT_NE(ChuangGuanDataLoader::getZuduiLayerInfos(), nullptr) << content;
        EXPECT_EQ(ChuangGuanDataLoader::getZuduiLayerInfos()->count(), 0u) << content;
        EXPECT_EQ(ChuangGuanDataLoader::getZuduiLayerInfo(1), nullptr) << content;
    }
}

TEST_F(TowerTablesTest, OnDemandTablesComeFromTheirFilesInFileOrder) {
    // Id 2 stands before id 1 so that a loader sorting by id would fail. The second row has no
    // tabtype, which must then read as -1.
    writeTable("data/tower/tower_info/tower_info_singel.json",
               R"([{"id": 2, "name": "Shadows", "unlocklevel": 20, "tabtype": 1}, {"id": 1, "name": "Blades"}])");
    writeTable(layerFile(3, 2), R"([{"id": 1, "name": "Storm Hall"}])");
    writeTable("data/tower/tower_floor/tower_floor_4.json", R"([{"id": 1, "name": "Low", "nextfloorid": 2}])");
    writeTable("data/tower/tower_floor/tower_floor_5.json", "[]");

    // The callback runs before the load returns, so the rows can be read on the next line.
    ChuangGuanDataLoader::loadTowerInfos(receiver, ChuangGuanDataLoader::rowsCallback(&Receiver::onRows));
    EXPECT_EQ(receiver->names<SysTowerInfo>(), (std::vector<std::string>{"Shadows", "Blades"}));
    EXPECT_EQ(engine::as<SysTowerInfo>(receiver->rows->objectAt(0))->getUnlocklevel(), 20);
    EXPECT_EQ(engine::as<SysTowerInfo>(receiver->rows->objectAt(1))->getTabtype(), -1);

    ChuangGuanDataLoader::loadTowerLayerInfo(receiver, 3, 2, ChuangGuanDataLoader::rowsCallback(&Receiver::onRows));
    EXPECT_EQ(receiver->names<SysTowerLayerInfo>(), (std::vector<std::string>{"Storm Hall"}));
    // With the numbers swapped there is no such file, yet the callback still comes, with an empty
    // array.
    ChuangGuanDataLoader::loadTowerLayerInfo(receiver, 2, 3, ChuangGuanDataLoader::rowsCallback(&Receiver::onRows));
    EXPECT_EQ(receiver->rows->count(), 0u);  // a missing file

    ChuangGuanDataLoader::loadSingleFloorInfo(receiver, 4, ChuangGuanDataLoader::rowsCallback(&Receiver::onRows));
    ASSERT_EQ(receiver->rows->count(), 1u);
    EXPECT_EQ(engine::as<SysTowerFloorInfo>(receiver->rows->objectAt(0))->getNextfloorid(), 2);
    ChuangGuanDataLoader::loadSingleFloorInfo(receiver, 5, ChuangGuanDataLoader::rowsCallback(&Receiver::onRows));
    EXPECT_EQ(receiver->rows->count(), 0u);  // an empty file
    // One tower load, two layer loads and two floor loads make five; the loads with empty results
    // count too.
    EXPECT_EQ(receiver->calls, 5);

    // The handed-over array is the callback's alone; without a callback it is released at once.
    EXPECT_EQ(receiver->rows->retainCount(), 1u);
    // Neither a null receiver nor a null callback may lead to a call, so the count stays at 5.
    ChuangGuanDataLoader::loadTowerInfos(nullptr, ChuangGuanDataLoader::rowsCallback(&Receiver::onRows));
    ChuangGuanDataLoader::loadTowerInfos(receiver, nullptr);
    EXPECT_EQ(receiver->calls, 5);
}

TEST_F(TowerTablesTest, PathsUnderTheTowerRoot) {
    EXPECT_EQ(ChuangGuanDataLoader::tablePath(ChuangGuanDataLoader::LAYERINFO_DIR, "tower_layer_7_1.json"),
              "data/tower/tower_layer/tower_layer_7_1.json");
}

}  // namespace
