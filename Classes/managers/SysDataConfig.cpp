/*
 * Loads the configuration tables from JSON files into one process-wide registry and answers
 * lookups from it. loadSysCardInfos empties the stores and walks the table types; for each,
 * loadCurrentTable reads the file, and onGetJsonInfo turns its text into rows, files them and
 * moves the index on. After the last table the filter words are handed over and SYSDATA_LOAD_END
 * is posted. Getters return the registry's own rows and stores or, for filtered lists, separate
 * arrays of the same rows. The boss table stands outside this chain and comes in through
 * setSysBossInfos.
 */
#include "managers/SysDataConfig.h"

#include "managers/ChuangGuanDataLoader.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/CJSONUtil.h"
#include "core/CStringUtil.h"
#include "core/TextManager.h"
#include "core/events/UiEvent.h"
#include "data/JsonInfoType.h"
#include "data/RowStream.h"
#include "data/SysArenaExchangeRewardInfo.h"
#include "data/SysArenaRankAward.h"
#include "data/SysBookInfo.h"
#include "data/SysBossInfo.h"
#include "data/SysCardExp.h"
#include "data/SysCardInfo.h"
#include "data/SysDailyAction.h"
#include "data/SysDailyRewardOnce.h"
#include "data/SysGuideInfo.h"
#include "data/SysHeroInfo.h"
#include "data/SysHunJieLevelInfo.h"
#include "data/SysJieShuInfo.h"
#include "data/SysJinJieDanInfo.h"
#include "data/SysOnlineRewardInfo.h"
#include "data/SysPlayerLevelGroupInfo.h"
#include "data/SysPriceCalInfo.h"
#include "data/SysQinMiHuDongInfo.h"
#include "data/SysQuestInfo.h"
#include "data/SysRareInfo.h"
#include "data/SysResetSingleTowerCostInfo.h"
#include "data/SysShopCardInfo.h"
#include "data/SysShopItemInfo.h"
#include "data/SysSigninRewardInfo.h"
#include "data/SysSkillInfo.h"
#include "data/SysTowerChongchouInfo.h"
#include "data/SysVipInfo.h"
#include "data/SysXiaLvLevelInfo.h"
#include "data/SysZhujiaoUpgradeInfo.h"
#include "engine/base/Array.h"
#include "engine/base/JsonGuard.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "managers/JsonDataLoader.h"

using engine::Array;
using engine::as;
using engine::Dictionary;
using Table = SysDataConfig::Table;

namespace {

// Posted once the last table is in; the boot sequence waits for it.
constexpr int kSortDescending = 18;

// Holds the stores and the state of the load chain. Each store keeps the reference its `new` gave;
// sysBossInfos alone starts as null. A store takes part in a reset only if maps() or lists() names
// it, so a new field has to be added there too, or a second load would add to its old rows.
struct Registry {
    Table* sysheros = new Table();
    Table* sysbooks = new Table();
    Table* sysarmors = new Table();
    Table* sysweapons = new Table();
    Table* syshorses = new Table();
    Table* syscardexp = new Table();
    Table* sysrareinfos = new Table();
    Table* syszhujiaoshengjiinfos = new Table();
    Table* sysjieshuinfos = new Table();
    Table* resetsingletowercostinfos = new Table();
    Table* sysArenaRankRewards = new Table();
    Table* sysArenaExchangeRewards = new Table();
    Table* sysTowerChongchouInfos = new Table();
    Table* sysVipInfos = new Table();
    Table* sysQuestInfos = new Table();
    Table* sysSkillInfos = new Table();
    Table* sysDailyActionInfos = new Table();
    Table* sysXiaLvLevelInfos = new Table();
    Table* sysHunJieLevelInfos = new Table();
    Table* sysOnlineRewardInfos = new Table();
    Table* sysSigninRewardInfos = new Table();
    Table* sysqinmihudong = new Table();
    Table* sysGuideInfos = new Table();
    Table* sysJinJieDanInfos = new Table();
    // Null until the first setSysBossInfos; rowIn accepts that and answers null, which makes
    // PveDataLoader read the boss file.
    Table* sysBossInfos = nullptr;

    Array* sysshopcardinfos = new Array();
    Array* sysshopiteminfos = new Array();
    Array* sysneiliprices = new Array();
    Array* systiliprices = new Array();
    Array* sysduiqianprices = new Array();
    Array* sysplayerlevelgroups = new Array();
    Array* sysGuideInfosArr = new Array();
    Array* sysDailyRewardOnce = new Array();
    Array* sysWordfilters = new Array();

    // The table names in load order, filled again from tableTypes() at the start of each load.
    std::vector<std::string> sysdatatypes;
    // Index into sysdatatypes of the table being loaded; it equals max_json_size once the chain is
    // through.
    int current_json_value = 0;
    // The length of the chain; 0 after a reset, so that no index passes the in-chain test of
    // onGetJsonInfo.
    int max_json_size = 0;

