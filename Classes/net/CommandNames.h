/*
 * Supplies the texts that go out as the third element of a request and come back in the same place
 * of a message. In CSocketManager::checkCmd a push is routed by the part before its first point,
 * which must equal the MOD under which the handler was registered; an answer to a waiting call is
 * found by its id, and its name is not looked at. The constants are plain character pointers, so
 * comparing two of them with == compares addresses: one side has to be a std::string for the text
 * to count. ChatReq.h declares the same CommandName alias, which C++ allows as long as both name
 * the same type.
 */
#pragma once

// Every command name the client sends, and every reply and push name the server uses, as
// compile-time texts of small holder classes, one per module: no static initialisation runs,
// so no initialisation order can bite. A name is its module, a point and the action.
//
// The push handlers' own names live in the *Names classes below; each handler class
// derives from its *Names class, so `SessionResp::LOGIN_SERVER_RESULT` reads as usual.
// `ChatReq` (chat names and the chat-send throttle) has its own header.

#include "net/BaseRespHandler.h"

using CommandName = const char*;

// --- "SS": game-server login, logout, character creation (game-data connection) -----------

class SessionReq {
public:
    // Equal to SessionRespNames::MOD, so requests and pushes of this module share one prefix. The
    // two have to change together.
    static constexpr CommandName MOD = "SS";
    // The text is shorter than the constant's name. Only the text travels, so the constant can be
    // renamed freely while the text has to stay what the server knows.
    static constexpr CommandName CREATE_CHARACTER = "SS.CREATE_C";
    // Here too the text is not the constant's name: it ends in CHECK_BLOCK.
    static constexpr CommandName CHECK_USERBLOCK = "SS.CHECK_BLOCK";
    /// Declared only: the client sends no keep-alive of its own.
    static constexpr CommandName KEEP_ALIVE = "SS.KEEP_ALIVE";
    // The result is "SS.LOGOUT_S_R", so its name cannot be built by adding "_R" to this one.
    static constexpr CommandName LOGOUT_SERVER = "SS.LOGOUT_SERVER";
    // Answered under the stem LOG_S, not LOGIN_SERVER; the pair has to be looked up in
    // SessionRespNames.
    static constexpr CommandName LOGIN_SERVER = "SS.LOGIN_SERVER";
};

/// Names of the "SS" push handler `SessionResp`.
class SessionRespNames {
public:
    // The key for the handler table. A push "SS.LOG_S_R" is cut at index 2 and looked up as "SS".
    static constexpr CommandName MOD = "SS";
    // Matters as a name when the message carries call id -1. With the id of a waiting call, the
    // callback gets the data whatever the name says.
    static constexpr CommandName LOGIN_SERVER_RESULT = "SS.LOG_S_R";
    static constexpr CommandName LOGOUT_SERVER_RESULT = "SS.LOGOUT_S_R";
    // This one is the request's text with "_R" added, unlike the login and logout results above.
    static constexpr CommandName KEEP_ALIVE_RESULT = "SS.KEEP_ALIVE_R";
    // Matches the shortened request text "SS.CREATE_C" plus "_R", not the longer constant name.
    static constexpr CommandName CREATE_CHARACTER_RESULT = "SS.CREATE_C_R";
};

// --- "PLT": accounts (account connection) --------------------------------------------------

/// Names of the "PLT" push handler `PlatformRespHandler`.
class PlatformRespHandlerNames {
public:
    // CPlatformServerManager::initHandlers registers its handler under this text, so a push with
    // another prefix would not find that handler.
    static constexpr CommandName MOD = "PLT";
    // Results come first in this class and their requests follow in the same order. Except for the
    // login pair, a result is its request's text plus "_R".
    static constexpr CommandName UC_USER_LOGIN_RESULT = "PLT.UC_USER_LOGIN_R";
    static constexpr CommandName ACTIVITY_PLATFORM_RESULT = "PLT.ACTIVITY_R";
    static constexpr CommandName BIND_PLATFORM_RESULT = "PLT.BIND_R";
    static constexpr CommandName CHANGEPSD_PLATFORM_RESULT = "PLT.CHANGEPSD_R";
    static constexpr CommandName TIYAN_PLATFORM_RESULT = "PLT.TIYAN_R";
    // The text shortens PLATFORM to PLAT, as do the login and registration names; the other names
    // here leave the word out.
    static constexpr CommandName LOGOUT_PLATFORM_RESULT = "PLT.LOGOUT_PLAT_R";
    // The exception to the "_R" rule: the request is "PLT.LOGIN_PLAT", but the result says LOG,
    // not LOGIN.
    static constexpr CommandName LOGIN_PLATFORM_RESULT = "PLT.LOG_PLAT_R";
    static constexpr CommandName REG_PLATFORM_RESULT = "PLT.REG_PLAT_R";
    // From here on the names are requests, without a suffix. They share the class with the
    // results, so a wrong pick compiles and shows only at run time.
    static constexpr CommandName UC_USER_LOGIN = "PLT.UC_USER_LOGIN";
    static constexpr CommandName ACTIVITY_PLATFORM = "PLT.ACTIVITY";
    static constexpr CommandName BIND_PLATFORM = "PLT.BIND";
    static constexpr CommandName CHANGEPSD_PLATFORM = "PLT.CHANGEPSD";
    static constexpr CommandName TIYAN_PLATFORM = "PLT.TIYAN";
    static constexpr CommandName LOGOUT_PLATFORM = "PLT.LOGOUT_PLAT";
    // Its result is not this text plus "_R"; see LOGIN_PLATFORM_RESULT.
    static constexpr CommandName LOGIN_PLATFORM = "PLT.LOGIN_PLAT";
    static constexpr CommandName REG_PLATFORM = "PLT.REG_PLAT";
};

