#pragma once

#include <memory>
#include <string>

#include "engine/base/Dictionary.h"

namespace engine {
class Array;
class Object;
}  // namespace engine

class SysBossInfo;
class SysCardExp;
class SysCardInfo;
class SysDailyAction;
class SysDailyRewardOnce;
class SysOnlineRewardInfo;
class SysQuestInfo;
class SysRareInfo;
class SysShopCardInfo;
class SysShopItemInfo;
class SysSigninRewardInfo;
class SysSkillInfo;
class SysTowerChongchouInfo;
class SysVipInfo;
class SysZhujiaoUpgradeInfo;

/// The registry of the read-only configuration tables: 31 JSON files "data/sys_" + type +
/// ".json" read once at start-up, one after another, then read through the getters below or
/// the stores directly. Keyed stores keep file order; a second row under a key replaces the
/// first and moves to the end. Lookups of a missing key give null (or the stated number) and
/// never fail loudly. Main thread only.
class SysDataConfig {
public:
    /// A keyed store of rows (int keys, or text keys for "qinmihudong").
    using Table = engine::Dictionary;

    // --- loading ---------------------------------------------------------------------------
    /// Clears every table and reloads all 31 files in order; when it returns, "sysdataloadend"
    /// has been posted once. A file that is missing or does not parse is logged and left empty.
    static void loadSysCardInfos();
    /// The per-file step of the chain: files the rows of `type` from `text` (null: unreadable),
    /// then moves the chain on. Rows of a type outside the 31 are not filed.
    static void onGetJsonInfo(engine::Object* target, const std::string& type, std::unique_ptr<std::string> text);
    /// Empties every table: the maps are cleared, the lists are replaced by new empty ones.
    static void resetTables();

    // --- cards -----------------------------------------------------------------------------
    /// The card row of `id` from the heroes, books, armour, weapons then horses; null if none.
    [[nodiscard]] static SysCardInfo* getSysCardInfo(int id);
    /// The row under that key, or null (here and in the like getters below).
    [[nodiscard]] static SysCardExp* getSyscardexp(int level);
    /// Experience needed from level 1 to reach `level`; 0 when the level has no row.
    [[nodiscard]] static int getCardNeedExp(int level);
    /// Experience from `level` to the next; 0 when the level has no row.
    [[nodiscard]] static int getCardNextNeedExp(int level);
    /// The level of the first cardexp row (file order) whose range holds `exp`; 0 when none.
    [[nodiscard]] static int getLevel(int exp);
    /// Highest card level of a stage; 0 when the stage has no row.
    [[nodiscard]] static int getCardMaxLevel(int jieshu);
    /// Copies of a card a rebirth at this stage takes; 0 when the stage has no row.
    [[nodiscard]] static int getCardZhuanshengNeedCardnum(int jieshu);
    /// Experience still missing to reach the stage's highest level; never negative.
    [[nodiscard]] static int getCardAllNeedExpForMaxLevel(int jieshu, int level, int exp);
    [[nodiscard]] static SysRareInfo* getRareInfo(int rarelevel);
    [[nodiscard]] static SysSkillInfo* getSysSkillInfo(int skillid);
    /// Hero rows with subtype 1, rarest first, in a new autoreleased array.
    [[nodiscard]] static engine::Array* getAllHero();
    /// Hero rows of a faction with subtype 1, rarest first (new, autoreleased).
    [[nodiscard]] static engine::Array* getSysHerosByGroupId(int group);
    /// Hero rows of a rarity with subtype 1, in store order (new, autoreleased).
    [[nodiscard]] static engine::Array* getSysHerosByRarelevel(int rarelevel);
    /// The list behind a collection-book page: kind 0 heroes (filter 999 all, 0-3 a faction,
    /// 11-16 a rarity of filter - 10), kind 1 equipment (26 weapons, 27 armour, 28 horses,
    /// 29 books, rarest first); anything else an empty array. New, autoreleased.
    [[nodiscard]] static engine::Array* getTujianData(int kind, int filter);
    /// The stores themselves, in file order.
    [[nodiscard]] static Table* getAllSysHeroInfo();
    [[nodiscard]] static Table* getAllSysArmorInfo();
    [[nodiscard]] static Table* getAllSysHorsesInfo();
    [[nodiscard]] static Table* getAllSysWeaponsInfo();
    [[nodiscard]] static Table* getAllSysBooksInfo();

    // --- shop ------------------------------------------------------------------------------
    /// The shopcard rows of a tab, file order, in a new array retained once for the caller
    /// (the caller releases it).
    [[nodiscard]] static engine::Array* getShopCardInfosByType(int tab);
    /// The shopitem rows, file order (the store itself).
    [[nodiscard]] static engine::Array* getShopItemInfos();
    /// The first shopitem row giving resource `type`, or null.
    [[nodiscard]] static SysShopItemInfo* getShopItemByResType(int type);
    /// The first shopcard row with `id`, or null.
    [[nodiscard]] static SysShopCardInfo* getShopcardInfoById(int id);
    /// Price of the n-th purchase of an item: stamina pills (11), inner-energy pills (12) and
    /// coins (1) follow their ladder (the first step holding n; -1 when none does); any other
    /// item costs its own price. -1 for no item.
    [[nodiscard]] static int getItemPrice(const SysShopItemInfo* item, int n);