    // The maps that resetTables clears in place. sysBossInfos is not among them: it may be null,
    // and the reset dereferences each pointer.
    [[nodiscard]] std::vector<Table*> maps() const {
        return {sysheros,
                sysbooks,
                sysarmors,
                sysweapons,
                syshorses,
                syscardexp,
                sysrareinfos,
                syszhujiaoshengjiinfos,
                sysjieshuinfos,
                resetsingletowercostinfos,
                sysArenaRankRewards,
                sysArenaExchangeRewards,
                sysTowerChongchouInfos,
                sysVipInfos,
                sysQuestInfos,
                sysSkillInfos,
                sysDailyActionInfos,
                sysXiaLvLevelInfos,
                sysHunJieLevelInfos,
                sysOnlineRewardInfos,
                sysSigninRewardInfos,
                sysqinmihudong,
                sysGuideInfos,
                sysJinJieDanInfos};
    }
    // Gives the addresses of the pointers rather than the arrays, because resetTables stores a new
    // array in each field.
    [[nodiscard]] std::vector<Array**> lists() {
        return {&sysshopcardinfos,     &sysshopiteminfos, &sysneiliprices,     &systiliprices, &sysduiqianprices,
                &sysplayerlevelgroups, &sysGuideInfosArr, &sysDailyRewardOnce, &sysWordfilters};
    }
};

// Never destroyed: the tables live for the whole run, and no engine object is released after
// the engine's own statics are gone.
Registry& registry() {
    static Registry* instance = new Registry();
    return *instance;
}
// The maps exist from program start.
[[maybe_unused]] const Registry& g_registryAtStart = registry();

// Drops the fraction towards zero, 20.9 to 20 and -1.5 to -1, and pins values that int cannot
// hold, since casting those is undefined behaviour.
int truncated(float value) {
    // NaN compares false with both bounds and would otherwise reach the cast.
    if (std::isnan(value)) return 0;
    // INT_MAX becomes 2147483648 as a float, a value that no longer fits an int, so equality has
    // to be caught as well.
    if (value >= static_cast<float>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<float>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

// Narrows a 64-bit result by pinning it: 3000000000 gives 2147483647 instead of a wrapped number.
int clampToInt(std::int64_t value) {
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

// The common lookup behind the single-row getters: a null table and a missing key both give null,
// so callers have one case to test.
template <class Row>
Row* rowIn(const Table* table, const engine::DictKey& key) {
    return table ? as<Row>(table->get(key)) : nullptr;
}

/// Stores a value the store does not keep a second reference to.
template <class Store, class Key>
void putOwned(Store* store, const Key& key, engine::Object* value) {
    // Storing comes before releasing because the key may be a reference into the row itself, and
    // because the row must not lose its last reference before the store has one.
    store->set(key, value);
    value->release();
}
// The list counterpart of putOwned: the reference the value was created with ends here, leaving it
// to the list.
void addOwned(Array* list, engine::Object* value) {
    list->add(value);
    value->release();
}

/// How one table's elements become rows (owned by the caller; null for none), and how a row
/// is filed.
using MakeRow = engine::Object* (*)(const JsonNode&);
using FileRow = void (*)(Registry&, engine::Object*);

/// Makes room in a table's store for this many more rows.
using ReserveRows = void (*)(Registry&, std::size_t);
/// Reads a whole file's rows (owned by the caller) in place, without a tree per row; false
/// when the text does not parse. The text has a zero after its `length` bytes.
using ReadRows = bool (*)(char* text, std::size_t length, std::vector<engine::Object*>& rows);

// The recipe for one table. onGetJsonInfo uses `stream` when it is set and otherwise `make` for
// each element, then calls `reserve` once and `file` for each row, which passes on the row's
// reference.
struct TableType {
    // A reference, not a copy: the string bound here has to outlive the static list of types, so a
    // temporary would dangle.
    const std::string& name;
    MakeRow make;
    FileRow file;
    ReserveRows reserve;        // null for the tables filed by hand
    ReadRows stream = nullptr;  // null: rows made from each element's tree by `make`
};

template <class Row>
engine::Object* makeRow(const JsonNode& node) {
    return newRowFrom<Row>(node);
}

template <class Row>
bool streamRows(char* text, std::size_t length, std::vector<engine::Object*>& rows) {
    // Rows are collected as they are read, so after a false result the vector may already hold
    // some, and the caller has to release them.
    RowStream<Row> stream(rows);
    return CJSONUtil::ForEachRowInsitu(text, length, stream);
}

// Builds the recipe of a map table: Store is the registry member and Key the getter whose value
// becomes the key. Both are template arguments, so the lambdas capture nothing and convert to the
// plain function pointers of TableType. The static_cast relies on `make` and `stream` producing
// exactly this Row.
template <class Row, Table* Registry::*Store, auto Key>
TableType byKey(const std::string& name) {
    return {name, makeRow<Row>,
            [](Registry& r, engine::Object* row) { putOwned(r.*Store, (static_cast<Row*>(row)->*Key)(), row); },
            [](Registry& r, std::size_t n) { (r.*Store)->reserve((r.*Store)->count() + n); }, streamRows<Row>};
}

// The recipe of a list table: rows stay in file order and no key is involved. The field is read
// through `r.*Store` at each call, so rows land in the array that the last reset installed.
template <class Row, Array* Registry::*Store>
TableType appended(const std::string& name) {
    return {name, makeRow<Row>, [](Registry& r, engine::Object* row) { addOwned(r.*Store, row); },
            [](Registry& r, std::size_t n) { (r.*Store)->reserve((r.*Store)->count() + n); }, streamRows<Row>};
}

// The key goes through truncated so that the int lookups find it: a row with 3.0 is filed under 3.
void fileJieShu(Registry& r, engine::Object* row) {
    putOwned(r.sysjieshuinfos, truncated(static_cast<SysJieShuInfo*>(row)->getJieShu()), row);
}

void fileQinMiHuDong(Registry& r, engine::Object* row) {
    putOwned(r.sysqinmihudong, static_cast<SysQinMiHuDongInfo*>(row)->getName(), row);
}

void fileGuide(Registry& r, engine::Object* row) {
    // The id is read first, since putOwned gives up the reference this function was handed.
    const int id = static_cast<SysGuideInfo*>(row)->getId();
    putOwned(r.sysGuideInfos, id, row);
    // The ids are also kept as a list, in file order, beside the map.
    addOwned(r.sysGuideInfosArr, new engine::Integer(id));
}

// Gives null for anything but a non-empty string; the caller skips such an element and the file
// still counts as parsed. The word is built with its length, so a zero character inside does not
// cut it short.
engine::Object* makeWord(const JsonNode& node) {
    // An empty word would match every text.
    if (node.IsString() && node.GetStringLength() > 0)
        return new engine::String(std::string(node.GetString(), node.GetStringLength()));
    return nullptr;
}

void fileWord(Registry& r, engine::Object* word) { addOwned(r.sysWordfilters, word); }

/// The 31 tables in load order.
const std::vector<TableType>& tableTypes() {
    using R = Registry;
    using J = JsonInfoType;
    // Built on the first call and shared after that. tableType returns the first match, so a name
    // may appear only once. Entries written out by hand need their own filing: a converted key, a
    // name as key, an extra id list or plain words. The word table also has no `stream`, as its
    // elements are strings and not row objects.
    static const std::vector<TableType> types{
        byKey<SysHeroInfo, &R::sysheros, &SysCardInfo::getId>(J::HERO),
        byKey<SysBookInfo, &R::sysbooks, &SysCardInfo::getId>(J::BOOK),
        byKey<SysArmorInfo, &R::sysarmors, &SysCardInfo::getId>(J::HUJIA),
        byKey<SysWeaponInfo, &R::sysweapons, &SysCardInfo::getId>(J::WUQI),
        byKey<SysHorseInfo, &R::syshorses, &SysCardInfo::getId>(J::ZUOQI),
        byKey<SysCardExp, &R::syscardexp, &SysCardExp::getLevel>(J::CARDEXP),
        byKey<SysRareInfo, &R::sysrareinfos, &SysRareInfo::getRarelevel>(J::RARELEVEL),
        appended<SysShopCardInfo, &R::sysshopcardinfos>(J::SHOPCARD),
        appended<SysShopItemInfo, &R::sysshopiteminfos>(J::SHOPITEM),
        byKey<SysZhujiaoUpgradeInfo, &R::syszhujiaoshengjiinfos, &SysZhujiaoUpgradeInfo::getLevel>(J::ZHUJIAOSHENGJI),
        {J::JIESHU, makeRow<SysJieShuInfo>, fileJieShu, nullptr, streamRows<SysJieShuInfo>},
        appended<SysPriceCalInfo, &R::sysneiliprices>(J::NEILIPRICE),
        appended<SysPriceCalInfo, &R::systiliprices>(J::TILIPRICE),
        appended<SysPriceCalInfo, &R::sysduiqianprices>(J::DUIQIANPRICE),
        appended<SysPlayerLevelGroupInfo, &R::sysplayerlevelgroups>(J::PLAYERLEVELGROUP),
        byKey<SysArenaRankAward, &R::sysArenaRankRewards, &SysArenaRankAward::getId>(J::ARENARANKREWARD),
        byKey<SysResetSingleTowerCostInfo, &R::resetsingletowercostinfos, &SysResetSingleTowerCostInfo::getCount>(
            J::RESETSINGLETOWERCOST),
        byKey<SysArenaExchangeRewardInfo, &R::sysArenaExchangeRewards, &SysArenaExchangeRewardInfo::getId>(
            J::ARENAEXCHANGEREWARD),
        byKey<SysTowerChongchouInfo, &R::sysTowerChongchouInfos, &SysTowerChongchouInfo::getId>(J::TOWER_CHONGCHOU),
        byKey<SysVipInfo, &R::sysVipInfos, &SysVipInfo::getLevel>(J::VIPINFO),
        byKey<SysQuestInfo, &R::sysQuestInfos, &SysQuestInfo::getId>(J::QUESTINFO),
        byKey<SysSkillInfo, &R::sysSkillInfos, &SysSkillInfo::getSkillid>(J::SKILL),
        byKey<SysDailyAction, &R::sysDailyActionInfos, &SysDailyAction::getType>(J::DAILY_ACTION),
        byKey<SysXiaLvLevelInfo, &R::sysXiaLvLevelInfos, &SysXiaLvLevelInfo::getLevel>(J::XIALV_LEVEL),
        byKey<SysHunJieLevelInfo, &R::sysHunJieLevelInfos, &SysHunJieLevelInfo::getHunjielevel>(J::HUNJIE_LEVEL),
        byKey<SysOnlineRewardInfo, &R::sysOnlineRewardInfos, &SysOnlineRewardInfo::getId>(J::ONLINE_REWARD),
        byKey<SysSigninRewardInfo, &R::sysSigninRewardInfos, &SysSigninRewardInfo::getId>(J::SIGNIN_REWARD),
        {J::QINMI_HUDONG, makeRow<SysQinMiHuDongInfo>, fileQinMiHuDong, nullptr, streamRows<SysQinMiHuDongInfo>},
        {J::GUIDE, makeRow<SysGuideInfo>, fileGuide, nullptr, streamRows<SysGuideInfo>},
        byKey<SysJinJieDanInfo, &R::sysJinJieDanInfos, &SysJinJieDanInfo::getId>(J::JINJIEDAN),
        {J::WORDFILTER, makeWord, fileWord, nullptr},
    };
    return types;
}

// A linear search, done once for each file; null means the name is in no recipe, and onGetJsonInfo
// then files nothing.
const TableType* tableType(const std::string& name) {
    for (const TableType& type : tableTypes())
        if (type.name == name) return &type;
    return nullptr;
}

// Needs current_json_value to be a valid index. `type` refers into sysdatatypes, so that vector
// must not change during the call. The callback runs before load returns, so the index has
// normally moved on by then.
void loadCurrentTable() {
    const Registry& r = registry();
    const std::string& type = r.sysdatatypes[static_cast<std::size_t>(r.current_json_value)];
    JsonDataLoader::load(nullptr, type, "data/sys_" + type + ".json", &SysDataConfig::onGetJsonInfo);
}

/// Rows of a card map with subtype 1 that pass `keep`, in store order.
template <class Keep>
Array* listedHeroes(Keep keep) {
    // Only the array is new; the heroes in it are the registry's own rows.
    Array* heroes = Array::create();
    for (const auto& entry : *registry().sysheros) {
        auto* hero = as<SysHeroInfo>(entry.value);
        if (hero && hero->getSubtype() == 1 && keep(*hero)) heroes->add(hero);
    }
    return heroes;
}

// Needs a table that is not null. The sort works on the array from allValues, by the same field
// and option as the hero lists.
Array* allRowsSorted(const Table* table) {
    Array* rows = table->allValues();
    SortableRecord::sortOn(rows, "rarelevel", kSortDescending);
    return rows;
}

}  // namespace

// --- loading ---------------------------------------------------------------------------------

void SysDataConfig::resetTables() {
    // Brings the registry back to its empty state. The chain counters go to 0 first, so a result
    // arriving now would not count as a step of the chain.
    Registry& r = registry();
    r.max_json_size = 0;
    r.current_json_value = 0;
    ChuangGuanDataLoader::clearZuduiTowerInfos();
    // The maps stay the same objects, so a Table pointer obtained earlier remains usable and sees
    // the new rows after the next load.
    for (Table* table : r.maps()) table->clear();
    for (Array** list : r.lists()) {
        // The field gets its new array before the old one is released, so it never points to a
        // released array. A list pointer obtained earlier is not updated, so it has to be fetched
        // again after a reset.
        Array* old = *list;
        *list = new Array();
        old->release();
    }
}

void SysDataConfig::loadSysCardInfos() {
    // Must come first: the list tables append, so loading without a reset would double their rows.
    resetTables();
    // The team-tower layers are outside the chain and are read here, after the reset that clears
    // them and before SYSDATA_LOAD_END is posted.
    ChuangGuanDataLoader::loadZuduiTowerInfos();
    Registry& r = registry();
    r.sysdatatypes.clear();
    for (const TableType& type : tableTypes()) r.sysdatatypes.push_back(type.name);
    // Set only after the names are in place, since the loop below indexes them up to this bound.
    r.max_json_size = static_cast<int>(r.sysdatatypes.size());
    // Each file's step moves the chain on; a loop instead of nested reads keeps the stack flat.
    while (r.current_json_value < r.max_json_size) {
        // Remembered to tell whether onGetJsonInfo has advanced the index during this step.
        const int before = r.current_json_value;
        loadCurrentTable();
        if (r.current_json_value == before) break;  // the step did not run: never spin
    }
}

// Receives one file's text, or null when it could not be read, and owns it. All rows are filed or
// none. A failed table is reported, and if that report returns, the chain still moves on, so one
// bad file does not hold up the tables after it.
void SysDataConfig::onGetJsonInfo(engine::Object* /*target*/, const std::string& type,
                                  std::unique_ptr<std::string> text) {
    Registry& r = registry();
    // Parsed in place: the rows copy what they keep, so the values may point into the buffer,
    // which saves copying every string of the big tables once more. Rows are filled member by
    // member as the reader meets them (RowStream); a table without that makes each row from
    // its element's small tree as soon as the element has been read. No tree of the whole
    // file exists. The recursive reader under a depth bound, so that no file can exhaust the
    // stack. Rows are filed only once the whole file has parsed: a broken file adds nothing.
    const TableType* table = tableType(type);
    // Stays false for a null or empty text and for an exponent out of range, so those cases share
    // the failure branch with a syntax error.
    bool parsed = false;
    std::vector<engine::Object*> rows;
    if (text && engine::json::hasRunawayExponent(*text)) {
        engine::log("SysDataConfig: a number exponent is out of range");  // the refusal below names the file
    } else if (text && !text->empty()) {
        auto makeRow = [&](const JsonNode& element) {
            if (!table) return;
            // Elements for which `make` gives null are left out; each pushed row carries one
            // reference that this function must file or release.
            if (engine::Object* row = table->make(element)) rows.push_back(row);
        };
        // A name without a recipe still has its text parsed, with makeRow ignoring the elements: a
        // well-formed file then counts as parsed but adds nothing.
        parsed = table && table->stream ? table->stream(text->data(), text->size(), rows)
                                        : CJSONUtil::ForEachElementInsitu(text->data(), makeRow);
    }
    if (!parsed) {
        // Rows read before the error were never filed, so their only reference is dropped here.
        for (engine::Object* row : rows) row->release();
        const std::string message = TextManager::getInstance()->getTextByTid("tqd_86") + type +
                                    TextManager::getInstance()->getTextByTid("tqd_87");
        engine::assertFailed(message.c_str(), "Classes/managers/SysDataConfig", "onGetJsonInfo", __LINE__);
    } else if (table) {
        // One reservation for the whole file, made once the row count is known, spares the store
        // from growing step by step.
        if (table->reserve) table->reserve(r, rows.size());
        // Filing hands each reference to the store, so `rows` must not be released or used after
        // this loop.
        for (engine::Object* row : rows) table->file(r, row);
    }
    // Frees the file's buffer before listeners run; the rows hold their own copies by now.
    text.reset();

    // True only when this is the table the chain is waiting for. The bound is tested first, as it
    // protects the index into sysdatatypes. A call for another table files its rows but neither
    // advances the chain nor posts the event.
    const bool inChain = r.current_json_value < r.max_json_size &&
                         r.sysdatatypes[static_cast<std::size_t>(r.current_json_value)] == type;
    if (!inChain) return;
    r.current_json_value += 1;
    if (r.current_json_value >= r.max_json_size) {
        // The words are set before the event, so a listener can already filter text. A reset
        // replaces the list, which is why it is handed over again after each load.
        CStringUtil::setFilterWords(r.sysWordfilters);
        engine::NotificationCenter::getInstance()->postNotification(UiEvent::SYSDATA_LOAD_END);
    }
}

// --- cards -----------------------------------------------------------------------------------

SysCardInfo* SysDataConfig::getSysCardInfo(int id) {
    const Registry& r = registry();
    // The order decides when two tables share an id: a hero is found before a book, and so on down
    // to the horses. Null when none of the five has it.
    for (const Table* table : {r.sysheros, r.sysbooks, r.sysarmors, r.sysweapons, r.syshorses})
        if (auto* card = rowIn<SysCardInfo>(table, id)) return card;
    return nullptr;
}

SysCardExp* SysDataConfig::getSyscardexp(int level) { return rowIn<SysCardExp>(registry().syscardexp, level); }

// Gives 0 for a level without a row, which a caller cannot tell from a row whose base is 0.
int SysDataConfig::getCardNeedExp(int level) {
    const SysCardExp* row = getSyscardexp(level);
    return row ? row->getBaseexp() : 0;
}

int SysDataConfig::getCardNextNeedExp(int level) {
    const SysCardExp* row = getSyscardexp(level);
    return row ? row->getNextneedexp() : 0;
}

// Finds the level whose experience span holds `exp` by scanning the table, so the cost grows with
// its size. The first matching row in store order wins, and 0 means that no span fits.
int SysDataConfig::getLevel(int exp) {
    for (const auto& entry : *registry().syscardexp) {
        auto* row = as<SysCardExp>(entry.value);
        if (!row) continue;
        const std::int64_t base = row->getBaseexp();
        // The span includes its start but not its end: base 100 with 50 to go covers 100 to 149,
        // and 150 belongs to the next row. The 64-bit base keeps the sum from overflowing.
        if (base <= exp && exp < base + row->getNextneedexp()) return row->getLevel();
    }
    return 0;
}

// The limit passes through truncated, so 20.9 counts as 20; an unknown jieshu gives 0.
int SysDataConfig::getCardMaxLevel(int jieshu) {
    const auto* row = rowIn<SysJieShuInfo>(registry().sysjieshuinfos, jieshu);
    return row ? truncated(row->getCardLevelLimit()) : 0;
}

int SysDataConfig::getCardZhuanshengNeedCardnum(int jieshu) {
    const auto* row = rowIn<SysJieShuInfo>(registry().sysjieshuinfos, jieshu);
    return row ? truncated(row->getRebirthNeedCardNum()) : 0;
}

// Experience still missing up to the level limit of `jieshu`, where `exp` is what the card has
// gathered beyond the base of `level`. With bases of 1000 for the limit and 300 for the level, an
// exp of 50 leaves 650.
int SysDataConfig::getCardAllNeedExpForMaxLevel(int jieshu, int level, int exp) {
    const int maxLevel = getCardMaxLevel(jieshu);
    // Also ends the call for an unknown jieshu, whose limit is 0, whenever the level is not
    // negative.
    if (level >= maxLevel) return 0;
    // Widened before subtracting, since the difference of three ints can leave the int range.
    const std::int64_t missing =
        static_cast<std::int64_t>(getCardNeedExp(maxLevel)) - getCardNeedExp(level) - static_cast<std::int64_t>(exp);
    // More experience than needed gives a negative number, which is reported as nothing missing.
    return missing > 0 ? clampToInt(missing) : 0;
}

SysRareInfo* SysDataConfig::getRareInfo(int rarelevel) {
    return rowIn<SysRareInfo>(registry().sysrareinfos, rarelevel);
}

SysSkillInfo* SysDataConfig::getSysSkillInfo(int skillid) {
    return rowIn<SysSkillInfo>(registry().sysSkillInfos, skillid);
}

Array* SysDataConfig::getAllHero() {
    Array* heroes = listedHeroes([](const SysHeroInfo&) { return true; });
    SortableRecord::sortOn(heroes, "rarelevel", kSortDescending);
    return heroes;
}

// Like getAllHero but limited to one group; heroes whose subtype is not 1 are left out by
// listedHeroes in both.
Array* SysDataConfig::getSysHerosByGroupId(int group) {
    Array* heroes = listedHeroes([group](const SysHeroInfo& hero) { return hero.getGroupid() == group; });
    SortableRecord::sortOn(heroes, "rarelevel", kSortDescending);
    return heroes;
}

Array* SysDataConfig::getSysHerosByRarelevel(int rarelevel) {
    // No sort here, unlike the two lists above: all these rows have the same rarelevel, which is
    // the sort field.
    return listedHeroes([rarelevel](const SysHeroInfo& hero) { return hero.getRarelevel() == rarelevel; });
}

// Picks the list by two codes: kind 0 filters heroes and kind 1 selects a whole equipment or book
// table. An unknown combination gives an empty array, never null.
Array* SysDataConfig::getTujianData(int kind, int filter) {
    const Registry& r = registry();
    if (kind == 0) {
        if (filter == 999) return getAllHero();
        if (filter >= 0 && filter <= 3) return getSysHerosByGroupId(filter);
        // Filters 11 to 16 stand for rarelevel 1 to 6, so 13 asks for 3. The offset keeps them
        // apart from the group filters 0 to 3.
        if (filter >= 11 && filter <= 16) return getSysHerosByRarelevel(filter - 10);
        return Array::create();
    }
    if (kind == 1) {
        switch (filter) {
            case 26:
                return allRowsSorted(r.sysweapons);
            case 27:
                return allRowsSorted(r.sysarmors);
            case 28:
                return allRowsSorted(r.syshorses);
            case 29:
                return allRowsSorted(r.sysbooks);
            default:
                return Array::create();
        }
    }
    return Array::create();
}

// These five hand out the registry's own tables, not copies, so a change made through them affects
// all lookups.
Table* SysDataConfig::getAllSysHeroInfo() { return registry().sysheros; }
Table* SysDataConfig::getAllSysArmorInfo() { return registry().sysarmors; }
Table* SysDataConfig::getAllSysHorsesInfo() { return registry().syshorses; }
Table* SysDataConfig::getAllSysWeaponsInfo() { return registry().sysweapons; }
Table* SysDataConfig::getAllSysBooksInfo() { return registry().sysbooks; }

// --- shop ------------------------------------------------------------------------------------

Array* SysDataConfig::getShopCardInfosByType(int tab) {
    // Made with `new` and not `create()`, so the caller receives a reference that it has to
    // release. The rows inside still belong to the registry as well.
    auto* rows = new Array();
    for (engine::Object* element : *registry().sysshopcardinfos) {
        auto* row = as<SysShopCardInfo>(element);
        if (row && row->getTabtype() == tab) rows->add(row);
    }
    return rows;
}

Array* SysDataConfig::getShopItemInfos() { return registry().sysshopiteminfos; }

// Returns the first row in file order when several share the type.
SysShopItemInfo* SysDataConfig::getShopItemByResType(int type) {
    for (engine::Object* element : *registry().sysshopiteminfos) {
        auto* row = as<SysShopItemInfo>(element);
        if (row && row->getPointres() == type) return row;
    }
    return nullptr;
}

SysShopCardInfo* SysDataConfig::getShopcardInfoById(int id) {
    for (engine::Object* element : *registry().sysshopcardinfos) {
        auto* row = as<SysShopCardInfo>(element);
        if (row && row->getId() == id) return row;
    }
    return nullptr;
}

// The price of the n-th purchase. Three resource types take it from a price ladder, and the others
// have the fixed price of the item. -1 means no price, so callers must test for it before
// calculating with the result.
int SysDataConfig::getItemPrice(const SysShopItemInfo* item, int n) {
    if (!item) return -1;
    const Registry& r = registry();
    const Array* ladder = nullptr;
    switch (item->getPointres()) {
        case 11:
            ladder = r.systiliprices;
            break;
        case 12:
            ladder = r.sysneiliprices;
            break;
        case 1:
            ladder = r.sysduiqianprices;
            break;
        default:
            // `n` plays no part here; this return also means that `ladder` is set whenever the
            // loop below is reached.
            return item->getPrice();
    }
    for (const engine::Object* element : *ladder) {
        auto* step = as<SysPriceCalInfo>(element);
        // Both ends of a step are included: with steps 1 to 5 and 6 to 10, n = 5 takes the first
        // price and n = 6 the second. Where steps overlap, the earlier one in the file wins.
        if (step && step->getStart() <= n && n <= step->getEnd()) return step->getPrice();
    }
    // No step covers `n`, as happens beyond the last one or with an empty ladder.
    return -1;
}

// --- player growth, towers, arena ----------------------------------------------------------

SysZhujiaoUpgradeInfo* SysDataConfig::getZhujiaoShengjiInfo(int level) {
    return rowIn<SysZhujiaoUpgradeInfo>(registry().syszhujiaoshengjiinfos, level);
}

SysVipInfo* SysDataConfig::getSysVipInfo(int level) { return rowIn<SysVipInfo>(registry().sysVipInfos, level); }
Table* SysDataConfig::getSysVipInfos() { return registry().sysVipInfos; }

// Price of the next reset: rows are keyed by the number of that reset, so with 2 used today row 3
// is read. A missing row gives 0.
int SysDataConfig::getResetSingleTowerCost(int resetsUsedToday) {
    // Adding 1 to INT_MAX would overflow, which is undefined behaviour for a signed int.
    if (resetsUsedToday == INT_MAX) return 0;
    const auto* row = rowIn<SysResetSingleTowerCostInfo>(registry().resetsingletowercostinfos, resetsUsedToday + 1);
    return row ? row->getCost() : 0;
}

SysTowerChongchouInfo* SysDataConfig::getTowerChongchouInfo(int id) {
    return rowIn<SysTowerChongchouInfo>(registry().sysTowerChongchouInfos, id);
}

Table* SysDataConfig::getSysArenaRankRewards() { return registry().sysArenaRankRewards; }
Table* SysDataConfig::getSysArenaExchangeRewards() { return registry().sysArenaExchangeRewards; }

// --- quests and rewards --------------------------------------------------------------------

SysQuestInfo* SysDataConfig::getSysQuestInfo(int id) { return rowIn<SysQuestInfo>(registry().sysQuestInfos, id); }
Table* SysDataConfig::getAllSysQuestInfo() { return registry().sysQuestInfos; }

SysDailyAction* SysDataConfig::getSysDailyActionInfo(int type) {
    return rowIn<SysDailyAction>(registry().sysDailyActionInfos, type);
}
Table* SysDataConfig::getAllSysDailyActionInfo() { return registry().sysDailyActionInfos; }

SysOnlineRewardInfo* SysDataConfig::getOnlineRewardInfo(int id) {
    return rowIn<SysOnlineRewardInfo>(registry().sysOnlineRewardInfos, id);
}

SysSigninRewardInfo* SysDataConfig::getSigninRewardInfo(int id) {
    return rowIn<SysSigninRewardInfo>(registry().sysSigninRewardInfos, id);
}

// This is the row count, so it equals the highest id only while the ids run from 1 without gaps.
int SysDataConfig::getMaxOnlineRewardId() { return static_cast<int>(registry().sysOnlineRewardInfos->count()); }
int SysDataConfig::getMaxSigninCount() { return static_cast<int>(registry().sysSigninRewardInfos->count()); }

SysDailyRewardOnce* SysDataConfig::getDailyRewardOnce(int i) {
    // A negative index would turn into a huge number in the cast to size_t below.
    if (i < 0) return nullptr;
    return as<SysDailyRewardOnce>(registry().sysDailyRewardOnce->objectAt(static_cast<std::size_t>(i)));
}

// Null both before a boss table is set and for an id it lacks; loadBossData reacts to either by
// reading the file.
SysBossInfo* SysDataConfig::getSysBossInfo(int id) { return rowIn<SysBossInfo>(registry().sysBossInfos, id); }

// --- stores ----------------------------------------------------------------------------------

Table* SysDataConfig::sysheros() { return registry().sysheros; }
// The map accessors keep returning the same object across a reload, since resetTables only empties
// it.
Table* SysDataConfig::sysbooks() { return registry().sysbooks; }
Table* SysDataConfig::sysarmors() { return registry().sysarmors; }
Table* SysDataConfig::sysweapons() { return registry().sysweapons; }
Table* SysDataConfig::syshorses() { return registry().syshorses; }
Table* SysDataConfig::syscardexp() { return registry().syscardexp; }
Table* SysDataConfig::sysrareinfos() { return registry().sysrareinfos; }
// The list accessors return whichever array is current. A reload swaps it, so fetch it again
// instead of keeping the pointer without a reference.
Array* SysDataConfig::sysshopcardinfos() { return registry().sysshopcardinfos; }
Array* SysDataConfig::sysshopiteminfos() { return registry().sysshopiteminfos; }
Table* SysDataConfig::syszhujiaoshengjiinfos() { return registry().syszhujiaoshengjiinfos; }
Table* SysDataConfig::sysjieshuinfos() { return registry().sysjieshuinfos; }
Array* SysDataConfig::sysneiliprices() { return registry().sysneiliprices; }
Array* SysDataConfig::systiliprices() { return registry().systiliprices; }
Array* SysDataConfig::sysduiqianprices() { return registry().sysduiqianprices; }
Array* SysDataConfig::sysplayerlevelgroups() { return registry().sysplayerlevelgroups; }
Table* SysDataConfig::resetsingletowercostinfos() { return registry().resetsingletowercostinfos; }
Table* SysDataConfig::sysArenaRankRewards() { return registry().sysArenaRankRewards; }
Table* SysDataConfig::sysArenaExchangeRewards() { return registry().sysArenaExchangeRewards; }
Table* SysDataConfig::sysTowerChongchouInfos() { return registry().sysTowerChongchouInfos; }
Table* SysDataConfig::sysVipInfos() { return registry().sysVipInfos; }
Table* SysDataConfig::sysQuestInfos() { return registry().sysQuestInfos; }
Table* SysDataConfig::sysSkillInfos() { return registry().sysSkillInfos; }
Table* SysDataConfig::sysDailyActionInfos() { return registry().sysDailyActionInfos; }
Table* SysDataConfig::sysXiaLvLevelInfos() { return registry().sysXiaLvLevelInfos; }
Table* SysDataConfig::sysHunJieLevelInfos() { return registry().sysHunJieLevelInfos; }
Table* SysDataConfig::sysOnlineRewardInfos() { return registry().sysOnlineRewardInfos; }
Table* SysDataConfig::sysSigninRewardInfos() { return registry().sysSigninRewardInfos; }
Table* SysDataConfig::sysqinmihudong() { return registry().sysqinmihudong; }
Table* SysDataConfig::sysGuideInfos() { return registry().sysGuideInfos; }
// Holds engine::Integer ids, not guide rows; look each one up in sysGuideInfos to get its row.
Array* SysDataConfig::sysGuideInfosArr() { return registry().sysGuideInfosArr; }
Table* SysDataConfig::sysJinJieDanInfos() { return registry().sysJinJieDanInfos; }
Array* SysDataConfig::sysWordfilters() { return registry().sysWordfilters; }
Array* SysDataConfig::sysDailyRewardOnce() { return registry().sysDailyRewardOnce; }
// May be null, unlike the other table accessors, as long as no boss table has been set.
Table* SysDataConfig::sysBossInfos() { return registry().sysBossInfos; }

// Swaps the whole cache instead of merging: an id known before is gone unless the new table has it
// too.
void SysDataConfig::setSysBossInfos(Table* bosses) { engine::assignRetained(registry().sysBossInfos, bosses); }