// --- "CT": chat pushes (the requests are in ChatReq.h) -------------------------------------

/// Names of the "CT" push handler `ChatRespHandler`.
class ChatRespHandlerNames {
public:
    // The same text as ChatReq::MOD. Both are separate literals, so a change to one does not reach
    // the other.
    static constexpr CommandName MOD = "CT";
    // Two endings are in use for pushes here: "_N" for the names ending in NOTICE and "_M" for
    // those ending in MSG.
    static constexpr CommandName CHAT_RECONNECT_NOTICE = "CT.CRC_N";
    static constexpr CommandName READ_GMCHAT_MSG = "CT.RGMC_M";
    static constexpr CommandName GM_CHAT_MSG = "CT.GMC_M";
    // The text is ChatReq::SEND_INVITE, "CT.SI", plus "_M"; the game-master, private and guild
    // lines follow the same pattern.
    static constexpr CommandName SEND_INVITE_MSG = "CT.SI_M";
    static constexpr CommandName SYSTEM_CHAT_NOTICE = "CT.SCN_N";
    // The one name in this class whose ending is written out in full, as "_RESULT" and not "_R".
    static constexpr CommandName CHAT_KEEPALIVE_R = "CT.CHAT_KEEPALIVE_RESULT";
    static constexpr CommandName PRIVATE_CHAT_MSG = "CT.PC_M";
    static constexpr CommandName GUILD_CHAT_MSG = "CT.GC_M";
    // Breaks the pattern of its neighbours: the request is "CT.WC", but the push is "CT.WD_M", so
    // it cannot be derived from the request.
    static constexpr CommandName WORLD_CHAT_MSG = "CT.WD_M";
};

// --- "PO": player operations ---------------------------------------------------------------

class PlayerOperaterReq {
public:
    // Shared with PlayerOperaterNotifyNames::MOD. In this class the text after the point is the
    // constant's name, except for GET_SHOPDISCOUNTINFO and UPDATE_SETTING.
    static constexpr CommandName MOD = "PO";
    static constexpr CommandName SYNC_DATA = "PO.SYNC_DATA";
    // The text leaves out the final INFO of the constant's name.
    static constexpr CommandName GET_SHOPDISCOUNTINFO = "PO.GET_SHOPDISCOUNT";
    static constexpr CommandName GET_PLATFORM_INFO = "PO.GET_PLATFORM_INFO";
    static constexpr CommandName CHANGE_USERNAME = "PO.CHANGE_USERNAME";
    static constexpr CommandName CHANGE_FEELINGSIGN = "PO.CHANGE_FEELINGSIGN";
    // The final E of PORTRAITE is part of the text that is sent; correcting the spelling here
    // would send a different command.
    static constexpr CommandName CHANGE_CUSTOM_PORTRAITE = "PO.CHANGE_CUSTOM_PORTRAITE";
    static constexpr CommandName CHANGE_PORTRAITE = "PO.CHANGE_PORTRAITE";
    // Not the same command as GET_DAILYREWARD_ONCE below: the words are alike but their order
    // differs, so the two are easily swapped.
    static constexpr CommandName DAILYREWARD_ONCE_GETREWARD = "PO.DAILYREWARD_ONCE_GETREWARD";
    static constexpr CommandName GET_DAILYREWARD_ONCE = "PO.GET_DAILYREWARD_ONCE";
    static constexpr CommandName GET_DAILYACTION_INFO = "PO.GET_DAILYACTION_INFO";
    static constexpr CommandName GET_DAILYACTION_REWARD = "PO.GET_DAILYACTION_REWARD";
    static constexpr CommandName GET_QUEST_REWARD = "PO.GET_QUEST_REWARD";
    static constexpr CommandName GET_FIRST_CHARGE_REWARD = "PO.GET_FIRST_CHARGE_REWARD";
    static constexpr CommandName GET_VIP_REWARD = "PO.GET_VIP_REWARD";
    static constexpr CommandName TEST_CHONGZHI = "PO.TEST_CHONGZHI";
    // Sent as UPDATE_SET; searching a log for the constant's name will not find it.
    static constexpr CommandName UPDATE_SETTING = "PO.UPDATE_SET";
    static constexpr CommandName USE_SHOPITEM = "PO.USE_SHOPITEM";
    // A command of its own, not a shorthand for sending BUY_SHOPITEM and then USE_SHOPITEM.
    static constexpr CommandName BUY_USE_SHOPITEM = "PO.BUY_USE_SHOPITEM";
    static constexpr CommandName BUY_SHOPITEM = "PO.BUY_SHOPITEM";
    static constexpr CommandName BUY_BEIBAO = "PO.BUY_BEIBAO";
    static constexpr CommandName BUY_SHOPCARD = "PO.BUY_SHOPCARD";
    static constexpr CommandName GET_ZJ_SHOWINFO = "PO.GET_ZJ_SHOWINFO";
};