    // --- player growth, towers, arena ------------------------------------------------------
    /// The row under that key, or null.
    [[nodiscard]] static SysZhujiaoUpgradeInfo* getZhujiaoShengjiInfo(int level);
    [[nodiscard]] static SysVipInfo* getSysVipInfo(int level);
    [[nodiscard]] static Table* getSysVipInfos();
    /// Cost of the next single-tower reset after `resetsUsedToday` resets; 0 when no row.
    [[nodiscard]] static int getResetSingleTowerCost(int resetsUsedToday);
    [[nodiscard]] static SysTowerChongchouInfo* getTowerChongchouInfo(int id);
    [[nodiscard]] static Table* getSysArenaRankRewards();
    [[nodiscard]] static Table* getSysArenaExchangeRewards();

    // --- quests and rewards ----------------------------------------------------------------
    /// The row under that key, or null; the whole stores.
    [[nodiscard]] static SysQuestInfo* getSysQuestInfo(int id);
    [[nodiscard]] static Table* getAllSysQuestInfo();
    [[nodiscard]] static SysDailyAction* getSysDailyActionInfo(int type);
    [[nodiscard]] static Table* getAllSysDailyActionInfo();
    [[nodiscard]] static SysOnlineRewardInfo* getOnlineRewardInfo(int id);
    [[nodiscard]] static SysSigninRewardInfo* getSigninRewardInfo(int id);
    /// Number of online-reward rows.
    [[nodiscard]] static int getMaxOnlineRewardId();
    /// Number of sign-in reward rows.
    [[nodiscard]] static int getMaxSigninCount();
    /// Element i of the one-time daily rewards; null when i is out of range.
    [[nodiscard]] static SysDailyRewardOnce* getDailyRewardOnce(int i);
    /// The boss row of `id` in the boss cache; null when none or while there is no cache.
    [[nodiscard]] static SysBossInfo* getSysBossInfo(int id);

    // --- the stores themselves ---------------------------------------------------------------
    /// Keyed stores and file-order lists, one per table.
    [[nodiscard]] static Table* sysheros();
    [[nodiscard]] static Table* sysbooks();
    [[nodiscard]] static Table* sysarmors();
    [[nodiscard]] static Table* sysweapons();
    [[nodiscard]] static Table* syshorses();
    [[nodiscard]] static Table* syscardexp();
    [[nodiscard]] static Table* sysrareinfos();
    [[nodiscard]] static engine::Array* sysshopcardinfos();
    [[nodiscard]] static engine::Array* sysshopiteminfos();
    [[nodiscard]] static Table* syszhujiaoshengjiinfos();
    [[nodiscard]] static Table* sysjieshuinfos();
    [[nodiscard]] static engine::Array* sysneiliprices();
    [[nodiscard]] static engine::Array* systiliprices();
    [[nodiscard]] static engine::Array* sysduiqianprices();
    [[nodiscard]] static engine::Array* sysplayerlevelgroups();
    [[nodiscard]] static Table* resetsingletowercostinfos();
    [[nodiscard]] static Table* sysArenaRankRewards();
    [[nodiscard]] static Table* sysArenaExchangeRewards();
    [[nodiscard]] static Table* sysTowerChongchouInfos();
    [[nodiscard]] static Table* sysVipInfos();
    [[nodiscard]] static Table* sysQuestInfos();
    [[nodiscard]] static Table* sysSkillInfos();
    [[nodiscard]] static Table* sysDailyActionInfos();
    [[nodiscard]] static Table* sysXiaLvLevelInfos();
    [[nodiscard]] static Table* sysHunJieLevelInfos();
    [[nodiscard]] static Table* sysOnlineRewardInfos();
    [[nodiscard]] static Table* sysSigninRewardInfos();
    /// Partner interactions keyed by their name text.
    [[nodiscard]] static Table* sysqinmihudong();
    [[nodiscard]] static Table* sysGuideInfos();
    /// The guide ids (boxed ints) in file order.
    [[nodiscard]] static engine::Array* sysGuideInfosArr();
    [[nodiscard]] static Table* sysJinJieDanInfos();
    /// The word-filter words (boxed strings, none empty) in file order.
    [[nodiscard]] static engine::Array* sysWordfilters();
    /// The one-time daily rewards; the login reply's reader replaces its content.
    [[nodiscard]] static engine::Array* sysDailyRewardOnce();
    /// The boss cache, or null before the boss file is first read.
    [[nodiscard]] static Table* sysBossInfos();
    /// Replaces the boss cache (retained; the old one released); the boss loader's hook.
    static void setSysBossInfos(Table* bosses);
};
