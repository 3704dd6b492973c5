// Start-up table loading against its floor: the same files read whole and parsed with
// RapidJSON, nothing else. The data set is generated large (thousands of rows in the big
// tables) into a temporary asset root when the program starts.
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <malloc.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "data/JsonInfoType.h"
#include "engine/base/Object.h"
#include "engine/platform/FileUtils.h"
#include "managers/SysDataConfig.h"

namespace fs = std::filesystem;

namespace {

// Times the loading of the game's start-up tables against a plain read and parse of the same
// files. tables() pairs a table type with a row count and a function that writes row i as JSON
// text; DataSet writes those rows into files under a temporary directory and sets it as the asset
// root of FileUtils. The first call of dataSet() does this, and both benchmarks call it before
// their loops, so generation is not timed. The text helpers do no JSON escaping, so what they are
// given must need none.
std::string q(const std::string& text) { return "\"" + text + "\""; }
std::string n(long value) { return std::to_string(value); }

/// One generated table: its type, row count and row maker.
struct Table {
    // A reference, so it must be bound to a string that outlives the table; a temporary would
    // dangle. It also becomes the middle part of the file name.
    const std::string& type;
    int rows;
    std::function<std::string(int)> row;
};

// extra goes in right after the last common field, so it is either empty or starts with its own
// comma. Row 8 of the heroes has id 10008, imageid "hero_10008", iconid "hero_h_10008" and
// rarelevel 1 + 8 % 7 = 2; subtype is 0 in every tenth row, starting with row 0, and 1 otherwise.
std::string card(int id, int i, const std::string& kind, const std::string& extra) {
    return "{\"id\": " + n(id) + ", \"name\": " + q("Card " + n(i)) +
           ", \"desc\": " + q("A card of the generated world, number " + n(i) + ".") +
           ", \"imageid\": " + q(kind + "_" + n(id)) + ", \"iconid\": " + q(kind + "_h_" + n(id)) +
           ", \"rarelevel\": " + n(1 + i % 7) + ", \"lowerAtkBase\": " + n(100 + i) +
           ", \"upperAtkBase\": " + n(120 + i) + ", \"lowerDefBase\": " + n(80 + i) +
           ", \"upperDefBase\": " + n(95 + i) + ", \"subtype\": " + n(i % 10 ? 1 : 0) + ", \"cardtype\": 5" + extra +
           "}";
}

// The ranges are five wide and join without a gap: row 0 covers 1 to 5 at price 20, row 1 covers 6
// to 10 at price 21.
std::string priceStep(int i) {
    return "{\"id\": " + n(i) + ", \"start\": " + n(i * 5 + 1) + ", \"end\": " + n(i * 5 + 5) +
           ", \"price\": " + n(20 + i) + "}";
}

// Returns an array of two objects, meant as a nested value and not as a row: the callers put it
// after the rewardList key without quotes.
std::string reward(int i) {
    return "[{\"type\": 2, \"number\": " + n(50 + i) +
           ", \"id\": 0}, {\"type\": 5, \"number\": 1, \"id\": " + n(10000 + i) + "}]";
}

std::vector<Table> tables() {
    using J = JsonInfoType;
    return {
        {J::HERO, 4000,
         [](int i) {
             // skilllist is a string holding array text, not an array: row 0 has "[101, 151]" and
             // row 50 has the same again. The ids run from 101 to 200 and so exist in the SKILL
             // table below, whose ids start at 100.
             return card(10000 + i, i, "hero",
                         ", \"gender\": " + n(i % 2) + ", \"groupid\": " + n(i % 4) + ", \"skilllist\": \"[" +
                             n(101 + i % 50) + ", " + n(151 + i % 50) + "]\", \"zhiye\": " + n(i % 3));
         }},
        {J::BOOK, 1500,
         [](int i) {
             return card(20000 + i, i, "book",
                         ", \"partimageid\": " + q("book_" + n(i)) + ", \"particonid\": " + q("book_h_" + n(i)) +
                             ", \"partnumber\": " + n(3 + i % 4));
         }},
        {J::HUJIA, 1500, [](int i) { return card(30000 + i, i, "armor", ""); }},
        {J::WUQI, 1500, [](int i) { return card(40000 + i, i, "weapon", ""); }},
        {J::ZUOQI, 1500, [](int i) { return card(50000 + i, i, "horse", ""); }},
        {J::CARDEXP, 3000,
         [](int i) {
             // baseexp is the sum of nextneedexp over the rows before it, in closed form: row 3
             // has 300 + 60 = 360, which is 100 + 120 + 140. The L suffixes carry the products out
             // in long.
             return "{\"level\": " + n(i + 1) + ", \"nextneedexp\": " + n(100 + 20 * i) +
                    ", \"baseexp\": " + n(100L * i + 10L * i * (i - 1)) + "}";
         }},
        {J::RARELEVEL, 7,
         [](int i) {
             // Seven rows give levels 1 to 7, the same range that card() deals out as rarelevel,
             // so the two have to change together.
             return "{\"rarelevel\": " + n(i + 1) + ", \"costYin\": " + n(100 * i) + ", \"minExp\": " + n(50 * i) +
                    ", \"maxExp\": " + n(80 * i) + ", \"price\": " + n(200 * i) + "}";
         }},
        {J::SHOPCARD, 800,
         [](int i) {
             return "{\"id\": " + n(i) + ", \"name\": " + q("Chest " + n(i)) + ", \"desc\": \"One card.\", " +
                    "\"imageid\": \"shopcard\", \"iconid\": \"shopcard_h\", \"price\": 280, \"pricetype\": 2, " +
                    "\"discount\": 100, \"vipunlock\": 0, \"firstfree\": 1, \"firstrarelv\": 3, \"freeperiod\": " +
                    "600, \"tabtype\": " + n(i % 3) + ", \"reslocate\": \"othericon\"}";
         }},
        {J::SHOPITEM, 800,
         [](int i) {
             return "{\"id\": " + n(i) + ", \"name\": " + q("Item " + n(i)) + ", \"desc\": \"An item.\", " +
                    "\"imageid\": \"item\", \"iconid\": \"item_h\", \"pointres\": " + n(11 + i % 10) +
                    ", \"pricetype\": 2, \"price\": 20, \"discount\": 100, \"vipunlock\": 0, \"pricecalmode\": 3, " +
                    "\"buylimit\": 10, \"propshowmode\": 1}";
         }},
        {J::ZHUJIAOSHENGJI, 2000,
         [](int i) {
             return "{\"level\": " + n(i + 1) + ", \"needExperience\": " + n(200 * i) +
                    ", \"tiLiLimit\": " + n(100 + i) + ", \"neiLiLimit\": " + n(20 + i) +
                    ", \"baseAttack\": " + n(50 + i) + ", \"baseDefense\": " + n(40 + i) +
                    ", \"fightHeroNumberLimit\": 8, \"friendLimit\": 50, " +
                    "\"rewardYuanBao\": 10, \"rewardYinLiang\": " + n(1000 * i) + "}";
         }},
        {J::JIESHU, 200,
         [](int i) {
             // The appended .0 makes the parser see doubles where other tables have integers: row
             // 0 has jieShu 1.0 and cardLevelLimit 20.0.
             return "{\"jieShu\": " + n(i + 1) + ".0, \"horseAtkDefRatio\": 1.1, \"bookAtkDefRatio\": 1.1, " +
                    "\"weaponAtkDefRatio\": 1.2, \"armorAtkDefRatio\": 1.2, \"heroAtkDefRatio\": 1.3, " +
                    "\"cardLevelLimit\": " + n(20 + 10 * i) + ".0, \"rebirthNeedPlayerLevel\": 5.0, " +
                    "\"rebirthNeedCardNum\": 2.0, \"rebirthNeedItemNum\": 1.0, \"costYinLiang\": 5000.0}";
         }},
        {J::NEILIPRICE, 300, priceStep},
        {J::TILIPRICE, 300, priceStep},
        {J::DUIQIANPRICE, 300, priceStep},
        {J::PLAYERLEVELGROUP, 200,
         [](int i) {
             // Groups of ten, 1 to 10, then 11 to 20. The 200 rows end at 2000, which is also the
             // last level of the ZHUJIAOSHENGJI table.
             return "{\"id\": " + n(i) + ", \"name\": " + q("Group " + n(i)) +
                    ", \"description\": \"A group of levels.\", \"start\": " + n(i * 10 + 1) +
                    ", \"end\": " + n(i * 10 + 10) + "}";
         }},
        {J::ARENARANKREWARD, 800,
         [](int i) {
             return "{\"id\": " + n(i) + ", \"rankStart\": " + n(i * 10 + 1) + ", \"rankEnd\": " + n(i * 10 + 10) +
                    ", \"dec\": \"Ranks.\", \"rewardList\": " + reward(i) + ", \"hasCardReward\": 1}";
         }},
        {J::RESETSINGLETOWERCOST, 300,
         [](int i) { return "{\"id\": " + n(i) + ", \"count\": " + n(i + 1) + ", \"cost\": " + n(20 * i) + "}"; }},
        {J::ARENAEXCHANGEREWARD, 800,
         [](int i) {
             return "{\"id\": " + n(i) + ", \"name\": " + q("Offer " + n(i)) + ", \"dec\": \"An offer.\", " +
                    "\"cost\": 200, \"type\": 11, \"rewardId\": 0, \"iconId\": \"item_h_17002\", " +
                    "\"specialType\": 0, \"num\": 1}";
         }},
        {J::TOWER_CHONGCHOU, 300,
         [](int i) {
             return "{\"id\": " + n(i) + ", \"redrawcount\": " + n(i) + ", \"pricetype\": 2, \"value\": " + n(10 * i) +
                    "}";
         }},
        {J::VIPINFO, 20,
         [](int i) {
             return "{\"level\": " + n(i) + ", \"payGoldTotal\": " + n(100 * i) +
                    ", \"description\": \"Privileges.\", \"rewardDecription\": \"Gift.\", \"buyTiLiItem\": 3, " +
                    "\"buyNeiLiItem\": 3, \"buyYinLiangItem\": 5, \"addFormationHeroNumber\": 1, " +
                    "\"addTiLiLimit\": 10, \"addNeiLiLimit\": 2, \"rewardList\": " + reward(i) +
                    ", \"addResetSingleEmigrateCount\": 1, \"addTeamEmigrateCount\": 1, \"chatSpecialEnable\": 1, " +
                    "\"addCoupleActionCount\": 1, \"combineBookDecreaseMinutes\": 5, \"addAttackCount\": 1, " +
                    "\"addArenaExecLimit\": 1, \"decArenaCDMinutes\": 1, \"openSocietyEnable\": 1, " +
                    "\"yuanbaofanhuan\": 100}";
         }},
        {J::QUESTINFO, 3000,
         [](int i) {
             // Each quest names its neighbours in one-element arrays. The chain runs off both
             // ends: row 0 refers to -1 and row 2999 to 3000, ids that no row has.
             return "{\"id\": " + n(i) + ", \"name\": " + q("Quest " + n(i)) +
                    ", \"dec\": \"Win a fight on the map.\", \"intro\": \"Every legend starts with one fight.\", " +
                    "\"category\": 1, \"type\": \"main\", \"qiantiId\": [" + n(i - 1) + "], \"chufaId\": [" + n(i + 1) +
                    "], \"condition\": \"win_stage\", \"rewardType\": 1, \"refId\": 0, " +
                    "\"rewardDesc\": \"2000 coins\", \"rewardNum\": 2000, \"conId\": 1, \"conName\": \"Stages\", " +
                    "\"conNum1\": \"1\", \"conNum2\": 1, \"imgRefId\": \"quest_1\"}";
         }},
        {J::SKILL, 4000,
         [](int i) {
             return "{\"skillid\": " + n(100 + i) + ", \"skillname\": " + q("Skill " + n(i)) +
                    ", \"desc\": \"Strikes the front enemy.\", \"triggercard\": [], \"persistent\": 0, " +
                    "\"target\": 1, \"targetids\": [], \"effect\": 1, \"targetnum\": 1, \"value\": 15, \"rate\": 60}";
         }},
        {J::DAILY_ACTION, 200,
         [](int i) {
             return "{\"id\": " + n(i) + ", \"type\": " + n(i) +
                    ", \"des\": \"An action.\", \"execCountLimit\": 5, \"levelLimit\": 1, \"point\": 2}";
         }},
        {J::XIALV_LEVEL, 200,
         [](int i) {
             return "{\"level\": " + n(i) + ", \"name\": \"Friend\", \"luckValue\": " + n(100 * i) +
                    ", \"addition\": 2, \"digSuccessAddLuckValue\": 10, \"digFailReduceLuckValue\": 5}";
         }},
        {J::HUNJIE_LEVEL, 200,
         [](int i) {
             return "{\"hunjielevel\": " + n(i) + ", \"name\": \"Ring\", \"pinzhi\": 1, \"jieshu\": 1, " +
                    "\"dec\": \"A ring.\", \"time\": 3600, \"costXinshi\": 10, \"costYinliang\": 10000, " +
                    "\"gongji\": 20, \"fangyu\": 15, \"level\": 5}";
         }},
        {J::ONLINE_REWARD, 200,
         [](int i) {
             return "{\"id\": " + n(i + 1) + ", \"interval\": " + n(300 * i) +
                    ", \"rewardName\": \"Coins\", \"rewardType\": 1, \"rewardRefId\": 0, \"num\": 5000}";
         }},
        {J::SIGNIN_REWARD, 200,
         [](int i) {
             // The five Pro values add up to 100 (60 + 25 + 10 + 4 + 1).
             return "{\"id\": " + n(i + 1) + ", \"day\": " + q("Day " + n(i + 1)) +
                    ", \"rewardName\": \"Coins\", \"rewardType\": 1, \"rewardRefId\": 0, \"num\": 10000, " +
                    "\"onePro\": 60, \"twoPro\": 25, \"threePro\": 10, \"fivePro\": 4, \"tenPro\": 1, " +
                    "\"imgRefId\": \"signin\", \"title\": \"Sign in\", \"description\": \"Sign in for coins.\"}";
         }},
        {J::QINMI_HUDONG, 300,
         [](int i) {
             return "{\"id\": " + n(i) + ", \"type\": 1, \"name\": " + q("Interaction " + n(i)) +
                    ", \"moneyType\": 1, \"cost\": 2000, \"addLuckValue\": 10, \"getExpRatio\": 1, " +
                    "\"getYinRatio\": 0, \"getXinshiRatio\": 1, \"description\": 0, \"vipLevel\": 0, " +
                    "\"expGuding\": 50, \"yinGuding\": 0, \"shiGuding\": 1}";
         }},
        {J::GUIDE, 1500,
         [](int i) {
             // Rows chain through nextid: id 1000 leads to 1001, and the last, 2499, to 2500,
             // which has no row. trigids is array text inside a string, and {0} reaches the file
             // as it stands, since nothing here formats it.
             return "{\"id\": " + n(1000 + i) + ", \"func\": \"town\", \"trigger\": \"false\", \"talker_m\": " +
                    "\"Old Zhou\", \"talker_f\": \"Old Zhou\", \"imgid_m\": \"10009\", \"imgid_f\": \"10009\", " +
                    "\"text_m\": \"{0}, welcome to the rivers and lakes!\", \"text_f\": \"{0}, welcome!\", " +
                    "\"type\": \"talk\", \"nextid\": " + n(1001 + i) + ", \"trigids\": \"[" + n(2000 + i) +
                    "]\", \"keyid\": " + n(1000 + i) + ", \"resid\": \"0\", \"x\": 100, \"y\": 200, \"rx\": 10, " +
                    "\"ry\": 20, \"rw\": 90, \"rh\": 90}";
         }},
        {J::JINJIEDAN, 7, [](int i) { return "{\"id\": " + n(i + 1) + ", \"num\": " + n(2 * i) + "}"; }},
        {J::WORDFILTER, 3000, [](int i) { return q("word" + n(i)); }},
    };
}

/// The generated asset root; removed when the program ends.
class DataSet {
public:
    DataSet() {
        std::string pattern = (fs::temp_directory_path() / "cardrpg-bench-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so afterwards pattern itself is the path
        // of the new directory.
        if (mkdtemp(pattern.data())) m_root = pattern;
        // An ofstream creates files but not directories, so data has to exist before the first
        // table is opened.
        fs::create_directories(fs::path(m_root) / "data");
        for (const Table& table : tables()) {
            const std::string path = "data/sys_" + table.type + ".json";
            std::ofstream out(fs::path(m_root) / path, std::ios::binary);
            out << "[\n";
            // The separator goes in front of all rows but the first, so the array has no trailing
            // comma, which JSON forbids.
            for (int i = 0; i < table.rows; ++i) out << (i ? ",\n" : "") << table.row(i);
            out << "\n]\n";
            m_files.push_back(path);
        }
        engine::FileUtils::getInstance()->setAssetRoot(m_root);
    }
    ~DataSet() {
        // With an error code, remove_all reports a file system failure through it instead of
        // throwing, which a destructor must not do.
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }
    [[nodiscard]] const std::vector<std::string>& files() const { return m_files; }

private:
    std::string m_root;
    std::vector<std::string> m_files;
};

const DataSet& dataSet() {
    // Built once, on the first call, and destroyed at normal program exit, which is when the files
    // are deleted; the returned reference is good until then.
    static DataSet set;
    return set;
}

/// The allocator merges the chunks a burst of frees left behind at its next large request; one
/// such request here charges that work to the reset rather than to the next load (start-up
/// loads into a heap that has seen no such burst).
void settleHeap() {
    void* block = std::malloc(1 << 20);
    // Keeps the compiler from removing the otherwise unused malloc and free as a pair.
    benchmark::DoNotOptimize(block);
    std::free(block);
}

void BM_TableLoad(benchmark::State& state) {
    dataSet();
    for (auto _ : state) {
        SysDataConfig::loadSysCardInfos();
        engine::drainAutoreleasePool();  // the end of the start-up frame
        // From here to ResumeTiming the tables are reset, so that the next iteration does the full
        // load again. The second drain follows the reset, so objects it leaves in the pool are
        // freed untimed.
        state.PauseTiming();
        SysDataConfig::resetTables();
        engine::drainAutoreleasePool();
        settleHeap();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TableLoad)->Unit(benchmark::kMillisecond);

void BM_TableFloor(benchmark::State& state) {
    const DataSet& set = dataSet();
    auto* files = engine::FileUtils::getInstance();
    for (auto _ : state) {
        for (const std::string& file : set.files()) {
            // Buffer and document live for one file, so allocating and freeing them is part of the
            // floor's time.
            std::string text;
            files->getFileData(file, text);
            rapidjson::Document doc;
            doc.Parse(text.data(), text.size());
            benchmark::DoNotOptimize(doc.IsArray());
        }
    }
}
BENCHMARK(BM_TableFloor)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Freed memory stays in the heap: both sides then measure reading, parsing and building
    // rather than the kernel handing out fresh pages for every big buffer.
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    // 1 << 30 is 1 GiB: free memory at the top of the heap is trimmed only beyond that. Both
    // settings have to come before the library starts and the tables are generated, and
    // BENCHMARK_MAIN would leave no place for them.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