/// Names of the "PO" push handler `PlayerOperaterNotify`.
class PlayerOperaterNotifyNames {
public:
    // Pushes are looked up under "PO", so one handler receives all the names below and has to tell
    // them apart by the full command.
    static constexpr CommandName MOD = "PO";
    // NOTIFY in the constants becomes "_N" in the text throughout this class.
    static constexpr CommandName SHOUHUA_NOTIFY = "PO.SHOUHUA_N";
    static constexpr CommandName SYS_NOTICE_NOTIFY = "PO.SYS_NOTICE_N";
    static constexpr CommandName DAILYACTION_STATE_NOTIFY = "PO.DAILYACTION_STATE_N";
    static constexpr CommandName QUEST_STATE_NOTIFY = "PO.QUEST_STATE_N";
    static constexpr CommandName CHARGE_NOTIFY = "PO.CHARGE_N";
    // The text of PlayerOperaterReq::TEST_CHONGZHI plus "_N"; the two classes hold the two
    // directions of the same action.
    static constexpr CommandName TEST_CHONGZHI_NOTIFY = "PO.TEST_CHONGZHI_N";
};

// --- "CGO": single and team towers ---------------------------------------------------------

/// Names of the "CGO" push handler `ChuangGuanHandler`; the tower screens send its requests.
class ChuangGuanHandlerNames {
public:
    // One class for three kinds of text: "_N" for notices, "_R" for results and no ending for
    // requests. The 15 results and 15 requests stand in the same order, and each result is its
    // request plus "_R".
    static constexpr CommandName MOD = "CGO";
    // ZUDUI in a constant is ZD in its text, for notices, results and requests alike.
    static constexpr CommandName ZUDUI_COSTNUM_NOTIFY = "CGO.ZD_COSTNUM_N";
    // JIESAN, TIREN and KAISHI exist in all three kinds. Here only the last letters separate
    // "CGO.ZD_JIESAN_N" from "CGO.ZD_JIESAN_R", so compare the whole text and not its beginning.
    static constexpr CommandName ZUDUI_JIESAN_NOTIFY = "CGO.ZD_JIESAN_N";
    static constexpr CommandName ZUDUI_TIREN_NOTIFY = "CGO.ZD_TIREN_N";
    static constexpr CommandName ZUDUI_GIVEREWARD_NOTIFY = "CGO.ZD_GIVEREWARD_N";
    static constexpr CommandName ZUDUI_KAISHI_NOTIFY = "CGO.ZD_KAISHI_N";
    static constexpr CommandName ZUDUI_TEAMJIANSHAO_NOTIFY = "CGO.ZD_TEAMJIANSHAO_N";
    static constexpr CommandName ZUDUI_TEAMCHUANGJIAN_NOTIFY = "CGO.ZD_TEAMCHUANGJIAN_N";
    static constexpr CommandName ZUDUI_MEMCHANGE_NOTIFY = "CGO.ZD_MEMCHANGE_N";
    static constexpr CommandName ZUDUI_JIESAN_RESULT = "CGO.ZD_JIESAN_R";
    static constexpr CommandName ZUDUI_LEAVEHALL_RESULT = "CGO.ZD_LEAVEHALL_R";
    static constexpr CommandName ZUDUI_XUANZE_RESULT = "CGO.ZD_XUANZE_R";
    static constexpr CommandName ZUDUI_KAISHI_RESULT = "CGO.ZD_KAISHI_R";
    static constexpr CommandName ZUDUI_LIKAI_RESULT = "CGO.ZD_LIKAI_R";
    static constexpr CommandName ZUDUI_TIREN_RESULT = "CGO.ZD_TIREN_R";
    static constexpr CommandName ZUDUI_JIARU_RESULT = "CGO.ZD_JIARU_R";
    static constexpr CommandName ZUDUI_CHUANGJIAN_RESULT = "CGO.ZD_CHUANGJIAN_R";
    static constexpr CommandName ZUDUI_GETTEAMLIST_RESULT = "CGO.ZD_GETTEAMLIST_R";
    static constexpr CommandName ZUDUI_GETINFO_RESULT = "CGO.ZD_GETINFO_R";
    // The text drops the constant's first word and has no ZD either.
    static constexpr CommandName CHUANGGUAN_LINGQU_RESULT = "CGO.LINGQU_R";
    static constexpr CommandName CHONGCHOU_RESULT = "CGO.CHONGCHOU_R";
    // SINGLETOWER is shortened to TOWER in the text, in the result as in the request.
    static constexpr CommandName RESET_SINGLETOWER_RESULT = "CGO.RESET_TOWER_R";
    // The constant is spelt CHUANGUAN, with one G fewer than its neighbours, while the text uses
    // CG. Searching for CHUANGGUAN misses this pair.
    static constexpr CommandName CHUANGUAN_DIAOLUO_RESULT = "CGO.CG_DIAOLUO_R";
    static constexpr CommandName GET_CHUANGGUANDATA_RESULT = "CGO.GET_CGDATA_R";
    // The requests begin here. Whoever adds one with a result should add both, to keep the two
    // lists parallel.
    static constexpr CommandName ZUDUI_JIESAN = "CGO.ZD_JIESAN";
    static constexpr CommandName ZUDUI_LEAVEHALL = "CGO.ZD_LEAVEHALL";
    static constexpr CommandName ZUDUI_XUANZE = "CGO.ZD_XUANZE";
    static constexpr CommandName ZUDUI_KAISHI = "CGO.ZD_KAISHI";
    static constexpr CommandName ZUDUI_LIKAI = "CGO.ZD_LIKAI";
    static constexpr CommandName ZUDUI_TIREN = "CGO.ZD_TIREN";
    static constexpr CommandName ZUDUI_JIARU = "CGO.ZD_JIARU";
    static constexpr CommandName ZUDUI_CHUANGJIAN = "CGO.ZD_CHUANGJIAN";
    static constexpr CommandName ZUDUI_GETTEAMLIST = "CGO.ZD_GETTEAMLIST";
    static constexpr CommandName ZUDUI_GETINFO = "CGO.ZD_GETINFO";
    static constexpr CommandName CHUANGGUAN_LINGQU = "CGO.LINGQU";
    static constexpr CommandName CHONGCHOU = "CGO.CHONGCHOU";
    static constexpr CommandName RESET_SINGLETOWER = "CGO.RESET_TOWER";
    static constexpr CommandName CHUANGUAN_DIAOLUO = "CGO.CG_DIAOLUO";
    // CHUANGGUANDATA becomes CGDATA in the text, the same short form as in its result.
    static constexpr CommandName GET_CHUANGGUANDATA = "CGO.GET_CGDATA";
};

