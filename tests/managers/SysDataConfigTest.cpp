/*
 * Feeds small JSON tables to SysDataConfig and checks the lookups, orders, prices and limits it
 * answers from them, then does the same for the shipped tables. Most tests call the fixture's
 * `load`, which puts the tables in a temporary folder, runs the whole loading chain and returns
 * how often its end was posted; after that they query the static accessors. The tables are static
 * and shared by the tests, so the fixture resets them before and after each one.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/CStringUtil.h"
#include "data/SysBookInfo.h"
#include "data/SysBossInfo.h"
#include "data/SysCardExp.h"
#include "data/SysCardInfo.h"
#include "data/SysDailyAction.h"
#include "data/SysDailyRewardOnce.h"
#include "data/SysGuideInfo.h"
#include "data/SysHeroInfo.h"
#include "data/SysQinMiHuDongInfo.h"
#include "data/SysShopCardInfo.h"
#include "data/SysShopItemInfo.h"
#include "data/SysSkillInfo.h"
#include "data/SysVipInfo.h"
#include "data/TableFolder.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "managers/SysDataConfig.h"
#include "support/EngineFixture.h"

using engine::Array;
using testing_support::EngineTest;
using testing_support::LogCapture;

namespace {

/// Counts "sysdataloadend" posts.
class LoadEndCounter : public engine::Object {
public:
    // Observes for as long as it lives, so it has to exist before the load starts. The destructor
    // must take it off the centre, which would otherwise call a dead object at the next post.
    LoadEndCounter() {
        engine::NotificationCenter::getInstance()->addObserver(this, engine::callfuncO(&LoadEndCounter::onEnd),
                                                               "sysdataloadend");
    }
    ~LoadEndCounter() override { engine::NotificationCenter::getInstance()->removeAllObservers(this); }
    void onEnd(engine::Object* object) {
        ++posts;
        // The end is posted without an object; listeners have to fetch the tables themselves.
        EXPECT_EQ(object, nullptr);
    }
    int posts = 0;
};

/// Every test starts and ends with empty tables, so the rows it loads count as its own.
class SysDataConfigTest : public EngineTest {
protected:
    // The tables are emptied before the base fixture is set up and, in TearDown, before it is torn
    // down, so no rows outlive the engine state of their test.
    void SetUp() override {
        SysDataConfig::resetTables();
        EngineTest::SetUp();
    }
    void TearDown() override {
        SysDataConfig::resetTables();
        // The boss table is not filled by `load` but handed over through this setter, so it is
        // dropped the same way.
        SysDataConfig::setSysBossInfos(nullptr);
        EngineTest::TearDown();
    }

    /// Loads the chain from `tables` and returns how often the end was posted; the log lines
    /// go to `logged` when given.
    static int load(const std::map<std::string, std::string>& tables, std::vector<std::string>* logged = nullptr) {
        // Folder, counter and log capture last for this call only. The post count is read straight
        // after the load, so the chain must finish before loadSysCardInfos returns. Later queries
        // answer from the parsed rows, as the folder object is gone by then.
        TableFolder folder(tables);
        LoadEndCounter counter;
        LogCapture logs;
        SysDataConfig::loadSysCardInfos();
        // Replaces whatever the caller's vector held, so one vector can serve several loads.
        if (logged) *logged = logs.lines();
        return counter.posts;
    }
};

// Counts lines, not occurrences: a line that holds the text twice adds one.
int countOf(const std::vector<std::string>& lines, const std::string& text) {
    int n = 0;
    for (const std::string& line : lines) n += line.find(text) != std::string::npos;
    return n;
}

// Keeps the array's order, since the callers compare order as well as content. It casts to the
// common card type, so it serves hero and weapon pages alike.
std::vector<int> idsOf(const Array* cards) {
    std::vector<int> ids;
    for (const engine::Object* card : *cards) ids.push_back(engine::as<SysCardInfo>(card)->getId());
    return ids;
}

const char* kSkills = R"([{"skillid": 101, "skillname": "Flowing Cloud Palm"}, {"skillid": 102}])";
// The rows are chosen to tell the page filters apart. 10002 and 10004 tie at rarity 6, which shows
// how ties are ordered. 10005 has the highest rarity but subtype 0, so it would head the hero page
// if the subtype check let it through.
const char* kHeroes = R"([
  {"id": 10001, "rarelevel": 3, "groupid": 0, "subtype": 1},
  {"id": 10002, "rarelevel": 6, "groupid": 2, "subtype": 1},
  {"id": 10003, "rarelevel": 4, "groupid": 2, "subtype": 1},
  {"id": 10004, "rarelevel": 6, "groupid": 1, "subtype": 1},
  {"id": 10005, "rarelevel": 7, "groupid": 2, "subtype": 0}])";

TEST_F(SysDataConfigTest, AnUnreadableTableIsLoggedAndTheChainStillEndsOnce) {
    // In order: no file, an array cut off, an empty file, an object where an array is expected,
    // control bytes, and a number with an extreme exponent inside an otherwise good row.
    const char* skillFiles[] = {TableFolder::kMissing, "[1,",      "",
                                R"({"skillid": 101})", "\x01\x02", R"([{"skillid": 101, "x": 1.5e-2147483640}])"};
    for (const char* skills : skillFiles) {
        SCOPED_TRACE(skills);
        std::vector<std::string> logged;
        EXPECT_EQ(load({{"skill", skills}, {"hero", kHeroes}, {"wordfilter", R"(["scam"])"}}, &logged), 1);
        // The count covers the whole chain, so the tables that the map does not name must load
        // without an assertion as well.
        EXPECT_EQ(countOf(logged, "Assert failed:"), 1);
        EXPECT_EQ(countOf(logged, "skill"), 1);
        EXPECT_EQ(countOf(logged, "Classes/managers/SysDataConfig function:onGetJsonInfo"), 1);
        // 101 is asked for because three of the broken files or their good version mention it; -1
        // and 0 show that a failed load leaves no row under a default id either.
        for (int id : {-1, 0, 101, 102}) EXPECT_EQ(SysDataConfig::getSysSkillInfo(id), nullptr);
        // The tables before and after it are in.
        EXPECT_EQ(SysDataConfig::sysheros()->count(), 5u);
        EXPECT_EQ(SysDataConfig::sysWordfilters()->count(), 1u);
    }
    // A good file fills the table after six failures in a row, so a failure leaves nothing behind
    // that blocks the next load.
    EXPECT_EQ(load({{"skill", kSkills}}), 1);
    EXPECT_NE(SysDataConfig::getSysSkillInfo(101), nullptr);
}

// The files break after a comma, behind the closing bracket and inside nested arrays. The second
// shows that a closed array is not enough: the parser has to reach the end of the text before rows
// are filed.
TEST_F(SysDataConfigTest, AFileBrokenAfterGoodRowsAddsNoneOfThem) {
    // Rows are read one element at a time; none may be filed before the whole file parses.
    for (const char* skills : {R"([{"skillid": 101}, {"skillid": 102}, )", R"([{"skillid": 101}, {"skillid": 102}] x)",
                               R"([{"skillid": 101}, {"skillid": 102}, {"skillid": 103, "deep": [[[[[[)"}) {
        SCOPED_TRACE(skills);
        EXPECT_EQ(load({{"skill", skills}, {"hero", kHeroes}}), 1);
        EXPECT_EQ(SysDataConfig::sysSkillInfos()->count(), 0u);
        EXPECT_EQ(SysDataConfig::sysheros()->count(), 5u);
    }
}

// In the first text the bracket is the very last byte, so the parser must not need another byte to
// finish the array. Trailing blanks and line ends are accepted, unlike the stray `x` in the test
// above.
TEST_F(SysDataConfigTest, AFileEndingAtItsBracketParsesLikeOneWithTrailingBytes) {
    for (const char* text : {R"([{"skillid": 7}])", "[{\"skillid\": 7}]\n", "[{\"skillid\": 7}]  \r\n"}) {
        EXPECT_EQ(load({{"skill", text}}), 1);
        ASSERT_NE(SysDataConfig::getSysSkillInfo(7), nullptr) << text;
    }
}

TEST_F(SysDataConfigTest, ReloadingRebuildsEveryTableFromScratch) {
    load({{"skill", kSkills}, {"shopitem", R"([{"id": 1}])"}});
    Array* oldItems = SysDataConfig::getShopItemInfos();
    // This reference keeps the old list alive through the reload, so that it can still be compared
    // and counted afterwards. The release at the end balances it.
    oldItems->retain();
    load({{"hero", kHeroes}});
    // The second load names neither skills nor shop items, so both must come out empty instead of
    // keeping the first load's rows.
    EXPECT_EQ(SysDataConfig::getSysSkillInfo(101), nullptr);
    EXPECT_EQ(SysDataConfig::getShopItemInfos()->count(), 0u);
    EXPECT_NE(SysDataConfig::getShopItemInfos(), oldItems);  // a new list; the old one keeps its rows
    EXPECT_EQ(oldItems->count(), 1u);
    oldItems->release();
}

TEST_F(SysDataConfigTest, CardLookupSearchesTheKindsInOrder) {
    load({{"hero", R"([{"id": 5, "name": "hero"}])"},
          {"book", R"([{"id": 5, "name": "book"}, {"id": 6, "name": "book"}])"},
          {"horse", R"([{"id": 6, "name": "horse"}, {"id": 7, "name": "horse"}, {"name": "no id"}])"}});
    // Id 5 is in heroes and books, and id 6 in books and horses, so the names show that heroes are
    // searched before books and books before horses. A row without an id is filed under -1 and can
    // be found there.
    const std::pair<int, const char*> cases[] = {{5, "hero"}, {6, "book"}, {7, "horse"}, {-1, "no id"}};
    for (auto [id, name] : cases) {
        SysCardInfo* card = SysDataConfig::getSysCardInfo(id);
        ASSERT_NE(card, nullptr) << id;
        EXPECT_EQ(card->getName(), name);
    }
    EXPECT_EQ(SysDataConfig::getSysCardInfo(8), nullptr);
    // The row gives no card type, so this 9 does not come from the file.
    EXPECT_EQ(SysDataConfig::getSysCardInfo(6)->getCardtype(), 9);
}

TEST_F(SysDataConfigTest, CardExperienceAndStageRules) {
    // Levels 1-4 start at 10, 100, 250 and 450 experience.
    load({{"cardexp",
           R"([{"level": 1, "baseexp": 10, "nextneedexp": 90}, {"level": 2, "baseexp": 100, "nextneedexp": 150},
                          {"level": 3, "baseexp": 250, "nextneedexp": 200}, {"level": 4, "baseexp": 450, "nextneedexp": 250}])"},
          {"jieshu", R"([{"jieShu": 1.0, "cardLevelLimit": 3.0, "rebirthNeedCardNum": 1.0},
                         {"jieShu": 2.9, "cardLevelLimit": 4.7, "rebirthNeedCardNum": 2.5}])"}});
    // A level runs from its baseexp up to, but not including, baseexp + nextneedexp. Level 4
    // covers 450 to 699, so 700 lies past the table and gives 0, the same answer as for 9, which
    // is below level 1.
    const std::pair<int, int> levels[] = {{0, 0}, {9, 0}, {10, 1}, {99, 1}, {100, 2}, {449, 3}, {699, 4}, {700, 0}};
    for (auto [exp, level] : levels) EXPECT_EQ(SysDataConfig::getLevel(exp), level) << exp;
    EXPECT_EQ(SysDataConfig::getCardNeedExp(3), 250);
    EXPECT_EQ(SysDataConfig::getCardNeedExp(9), 0);
    EXPECT_EQ(SysDataConfig::getCardNextNeedExp(2), 150);
    EXPECT_EQ(SysDataConfig::getCardNextNeedExp(0), 0);
    // The 2.9 stage is filed under 2; its limits are truncated.
    EXPECT_EQ(SysDataConfig::getCardMaxLevel(2), 4);
    // 2.9 is cut to 2, not rounded, so stage 3 has no row and answers 0.
    EXPECT_EQ(SysDataConfig::getCardMaxLevel(3), 0);
    EXPECT_EQ(SysDataConfig::getCardZhuanshengNeedCardnum(2), 2);
    EXPECT_EQ(SysDataConfig::getCardZhuanshengNeedCardnum(5), 0);
    struct Case {
        int jieshu, level, exp, missing;
    };
    // The result is the baseexp of the stage's top level, less the baseexp of the current level,
    // less the experience already gained within that level, and at least 0. For stage 1 the top is
    // level 3, which gives 250 - 10 = 240.
    const Case cases[] = {
        {2, 1, 0, 440},                 // 450 - 10
        {2, 2, 50, 300},                // 450 - 100 - 50
        {2, 2, 900, 0},                 // more than enough: never negative
        {2, 4, 0, 0},                   // at the stage's top level
        {1, 1, 0, 240},  {9, 1, 0, 0},  // no stage row: nothing to reach
    };
    for (const Case& c : cases)
        EXPECT_EQ(SysDataConfig::getCardAllNeedExpForMaxLevel(c.jieshu, c.level, c.exp), c.missing)
            << c.jieshu << "/" << c.level << "/" << c.exp;
}

TEST_F(SysDataConfigTest, ShopListsKeepFileOrder) {
    load({{"shopcard", R"([{"id": 1, "tabtype": 0}, {"id": 2, "tabtype": 2}, {"id": 3, "tabtype": 1},
                           {"id": 4, "tabtype": 2}, {"id": 2, "tabtype": 0, "name": "second"}])"},
          {"shopitem", R"([{"id": 1, "pointres": 11, "price": 20}, {"id": 2, "pointres": 12, "price": 20},
                           {"id": 3, "pointres": 1, "price": 10}, {"id": 4, "pointres": 2, "price": 300},
                           {"id": 5, "pointres": 11, "price": 99}])"},
          {"tiliprice", R"([{"start": 1, "end": 2, "price": 20}, {"start": 2, "end": 5, "price": 40}])"},
          {"neiliprice", R"([{"start": 1, "end": 10, "price": 30}])"},
          {"duiqianprice", R"([{"start": 1, "end": 1, "price": 0}, {"start": 2, "end": 3, "price": 10}])"}});
    // Rows 2 and 4 are the ones on tab 2. The later row that repeats id 2 is on tab 0 and must not
    // join them.
    Array* tab2 = SysDataConfig::getShopCardInfosByType(2);
    ASSERT_EQ(tab2->count(), 2u);
    EXPECT_EQ(engine::as<SysShopCardInfo>(tab2->objectAt(0))->getId(), 2);
    EXPECT_EQ(engine::as<SysShopCardInfo>(tab2->objectAt(1))->getId(), 4);
    tab2->release();  // the caller's array
    // A tab without cards gives an empty array, not null, and the caller has to release that one
    // too.
    Array* none = SysDataConfig::getShopCardInfosByType(7);
    EXPECT_EQ(none->count(), 0u);
    none->release();
    EXPECT_EQ(SysDataConfig::getShopcardInfoById(2)->getName(), "");  // the first row of id 2
    EXPECT_EQ(SysDataConfig::getShopcardInfoById(9), nullptr);
    EXPECT_EQ(SysDataConfig::getShopItemInfos()->count(), 5u);
    // Items 1 and 5 both have pointres 11; the first in file order is returned.
    EXPECT_EQ(SysDataConfig::getShopItemByResType(11)->getId(), 1);
    EXPECT_EQ(SysDataConfig::getShopItemByResType(16), nullptr);

    // The ids run from 1 to 5 in file order, so a row's place in the list is its id less one.
    auto item = [](int id) {
        return engine::as<SysShopItemInfo>(
            SysDataConfig::getShopItemInfos()->objectAt(static_cast<std::size_t>(id - 1)));
    };
    struct Case {
        int item, n, price;
    };
    // The item's pointres picks the ladder, and `n` picks the step, with both ends of a step
    // included. For item 1, n = 5 falls in the step 2 to 5 and costs 40, while 6 is past the last
    // step and gives -1. It cannot be 0, because 0 is a real price: the first coin purchase is
    // free. Item 4 has no ladder, so `n` has no bounds there.
    const Case cases[] = {
        {1, 1, 20},  {1, 2, 20},                                // overlapping steps: the earlier row wins
        {1, 5, 40},  {1, 6, -1},     {1, 0, -1},   {5, 3, 40},  // stamina ladder, whatever the item's own price
        {2, 10, 30}, {2, 11, -1},                               // inner energy
        {3, 1, 0},   {3, 3, 10},     {3, 4, -1},                // coins
        {4, 1, 300}, {4, 1000, 300}, {4, -5, 300},              // any other item: its own price
    };
    for (const Case& c : cases)
        EXPECT_EQ(SysDataConfig::getItemPrice(item(c.item), c.n), c.price) << c.item << "/" << c.n;
    EXPECT_EQ(SysDataConfig::getItemPrice(nullptr, 1), -1);
}

TEST_F(SysDataConfigTest, CollectionBookPages) {
    load(
        {{"hero", kHeroes},
         {"weapon",
          R"([{"id": 11001, "rarelevel": 2}, {"id": 11002, "rarelevel": 5, "subtype": 0}, {"id": 11003, "rarelevel": 3}])"}});
    struct Case {
        int kind, filter;
        std::vector<int> ids;
    };
    // For heroes, 0 and 2 match groupid, while 13 and 16 match rarity 3 and 6. Filter 2 leaves out
    // 10005, which is in group 2 but has subtype 0. Under 999 the two heroes of rarity 6 keep
    // their store order. Weapons are not held to subtype 1: 11002 has subtype 0 and still heads
    // its page by rarity 5.
    const Case cases[] = {
        {0, 999, {10002, 10004, 10003, 10001}},  // subtype 1 only, rarest first
        {0, 2, {10002, 10003}},
        {0, 0, {10001}},
        {0, 16, {10002, 10004}},  // rarity 6, store order
        {0, 13, {10001}},
        {0, 17, {}},  // rarity 7 is not a tab
        {0, 4, {}},
        {0, 10, {}},
        {1, 26, {11002, 11003, 11001}},  // every weapon row
        {1, 27, {}},
        {1, 4, {}},
        {2, 26, {}},
        {-1, 999, {}},
    };
    for (const Case& c : cases) {
        Array* page = SysDataConfig::getTujianData(c.kind, c.filter);
        // Unknown kinds and filters give an empty page, never null, so the ids can be read without
        // a further check.
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(idsOf(page), c.ids) << c.kind << "/" << c.filter;
    }
    EXPECT_EQ(idsOf(SysDataConfig::getSysHerosByRarelevel(6)), (std::vector<int>{10002, 10004}));
}

TEST_F(SysDataConfigTest, KeyedTablesReplaceDuplicatesAndKeepTheLater) {
    load({{"dailyaction", R"([{"id": 1, "type": 1, "point": 2}, {"id": 2, "type": 2, "point": 4},
                              {"id": 3, "type": 1, "point": 9}])"},
          {"qinmihudong", R"([{"id": 1, "cost": 5}, {"id": 2, "name": "Tea by the Lake"}, {"id": 3, "cost": 7}])"},
          {"onlinereward", R"([{"id": 1}, {"id": 2}, {"id": 3}, {"id": 4}, {"id": 5}, {"id": 6}])"},
          {"signinreward", R"([{"id": 1}, {"id": 2}, {"id": 2}])"},
          {"vipinfo", R"([{"level": 0, "payGoldTotal": 0}, {"level": 1, "payGoldTotal": 60, "rewardList": []}])"}});
    // Daily actions are keyed by type, not by id. Rows 1 and 3 share type 1, so three rows leave
    // two entries, and the later row's 9 points replace the 2.
    SysDataConfig::Table* actions = SysDataConfig::getAllSysDailyActionInfo();
    ASSERT_EQ(actions->count(), 2u);
    EXPECT_EQ(SysDataConfig::getSysDailyActionInfo(1)->getPoint(), 9);
    EXPECT_EQ(engine::as<SysDailyAction>(actions->entries().back().value)->getId(), 3);  // moved to the end
    // 3 is the id of a stored row, but no row has type 3, so nothing is found.
    EXPECT_EQ(SysDataConfig::getSysDailyActionInfo(3), nullptr);
    // Rows without a name share the empty key; the later one stays.
    ASSERT_EQ(SysDataConfig::sysqinmihudong()->count(), 2u);
    EXPECT_EQ(engine::as<SysQinMiHuDongInfo>(SysDataConfig::sysqinmihudong()->get(""))->getCost(), 7);
    EXPECT_NE(SysDataConfig::sysqinmihudong()->get("Tea by the Lake"), nullptr);
    EXPECT_EQ(SysDataConfig::getMaxOnlineRewardId(), 6);
    EXPECT_NE(SysDataConfig::getOnlineRewardInfo(6), nullptr);
    // Three rows with only two different ids give 2, so a repeated row does not add a day.
    EXPECT_EQ(SysDataConfig::getMaxSigninCount(), 2);
    // A row without rewardList answers null and one with an empty list answers an empty array, so
    // callers have to handle both.
    EXPECT_EQ(SysDataConfig::getSysVipInfo(0)->getRewardList(), nullptr);
    EXPECT_EQ(SysDataConfig::getSysVipInfo(1)->getRewardList()->count(), 0u);
    EXPECT_EQ(SysDataConfig::getSysVipInfo(2), nullptr);
}

TEST_F(SysDataConfigTest, GuideIdsWordsAndTowerCosts) {
    load({{"guide", R"([{"id": 1002, "nextid": 0}, {"id": 1001, "nextid": 1002}, {"id": 1001, "type": "talk"}])"},
          {"wordfilter", R"(["scam", "", 5, null, "cheat", {"w": "x"}])"},
          {"resetsingletowercost", R"([{"count": 1, "cost": 0}, {"count": 2, "cost": 20}, {"count": 3, "cost": 50}])"},
          {"chongchou", R"([{"id": 1, "value": 5000}])"}});
    std::vector<int> guideIds;
    for (const engine::Object* id : *SysDataConfig::sysGuideInfosArr())
        guideIds.push_back(engine::as<engine::Integer>(id)->getValue());
    // The id array gets one entry per row in file order, repeats included, while the keyed table
    // holds a single 1001. The check below shows that it is the later row, the one with a type.
    EXPECT_EQ(guideIds, (std::vector<int>{1002, 1001, 1001}));
    EXPECT_EQ(engine::as<SysGuideInfo>(SysDataConfig::sysGuideInfos()->get(1001))->getType(), "talk");
    std::vector<std::string> words;
    for (const engine::Object* word : *SysDataConfig::sysWordfilters())
        words.push_back(engine::as<engine::String>(word)->getString());
    // The number, the null and the object in the file are skipped as well, without giving up the
    // rest of the table.
    EXPECT_EQ(words, (std::vector<std::string>{"scam", "cheat"}));  // no empty word: it would block every text
    // The argument is the number of resets already used, so the price comes from the row whose
    // count is one higher: 1 used reads count 2 and costs 20, while 3 used would need count 4 and
    // gives 0. The largest int is tried because adding one to it would overflow.
    const std::pair<int, int> resets[] = {{0, 0}, {1, 20}, {2, 50}, {3, 0}, {-1, 0}, {2147483647, 0}};
    for (auto [used, cost] : resets) EXPECT_EQ(SysDataConfig::getResetSingleTowerCost(used), cost) << used;
    EXPECT_NE(SysDataConfig::getTowerChongchouInfo(1), nullptr);
    EXPECT_EQ(SysDataConfig::getTowerChongchouInfo(2), nullptr);
}

TEST_F(SysDataConfigTest, DailyRewardsAndBossCache) {
    // The list is still empty here, so even the first index has to answer null.
    EXPECT_EQ(SysDataConfig::getDailyRewardOnce(0), nullptr);
    for (int day = 1; day <= 2; ++day) {
        auto* row = SysDailyRewardOnce::create();
        // The row is built from a server array whose first element becomes its id, so no JSON file
        // is involved.
        row->loadFromServerData(engine::Array::createWith({engine::Integer::create(day)}));
        SysDataConfig::sysDailyRewardOnce()->add(row);
    }
    // The argument is a position counted from 0, not an id: position 0 holds id 1. An expected -1
    // stands for a null row. The smallest int is written as a subtraction because 2147483648 does
    // not fit in an int.
    const std::pair<int, int> cases[] = {{0, 1}, {1, 2}, {2, -1}, {-1, -1}, {-2147483647 - 1, -1}};
    for (auto [i, id] : cases) {
        SysDailyRewardOnce* row = SysDataConfig::getDailyRewardOnce(i);
        EXPECT_EQ(row ? row->getId() : -1, id) << i;
    }
    EXPECT_EQ(SysDataConfig::getSysBossInfo(1), nullptr);  // no cache yet
    auto* bosses = SysDataConfig::Table::create();
    auto* boss = SysBossInfo::create();
    // The row itself is never given an id, so the lookup has to go by the table key 801.
    bosses->set(801, boss);
    SysDataConfig::setSysBossInfos(bosses);
    EXPECT_EQ(SysDataConfig::getSysBossInfo(801), boss);
    EXPECT_EQ(SysDataConfig::getSysBossInfo(802), nullptr);
}

TEST_F(SysDataConfigTest, ShippedTablesLoadCleanAndAgree) {
    // `load` would put a TableFolder in place of the shipped files, so this test counts the posts
    // itself.
    LoadEndCounter counter;
    {
        // The inner scope ends the capture after the load, so the lookups further down do not
        // write into it.
        LogCapture logs;
        SysDataConfig::loadSysCardInfos();  // the build's own assets
        EXPECT_TRUE(logs.lines().empty()) << (logs.lines().empty() ? "" : logs.lines().front());
    }
    EXPECT_EQ(counter.posts, 1);
    // Card ids are unique across the five card tables.
    std::set<int> ids;
    std::size_t cards = 0;
    for (SysDataConfig::Table* table :
         {SysDataConfig::sysheros(), SysDataConfig::sysbooks(), SysDataConfig::sysarmors(), SysDataConfig::sysweapons(),
          SysDataConfig::syshorses()}) {
        // An empty table would pass the uniqueness check without proving anything.
        EXPECT_FALSE(table->empty());
        for (const auto& entry : *table) ids.insert(engine::as<SysCardInfo>(entry.value)->getId()), ++cards;
    }
    // The set drops repeated ids while `cards` counts every row, so the two agree only when no id
    // occurs twice, within a table or across them.
    EXPECT_EQ(ids.size(), cards);
    // Every hero's skills exist (but skill 199 of hero 10012, kept missing so that the sample
    // world shows a skill list naming no row), every guide step leads to a step that exists.
    for (const auto& entry : *SysDataConfig::sysheros()) {
        const auto* hero = engine::as<SysHeroInfo>(entry.value);
        for (const engine::Object* skill : *hero->getSkilllist()) {
            const int id = engine::as<engine::Integer>(skill)->getValue();
            if (hero->getId() == 10012 && id == 199)
                EXPECT_EQ(SysDataConfig::getSysSkillInfo(id), nullptr);
            else
                EXPECT_NE(SysDataConfig::getSysSkillInfo(id), nullptr);
        }
    }
    for (const auto& entry : *SysDataConfig::sysGuideInfos()) {
        auto* step = engine::as<SysGuideInfo>(entry.value);
        // A nextid of 0 marks the last step and names no row.
        if (step->getNextid() != 0) {
            EXPECT_NE(SysDataConfig::sysGuideInfos()->get(step->getNextid()), nullptr);
        }
        for (const engine::Object* id : *step->getTrigidsArray())
            EXPECT_NE(SysDataConfig::sysGuideInfos()->get(engine::as<engine::Integer>(id)->getValue()), nullptr);
    }
    EXPECT_NE(SysDataConfig::getSysVipInfo(0), nullptr);
    EXPECT_FALSE(SysDataConfig::getTujianData(0, 16)->empty());
    EXPECT_NE(SysDataConfig::getShopItemByResType(11), nullptr);
    EXPECT_NE(SysDataConfig::getShopItemByResType(12), nullptr);
    EXPECT_NE(SysDataConfig::getShopItemByResType(1), nullptr);
    EXPECT_GT(SysDataConfig::sysWordfilters()->count(), 0u);
    // The loaded word table feeds the chat and name filter.
    EXPECT_EQ(CStringUtil::getFilteredStr("no scam here"), "no * here");
    // The filter words are held by CStringUtil, apart from the tables that the fixture resets, so
    // they are dropped here to keep them out of later tests.
    CStringUtil::setFilterWords(nullptr);
    // Every stage's top level has its experience row.
    for (const auto& entry : *SysDataConfig::sysjieshuinfos()) {
        const int stage = static_cast<int>(entry.key.intKey);
        // getCardMaxLevel gives the level and this row its baseexp, which the experience still
        // missing to the top level is worked out from.
        EXPECT_NE(SysDataConfig::getSyscardexp(SysDataConfig::getCardMaxLevel(stage)), nullptr) << stage;
    }
}

}  // namespace
