/*
 * Supplies the names from which the paths of the configuration tables are built, so HERO leads to
 * "data/sys_hero.json". A value must match its file's name exactly, while the constant may be
 * called something else, as several are. Changing a value therefore means renaming the file as
 * well.
 */
#pragma once

#include <string>

/// The names of the start-up configuration tables (file "data/sys_" + name + ".json").
class JsonInfoType {
public:
    inline static const std::string HERO = "hero";
    inline static const std::string BOOK = "book";
    // This and the next two constants differ wholly from their values, so look for the files under
    // "armor", "weapon" and "horse".
    inline static const std::string HUJIA = "armor";
    inline static const std::string WUQI = "weapon";
    inline static const std::string ZUOQI = "horse";
    inline static const std::string CARDEXP = "cardexp";
    // Shortened in the value: the file name ends in "rarelv".
    inline static const std::string RARELEVEL = "rarelv";
    inline static const std::string SHOPCARD = "shopcard";
    inline static const std::string SHOPITEM = "shopitem";
    inline static const std::string ZHUJIAOSHENGJI = "zhujiaoshengji";
    inline static const std::string JIESHU = "jieshu";
    inline static const std::string NEILIPRICE = "neiliprice";
    inline static const std::string TILIPRICE = "tiliprice";
    inline static const std::string DUIQIANPRICE = "duiqianprice";
    inline static const std::string PLAYERLEVELGROUP = "playerlevelgroup";
    // Written with an underscore, unlike "arenaexchangereward" below, so the two can't be derived
    // by one pattern.
    inline static const std::string ARENARANKREWARD = "arena_reward";
    inline static const std::string RESETSINGLETOWERCOST = "resetsingletowercost";
    inline static const std::string ARENAEXCHANGEREWARD = "arenaexchangereward";
    // The value drops the TOWER prefix.
    inline static const std::string TOWER_CHONGCHOU = "chongchou";
    inline static const std::string VIPINFO = "vipinfo";
    // The value is just "quest", whereas VIPINFO above keeps its "info".
    inline static const std::string QUESTINFO = "quest";
    inline static const std::string SKILL = "skill";
    inline static const std::string DAILY_ACTION = "dailyaction";
    inline static const std::string XIALV_LEVEL = "xialvlevel";
    inline static const std::string HUNJIE_LEVEL = "hunjielevel";
    inline static const std::string SIGNIN_REWARD = "signinreward";
    inline static const std::string ONLINE_REWARD = "onlinereward";
    inline static const std::string QINMI_HUDONG = "qinmihudong";
    inline static const std::string GUIDE = "guide";
    inline static const std::string JINJIEDAN = "jinjiedan";
    inline static const std::string WORDFILTER = "wordfilter";
};