// --- "FO" and "FORMATION_SERVER_OP": formations ---------------------------------------------

class FormationOperateReq {
public:
    // Not the prefix of the formation push below, which has a module name of its own. A handler
    // registered under "FO" would not receive it.
    static constexpr CommandName MOD = "FO";
    static constexpr CommandName UPTOFORMATION = "FO.UPTOFORMATION";
    // This text is also the beginning of GETPVPFORMATION_DUOJING, so a test on the beginning alone
    // would take one for the other.
    static constexpr CommandName GETPVPFORMATION = "FO.GETPVPFORMATION";
    static constexpr CommandName GETPVPFORMATION_DUOJING = "FO.GETPVPFORMATION_DUOJING";
    static constexpr CommandName GETPVPUSERFORMATIONINFO = "FO.GETPVPUSERFORMATIONINFO";
    static constexpr CommandName GETPVPUSERINFO = "FO.GETPVPUSERINFO";
    static constexpr CommandName GETPLAYFORMATIONDATA = "FO.GETPLAYFORMATIONDATA";
    static constexpr CommandName XIEXIA_ITEM = "FO.XIEXIA_ITEM";
};

/// Names of the "FORMATION_SERVER_OP" push handler `FormationServerOperaterHandler`.
class FormationServerOperaterHandlerNames {
public:
    // Underscores do not split a module name, only the first point does:
    // "FORMATION_SERVER_OP.UPGRADE_FORMATION" is cut at index 19, which leaves this whole text as
    // the key.
    static constexpr CommandName MOD = "FORMATION_SERVER_OP";
    // A push without the "_N" ending that notices have in other modules, so the ending alone does
    // not tell the direction.
    static constexpr CommandName UPGRADE_FORMATION = "FORMATION_SERVER_OP.UPGRADE_FORMATION";
};

// --- "CO": cards ---------------------------------------------------------------------------

class CardOperateReq {
public:
    // Apart from GET_MJHECHENG_INFO, each text here is the module, a point and the constant's own
    // name.
    static constexpr CommandName MOD = "CO";
    static constexpr CommandName SELL_CARDS = "CO.SELL_CARDS";
    static constexpr CommandName UPGRADE_CARDS = "CO.UPGRADE_CARDS";
    static constexpr CommandName ZHUANSHENG_CARDS = "CO.ZHUANSHENG_CARDS";
    static constexpr CommandName HECHENG_CARDS = "CO.HECHENG_CARDS";
    static constexpr CommandName GET_HECHENG_DATA = "CO.GET_HECHENG_DATA";
    static constexpr CommandName HECHENG_SHOUBAO = "CO.HECHENG_SHOUBAO";
    // One of five commands about TIEBUSHAN, each with its own verb; GET_TIEBUSHAN_STATE begins
    // with this very text.
    static constexpr CommandName GET_TIEBUSHAN = "CO.GET_TIEBUSHAN";
    static constexpr CommandName GOUMAI_TIEBUSHAN = "CO.GOUMAI_TIEBUSHAN";
    static constexpr CommandName SHIYONG_TIEBUSHAN = "CO.SHIYONG_TIEBUSHAN";
    static constexpr CommandName CHEXIAO_TIEBUSHAN = "CO.CHEXIAO_TIEBUSHAN";
    static constexpr CommandName GET_TIEBUSHAN_STATE = "CO.GET_TIEBUSHAN_STATE";
    // The text is "CO.MIJI_HECHENG_INFO": it has no GET, and it writes MIJI where the constant has
    // MJ.
    static constexpr CommandName GET_MJHECHENG_INFO = "CO.MIJI_HECHENG_INFO";
    static constexpr CommandName YIJIAN_HECHENG = "CO.YIJIAN_HECHENG";
};

// --- "QIANGQIN": courtship and partners ----------------------------------------------------

class QiangQinReq {
public:
    // The module text is written out in full here, and every text below is this prefix, a point
    // and the constant's own name.
    static constexpr CommandName MOD = "QIANGQIN";
    static constexpr CommandName GET_ZHAOQIN_LIST = "QIANGQIN.GET_ZHAOQIN_LIST";
    static constexpr CommandName GET_XIALV = "QIANGQIN.GET_XIALV";
    static constexpr CommandName GET_ZHAOQINBANG = "QIANGQIN.GET_ZHAOQINBANG";
    static constexpr CommandName GOUMAI_ZHAOQINBANG = "QIANGQIN.GOUMAI_ZHAOQINBANG";
    static constexpr CommandName SHIYONG_ZHAOQINBANG = "QIANGQIN.SHIYONG_ZHAOQINBANG";
    static constexpr CommandName CANJIA_QIANGQIN = "QIANGQIN.CANJIA_QIANGQIN";
    static constexpr CommandName CHAKAN_QIANGQIN_CANYUZHE = "QIANGQIN.CHAKAN_QIANGQIN_CANYUZHE";
    static constexpr CommandName GET_QIANGQIN_TARGET_UID = "QIANGQIN.GET_QIANGQIN_TARGET_UID";
    // The module's word occurs twice, but the cut is made at the first point, so the module is
    // still "QIANGQIN".
    static constexpr CommandName QIANGQIN_ZHANDOU_JIEGUO = "QIANGQIN.QIANGQIN_ZHANDOU_JIEGUO";
    static constexpr CommandName GET_XIALV_LIST_DATA = "QIANGQIN.GET_XIALV_LIST_DATA";
    static constexpr CommandName QIANGXINSHI_JIEGUO = "QIANGQIN.QIANGXINSHI_JIEGUO";
    static constexpr CommandName WAQIANGJIAO_JIEGUO = "QIANGQIN.WAQIANGJIAO_JIEGUO";
    // Three names begin with GET_WAQIANGJIAO: this one, the STATE one and the JIEGUO_DATA one.
    // They differ only in their ends.
    static constexpr CommandName GET_WAQIANGJIAO_LIST_DATA = "QIANGQIN.GET_WAQIANGJIAO_LIST_DATA";
    static constexpr CommandName GET_XIALV_QINMI_DATA = "QIANGQIN.GET_XIALV_QINMI_DATA";
    static constexpr CommandName QINMI_HUDONG = "QIANGQIN.QINMI_HUDONG";
    static constexpr CommandName DAZAO_HUNJIE = "QIANGQIN.DAZAO_HUNJIE";
    static constexpr CommandName QUEDING_WAQIANGJIAO = "QIANGQIN.QUEDING_WAQIANGJIAO";
    static constexpr CommandName GET_WAQIANGJIAO_STATE = "QIANGQIN.GET_WAQIANGJIAO_STATE";
    static constexpr CommandName CHEXIAO_WAQIANGJIAO = "QIANGQIN.CHEXIAO_WAQIANGJIAO";
    static constexpr CommandName GET_XIUSHU = "QIANGQIN.GET_XIUSHU";
    static constexpr CommandName GOUMAI_XIUSHU = "QIANGQIN.GOUMAI_XIUSHU";
    static constexpr CommandName SHIYONG_XIUSHU = "QIANGQIN.SHIYONG_XIUSHU";
    static constexpr CommandName GET_XIALV_INFO = "QIANGQIN.GET_XIALV_INFO";
    static constexpr CommandName CAN_BIAN_XING = "QIANGQIN.CAN_BIAN_XING";
    static constexpr CommandName SEARCH_ZHAOQINZHE = "QIANGQIN.SEARCH_ZHAOQINZHE";
    static constexpr CommandName SEARCH_XIALV = "QIANGQIN.SEARCH_XIALV";
    static constexpr CommandName GET_WAQIANGJIAO_JIEGUO_DATA = "QIANGQIN.GET_WAQIANGJIAO_JIEGUO_DATA";
};

// --- "SJO": friends, blacklist, master and apprentice --------------------------------------

class ShejiaoOperateReq {
public:
    // The prefix does not follow from the class name, so a log line starting with "SJO" has to be
    // traced through this constant.
    static constexpr CommandName MOD = "SJO";
    static constexpr CommandName GETDATA_BY_TAB_TYPE = "SJO.GETDATA_BY_TAB_TYPE";
    static constexpr CommandName DELFRIEND = "SJO.DELFRIEND";
    // BiWuReq has a SEARCH as well. The prefixes keep "SJO.SEARCH" and "BIWU.SEARCH" apart, so the
    // class name must be given with care.
    static constexpr CommandName SEARCH = "SJO.SEARCH";
    static constexpr CommandName SEND_FLOWER = "SJO.SEND_FLOWER";
    static constexpr CommandName SET_BLACKLIST = "SJO.SET_BLACKLIST";
    static constexpr CommandName DEL_BLACKLIST = "SJO.DEL_BLACKLIST";
    // The bare name is one command, and CHEXIAO_BAISHI and AGREE_BAISHI are two others about the
    // same thing.
    static constexpr CommandName BAISHI = "SJO.BAISHI";
    static constexpr CommandName CHEXIAO_BAISHI = "SJO.CHEXIAO_BAISHI";
    static constexpr CommandName SHITU_JIECHU = "SJO.SHITU_JIECHU";
    static constexpr CommandName SHITU_ZHUCHU = "SJO.SHITU_ZHUCHU";
    static constexpr CommandName AGREE_BAISHI = "SJO.AGREE_BAISHI";
    static constexpr CommandName SHIFU_JIANGLI = "SJO.SHIFU_JIANGLI";
    static constexpr CommandName CHUSHI = "SJO.CHUSHI";
    static constexpr CommandName GET_JIYOUINFO = "SJO.GET_JIYOUINFO";
    static constexpr CommandName LINGQU_JIYOUREWARD = "SJO.LINGQU_JIYOUREWARD";
    // Also the beginning of ADD_HAOJIYOUQUEREN, so these two need a comparison of the full text.
    static constexpr CommandName ADD_HAOJIYOU = "SJO.ADD_HAOJIYOU";
    static constexpr CommandName ADD_HAOJIYOUQUEREN = "SJO.ADD_HAOJIYOUQUEREN";
};

// --- "UMSGO" and "MSG_SERVER_OP": mail and gifts --------------------------------------------

class MsgReq {
public:
    // Requests use this prefix while the mail pushes come under "MSG_SERVER_OP". The handler has
    // to be registered under the latter.
    static constexpr CommandName MOD = "UMSGO";
    static constexpr CommandName GETALLMSG = "UMSGO.GETALLMSG";
    static constexpr CommandName GETMSGBYP_TYPE = "UMSGO.GETMSGBYP_TYPE";
    static constexpr CommandName SENDMSG = "UMSGO.SENDMSG";
    static constexpr CommandName READMSG = "UMSGO.READMSG";
    static constexpr CommandName CONTROLMSG = "UMSGO.CONTROLMSG";
    static constexpr CommandName DELALLMSG = "UMSGO.DELALLMSG";
    static constexpr CommandName GIFT_LINGQU = "UMSGO.GIFT_LINGQU";
    static constexpr CommandName UPDATE_GIFTINFO = "UMSGO.UPDATE_GIFTINFO";
};

/// Names of the "MSG_SERVER_OP" push handler `MsgOperaterHandler`.
class MsgOperaterHandlerNames {
public:
    // The key for pushes: "MSG_SERVER_OP.NEW_MSG" is cut at index 13, at its only point.
    static constexpr CommandName MOD = "MSG_SERVER_OP";
    // Ends in "_N" while NEW_MSG below has no ending, although both belong to the same push
    // handler.
    static constexpr CommandName NEW_GIFTINFO_NOTIFY = "MSG_SERVER_OP.NEW_GIFTINFO_N";
    static constexpr CommandName NEW_MSG = "MSG_SERVER_OP.NEW_MSG";
};

// --- "ARENA", "BIWU", "RO": arena, duels, ranking boards -------------------------------------

class ArenaReq {
public:
    // Texts and constant names agree in this class, so a command seen in a log can be searched for
    // directly.
    static constexpr CommandName MOD = "ARENA";
    static constexpr CommandName GET_INFO = "ARENA.GET_INFO";
    static constexpr CommandName FIGHT_POS = "ARENA.FIGHT_POS";
    static constexpr CommandName EXCHANGE_REWARD = "ARENA.EXCHANGE_REWARD";
    static constexpr CommandName CLEAR_CD = "ARENA.CLEAR_CD";
    static constexpr CommandName GET_RANK_REWARD = "ARENA.GET_RANK_REWARD";
};

// Requests of the "BIWU" module. The names hold no state and decide nothing; sending and waiting
// are done by CSocketManager::sendCmd.
class BiWuReq {
public:
    static constexpr CommandName MOD = "BIWU";
    // The action repeats the module's word after the point. Dropping the repetition would change
    // the command.
    static constexpr CommandName BIWU_JIESHU = "BIWU.BIWU_JIESHU";
    static constexpr CommandName GET_SUDI = "BIWU.GET_SUDI";
    static constexpr CommandName SEARCH = "BIWU.SEARCH";
    static constexpr CommandName GET_RANKINFO = "BIWU.GET_RANKINFO";
    static constexpr CommandName DUOJING_JIESHU = "BIWU.DUOJING_JIESHU";
    static constexpr CommandName SHIFOU_NENG_BIWU = "BIWU.SHIFOU_NENG_BIWU";
    static constexpr CommandName GET_USER_BIWU_TONGJI_INFO = "BIWU.GET_USER_BIWU_TONGJI_INFO";
};

// A module with a single request. It still has its own prefix, because the part before the point
// is what names a module.
class RankOperateReq {
public:
    static constexpr CommandName MOD = "RO";
    static constexpr CommandName GETRANK = "RO.GETRANK";
};

// --- "HD" and "GAH": timed events and game actions --------------------------------------------

/// Holder of the "HD" names, which the event screens send as requests; never registered.
class HuodongHandler : public BaseRespHandler {
public:
    // Unlike the *Names holders, this class is itself a BaseRespHandler, yet its constants are
    // used without an object.
    RECORD_CREATE_FUNC(HuodongHandler)
    static constexpr CommandName MOD = "HD";
    // The 13 results come first, each its request's text plus "_R", in the same order as the
    // requests below.
    static constexpr CommandName GET_CHONGZHIDATA_RESULT = "HD.GET_CHONGZHIDATA_R";
    static constexpr CommandName USER_FIGHTLIANWUCHANG_RESULT = "HD.USER_FIGHTLIANWUCHANG_R";
    static constexpr CommandName USER_ENTERLIANWUCHANG_RESULT = "HD.USER_ENTERLIANWUCHANG_R";
    static constexpr CommandName GET_LIANWUCHANGINFO_RESULT = "HD.GET_LIANWUCHANGINFO_R";
    static constexpr CommandName GET_LILIANDATA_RESULT = "HD.GET_LILIANDATA_R";
    static constexpr CommandName USE_LIPINKA_RESULT = "HD.USE_LIPINKA_R";
    static constexpr CommandName CHIFAN_RESULT = "HD.CHIFAN_R";
    static constexpr CommandName GET_CHIFANSTATE_RESULT = "HD.GET_CHIFANSTATE_R";
    static constexpr CommandName EXCHANGE_ITEM_RESULT = "HD.EXCHANGE_ITEM_R";
    static constexpr CommandName GET_EXCHANGEDATA_RESULT = "HD.GET_EXCHANGEDATA_R";
    // MONEYRETURN is shortened to MR in the text, and HUODONG to HD two names further down; the
    // requests use the same short forms.
    static constexpr CommandName LINGQU_MONEYRETURN_RESULT = "HD.LINGQU_MR_R";
    static constexpr CommandName GET_MONEYRETURNDATA_RESULT = "HD.GET_MRDATA_R";
    static constexpr CommandName GET_HUODONGDATA_RESULT = "HD.GET_HDDATA_R";
    // The one request in this class without a "_R" partner, which is why there are 14 requests to
    // 13 results.
    static constexpr CommandName GET_CHONGZHIREWARD = "HD.GET_CHONGZHIREWARD";
    static constexpr CommandName GET_CHONGZHIDATA = "HD.GET_CHONGZHIDATA";
    static constexpr CommandName USER_FIGHTLIANWUCHANG = "HD.USER_FIGHTLIANWUCHANG";
    static constexpr CommandName USER_ENTERLIANWUCHANG = "HD.USER_ENTERLIANWUCHANG";
    static constexpr CommandName GET_LIANWUCHANGINFO = "HD.GET_LIANWUCHANGINFO";
    static constexpr CommandName GET_LILIANDATA = "HD.GET_LILIANDATA";
    static constexpr CommandName USE_LIPINKA = "HD.USE_LIPINKA";
    static constexpr CommandName CHIFAN = "HD.CHIFAN";
    static constexpr CommandName GET_CHIFANSTATE = "HD.GET_CHIFANSTATE";
    static constexpr CommandName EXCHANGE_ITEM = "HD.EXCHANGE_ITEM";
    static constexpr CommandName GET_EXCHANGEDATA = "HD.GET_EXCHANGEDATA";
    static constexpr CommandName LINGQU_MONEYRETURN = "HD.LINGQU_MR";
    static constexpr CommandName GET_MONEYRETURNDATA = "HD.GET_MRDATA";
    static constexpr CommandName GET_HUODONGDATA = "HD.GET_HDDATA";
};

/// Holder of the "GAH" names, which the reward screens send as requests; never registered.
class GameActionHandler : public BaseRespHandler {
public:
    // Derived from the handler base in the same way as HuodongHandler, and used the same way: for
    // its texts.
    RECORD_CREATE_FUNC(GameActionHandler)
    static constexpr CommandName MOD = "GAH";
    // The text has ZAIXIANREWARD where the constant has ZAIXIANGREWARDS, without the G and the
    // final S. The request differs in the same way, so the pair still matches.
    static constexpr CommandName GET_ZAIXIANGREWARDS_RESULT = "GAH.GET_ZAIXIANREWARD_R";
    static constexpr CommandName GET_SIGNIN_REWARD_RESULT = "GAH.GET_SIGNIN_REWARD_R";
    static constexpr CommandName GET_ZAIXIANGREWARDS = "GAH.GET_ZAIXIANREWARD";
    static constexpr CommandName GET_SIGNIN_REWARD = "GAH.GET_SIGNIN_REWARD";
};

// --- rewards, events and adventure ----------------------------------------------------------

class JiuGongGeReq {
public:
    // Texts and constants agree here, and the module is spelt out in full in each command.
    static constexpr CommandName MOD = "JIUGONGGE";
    static constexpr CommandName GET_JIUGONGGE_DATA = "JIUGONGGE.GET_JIUGONGGE_DATA";
    static constexpr CommandName FANPAI = "JIUGONGGE.FANPAI";
    // Also the beginning of CHOUKA_QUEDING below, which is a separate command.
    static constexpr CommandName CHOUKA = "JIUGONGGE.CHOUKA";
    static constexpr CommandName CHOUKA_QUEDING = "JIUGONGGE.CHOUKA_QUEDING";
};

// Two requests under one prefix, and the second repeats the module's word in its action.
class QiangyuanbaoReq {
public:
    static constexpr CommandName MOD = "QIANGYUANBAO";
    static constexpr CommandName GET_QIANGYUANBAOINFO = "QIANGYUANBAO.GET_QIANGYUANBAOINFO";
    static constexpr CommandName QIANGYUANBAOBALANCE = "QIANGYUANBAO.QIANGYUANBAOBALANCE";
};

// Requests under "FXOH", a prefix that cannot be read off the class name.
class UserFengxiangOperateReq {
public:
    static constexpr CommandName MOD = "FXOH";
    static constexpr CommandName GET_USER_FENGXIANG_DATA = "FXOH.GET_USER_FENGXIANG_DATA";
    static constexpr CommandName FENGXIANG_LINGJIANG = "FXOH.FENGXIANG_LINGJIANG";
    static constexpr CommandName SEND_WEIBO = "FXOH.SEND_WEIBO";
};

// Requests under "USHO". They have no tie to "PO.SHOUHUA_N", whose action merely looks similar and
// which belongs to another module.
class UserShouHuOperateReq {
public:
    static constexpr CommandName MOD = "USHO";
    static constexpr CommandName GET_USER_SHOUHU_DATA = "USHO.GET_USER_SHOUHU_DATA";
    // The shortest of the three and the beginning of SHOUHU_LINGJIANG, so match it as a whole.
    static constexpr CommandName SHOUHU = "USHO.SHOUHU";
    static constexpr CommandName SHOUHU_LINGJIANG = "USHO.SHOUHU_LINGJIANG";
};

// Two requests that differ only in the ending "_AUTO"; the shorter is the beginning of the longer.
class PVEReq {
public:
    static constexpr CommandName MOD = "PVE";
    static constexpr CommandName ATK_ENEMY = "PVE.ATK_ENEMY";
    static constexpr CommandName ATK_ENEMY_AUTO = "PVE.ATK_ENEMY_AUTO";
};

// A single request, with the short prefix "JH" in place of the word in the class name.
class JianghuReq {
public:
    static constexpr CommandName MOD = "JH";
    static constexpr CommandName LOAD_FIGHT_DATA = "JH.LOAD_FIGHT_DATA";
};

// A single request. The underscores within its action belong to the text and must be kept.
class GuideReq {
public:
    static constexpr CommandName MOD = "GUIDE";
    static constexpr CommandName BAO_CUN_JIN_DU = "GUIDE.BAO_CUN_JIN_DU";
};
