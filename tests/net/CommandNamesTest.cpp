/*
 * Checks the command names used on the wire and the chat sending rules built on them. The first
 * tests compare a table of declared constants with a separately written table of names, by prefix,
 * as a whole set, and pair by pair where a constant's own name differs from its text. The throttle
 * test then feeds made-up times to ChatReq::checkChatTime. The last group logs a player in to a
 * loopback chat server, calls ChatReq's send methods, and compares the requests that arrive and
 * the floating texts shown. The time of the last chat line lives in ChatReq and outlasts a test,
 * so the tests that touch it set it back to 0.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/Global.h"
#include "core/GlobalData.h"
#include "data/UserData.h"
#include "data/UserZhuJiaoData.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "net/CNetWorkManager.h"
#include "net/ChatReq.h"
#include "net/CommandNames.h"
#include "net/ManagerFixture.h"
#include "support/TextTableFixture.h"

using engine::Array;
using engine::Integer;
using engine::safeRelease;

namespace {

// One row of the constant table. The three pointers refer to string literals and to the constants
// themselves, so a row owns nothing and can be copied freely.
struct Constant {
    // Qualified name of the constant, such as "ChatReq::GM_CHAT"; used only to say in a failure
    // message which row is wrong.
    const char* holder;
    // The MOD of the class that holds the constant, without the point that follows it in the
    // value.
    const char* mod;
    // The full text of the constant, module prefix included, such as "CT.GMC".
    const char* value;
};

// Builds a row from a class and a constant, so that label, module and value cannot drift apart.
// NAME(ChatReq, GM_CHAT) becomes { "ChatReq::GM_CHAT", ChatReq::MOD, ChatReq::GM_CHAT }: the #
// operator turns both arguments into literals, and adjacent literals join into one. A constant
// that is renamed or removed in its class stops the table from compiling. Inside the macro,
// Constant is the second parameter and not the struct above.
#define NAME(Class, Constant) \
    { #Class "::" #Constant, Class::MOD, Class::Constant }

// Every constant the code declares, with its holder's module.
const Constant kConstants[] = {
    NAME(SessionReq, CREATE_CHARACTER),
    NAME(SessionReq, CHECK_USERBLOCK),
    NAME(SessionReq, KEEP_ALIVE),
    NAME(SessionReq, LOGOUT_SERVER),
    NAME(SessionReq, LOGIN_SERVER),
    NAME(SessionRespNames, LOGIN_SERVER_RESULT),
    NAME(SessionRespNames, LOGOUT_SERVER_RESULT),
    NAME(SessionRespNames, KEEP_ALIVE_RESULT),
    NAME(SessionRespNames, CREATE_CHARACTER_RESULT),
    NAME(PlatformRespHandlerNames, UC_USER_LOGIN_RESULT),
    NAME(PlatformRespHandlerNames, ACTIVITY_PLATFORM_RESULT),
    NAME(PlatformRespHandlerNames, BIND_PLATFORM_RESULT),
    NAME(PlatformRespHandlerNames, CHANGEPSD_PLATFORM_RESULT),
    NAME(PlatformRespHandlerNames, TIYAN_PLATFORM_RESULT),
    NAME(PlatformRespHandlerNames, LOGOUT_PLATFORM_RESULT),
    NAME(PlatformRespHandlerNames, LOGIN_PLATFORM_RESULT),
    NAME(PlatformRespHandlerNames, REG_PLATFORM_RESULT),
    NAME(PlatformRespHandlerNames, UC_USER_LOGIN),
    NAME(PlatformRespHandlerNames, ACTIVITY_PLATFORM),
    NAME(PlatformRespHandlerNames, BIND_PLATFORM),
    NAME(PlatformRespHandlerNames, CHANGEPSD_PLATFORM),
    NAME(PlatformRespHandlerNames, TIYAN_PLATFORM),
    NAME(PlatformRespHandlerNames, LOGOUT_PLATFORM),
    NAME(PlatformRespHandlerNames, LOGIN_PLATFORM),
    NAME(PlatformRespHandlerNames, REG_PLATFORM),
    NAME(ChatRespHandlerNames, CHAT_RECONNECT_NOTICE),
    NAME(ChatRespHandlerNames, READ_GMCHAT_MSG),
    NAME(ChatRespHandlerNames, GM_CHAT_MSG),
    NAME(ChatRespHandlerNames, SEND_INVITE_MSG),
    NAME(ChatRespHandlerNames, SYSTEM_CHAT_NOTICE),
    NAME(ChatRespHandlerNames, CHAT_KEEPALIVE_R),
    NAME(ChatRespHandlerNames, PRIVATE_CHAT_MSG),
    NAME(ChatRespHandlerNames, GUILD_CHAT_MSG),
    NAME(ChatRespHandlerNames, WORLD_CHAT_MSG),
    NAME(PlayerOperaterReq, SYNC_DATA),
    NAME(PlayerOperaterReq, GET_SHOPDISCOUNTINFO),
    NAME(PlayerOperaterReq, GET_PLATFORM_INFO),
    NAME(PlayerOperaterReq, CHANGE_USERNAME),
    NAME(PlayerOperaterReq, CHANGE_FEELINGSIGN),
    NAME(PlayerOperaterReq, CHANGE_CUSTOM_PORTRAITE),
    NAME(PlayerOperaterReq, CHANGE_PORTRAITE),
    NAME(PlayerOperaterReq, DAILYREWARD_ONCE_GETREWARD),
    NAME(PlayerOperaterReq, GET_DAILYREWARD_ONCE),
    NAME(PlayerOperaterReq, GET_DAILYACTION_INFO),
    NAME(PlayerOperaterReq, GET_DAILYACTION_REWARD),
    NAME(PlayerOperaterReq, GET_QUEST_REWARD),
    NAME(PlayerOperaterReq, GET_FIRST_CHARGE_REWARD),
    NAME(PlayerOperaterReq, GET_VIP_REWARD),
    NAME(PlayerOperaterReq, TEST_CHONGZHI),
    NAME(PlayerOperaterReq, UPDATE_SETTING),
    NAME(PlayerOperaterReq, USE_SHOPITEM),
    NAME(PlayerOperaterReq, BUY_USE_SHOPITEM),
    NAME(PlayerOperaterReq, BUY_SHOPITEM),
    NAME(PlayerOperaterReq, BUY_BEIBAO),
    NAME(PlayerOperaterReq, BUY_SHOPCARD),
    NAME(PlayerOperaterReq, GET_ZJ_SHOWINFO),
    NAME(PlayerOperaterNotifyNames, SHOUHUA_NOTIFY),
    NAME(PlayerOperaterNotifyNames, SYS_NOTICE_NOTIFY),
    NAME(PlayerOperaterNotifyNames, DAILYACTION_STATE_NOTIFY),
    NAME(PlayerOperaterNotifyNames, QUEST_STATE_NOTIFY),
    NAME(PlayerOperaterNotifyNames, CHARGE_NOTIFY),
    NAME(PlayerOperaterNotifyNames, TEST_CHONGZHI_NOTIFY),
    NAME(ChuangGuanHandlerNames, ZUDUI_COSTNUM_NOTIFY),
    NAME(ChuangGuanHandlerNames, ZUDUI_JIESAN_NOTIFY),
    NAME(ChuangGuanHandlerNames, ZUDUI_TIREN_NOTIFY),
    NAME(ChuangGuanHandlerNames, ZUDUI_GIVEREWARD_NOTIFY),
    NAME(ChuangGuanHandlerNames, ZUDUI_KAISHI_NOTIFY),
    NAME(ChuangGuanHandlerNames, ZUDUI_TEAMJIANSHAO_NOTIFY),
    NAME(ChuangGuanHandlerNames, ZUDUI_TEAMCHUANGJIAN_NOTIFY),
    NAME(ChuangGuanHandlerNames, ZUDUI_MEMCHANGE_NOTIFY),
    NAME(ChuangGuanHandlerNames, ZUDUI_JIESAN_RESULT),
    NAME(ChuangGuanHandlerNames, ZUDUI_LEAVEHALL_RESULT),
    NAME(ChuangGuanHandlerNames, ZUDUI_XUANZE_RESULT),
    NAME(ChuangGuanHandlerNames, ZUDUI_KAISHI_RESULT),
    NAME(ChuangGuanHandlerNames, ZUDUI_LIKAI_RESULT),
    NAME(ChuangGuanHandlerNames, ZUDUI_TIREN_RESULT),
    NAME(ChuangGuanHandlerNames, ZUDUI_JIARU_RESULT),
    NAME(ChuangGuanHandlerNames, ZUDUI_CHUANGJIAN_RESULT),
    NAME(ChuangGuanHandlerNames, ZUDUI_GETTEAMLIST_RESULT),
    NAME(ChuangGuanHandlerNames, ZUDUI_GETINFO_RESULT),
    NAME(ChuangGuanHandlerNames, CHUANGGUAN_LINGQU_RESULT),
    NAME(ChuangGuanHandlerNames, CHONGCHOU_RESULT),
    NAME(ChuangGuanHandlerNames, RESET_SINGLETOWER_RESULT),
    NAME(ChuangGuanHandlerNames, CHUANGUAN_DIAOLUO_RESULT),
    NAME(ChuangGuanHandlerNames, GET_CHUANGGUANDATA_RESULT),
    NAME(ChuangGuanHandlerNames, ZUDUI_JIESAN),
    NAME(ChuangGuanHandlerNames, ZUDUI_LEAVEHALL),
    NAME(ChuangGuanHandlerNames, ZUDUI_XUANZE),
    NAME(ChuangGuanHandlerNames, ZUDUI_KAISHI),
    NAME(ChuangGuanHandlerNames, ZUDUI_LIKAI),
    NAME(ChuangGuanHandlerNames, ZUDUI_TIREN),
    NAME(ChuangGuanHandlerNames, ZUDUI_JIARU),
    NAME(ChuangGuanHandlerNames, ZUDUI_CHUANGJIAN),
    NAME(ChuangGuanHandlerNames, ZUDUI_GETTEAMLIST),
    NAME(ChuangGuanHandlerNames, ZUDUI_GETINFO),
    NAME(ChuangGuanHandlerNames, CHUANGGUAN_LINGQU),
    NAME(ChuangGuanHandlerNames, CHONGCHOU),
    NAME(ChuangGuanHandlerNames, RESET_SINGLETOWER),
    NAME(ChuangGuanHandlerNames, CHUANGUAN_DIAOLUO),
    NAME(ChuangGuanHandlerNames, GET_CHUANGGUANDATA),
    NAME(FormationOperateReq, UPTOFORMATION),
    NAME(FormationOperateReq, GETPVPFORMATION),
    NAME(FormationOperateReq, GETPVPFORMATION_DUOJING),
    NAME(FormationOperateReq, GETPVPUSERFORMATIONINFO),
    NAME(FormationOperateReq, GETPVPUSERINFO),
    NAME(FormationOperateReq, GETPLAYFORMATIONDATA),
    NAME(FormationOperateReq, XIEXIA_ITEM),
    NAME(FormationServerOperaterHandlerNames, UPGRADE_FORMATION),
    NAME(CardOperateReq, SELL_CARDS),
    NAME(CardOperateReq, UPGRADE_CARDS),
    NAME(CardOperateReq, ZHUANSHENG_CARDS),
    NAME(CardOperateReq, HECHENG_CARDS),
    NAME(CardOperateReq, GET_HECHENG_DATA),
    NAME(CardOperateReq, HECHENG_SHOUBAO),
    NAME(CardOperateReq, GET_TIEBUSHAN),
    NAME(CardOperateReq, GOUMAI_TIEBUSHAN),
    NAME(CardOperateReq, SHIYONG_TIEBUSHAN),
    NAME(CardOperateReq, CHEXIAO_TIEBUSHAN),
    NAME(CardOperateReq, GET_TIEBUSHAN_STATE),
    NAME(CardOperateReq, GET_MJHECHENG_INFO),
    NAME(CardOperateReq, YIJIAN_HECHENG),
    NAME(QiangQinReq, GET_ZHAOQIN_LIST),
    NAME(QiangQinReq, GET_XIALV),
    NAME(QiangQinReq, GET_ZHAOQINBANG),
    NAME(QiangQinReq, GOUMAI_ZHAOQINBANG),
    NAME(QiangQinReq, SHIYONG_ZHAOQINBANG),
    NAME(QiangQinReq, CANJIA_QIANGQIN),
    NAME(QiangQinReq, CHAKAN_QIANGQIN_CANYUZHE),
    NAME(QiangQinReq, GET_QIANGQIN_TARGET_UID),
    NAME(QiangQinReq, QIANGQIN_ZHANDOU_JIEGUO),
    NAME(QiangQinReq, GET_XIALV_LIST_DATA),
    NAME(QiangQinReq, QIANGXINSHI_JIEGUO),
    NAME(QiangQinReq, WAQIANGJIAO_JIEGUO),
    NAME(QiangQinReq, GET_WAQIANGJIAO_LIST_DATA),
    NAME(QiangQinReq, GET_XIALV_QINMI_DATA),
    NAME(QiangQinReq, QINMI_HUDONG),
    NAME(QiangQinReq, DAZAO_HUNJIE),
    NAME(QiangQinReq, QUEDING_WAQIANGJIAO),
    NAME(QiangQinReq, GET_WAQIANGJIAO_STATE),
    NAME(QiangQinReq, CHEXIAO_WAQIANGJIAO),
    NAME(QiangQinReq, GET_XIUSHU),
    NAME(QiangQinReq, GOUMAI_XIUSHU),
    NAME(QiangQinReq, SHIYONG_XIUSHU),
    NAME(QiangQinReq, GET_XIALV_INFO),
    NAME(QiangQinReq, CAN_BIAN_XING),
    NAME(QiangQinReq, SEARCH_ZHAOQINZHE),
    NAME(QiangQinReq, SEARCH_XIALV),
    NAME(QiangQinReq, GET_WAQIANGJIAO_JIEGUO_DATA),
    NAME(ShejiaoOperateReq, GETDATA_BY_TAB_TYPE),
    NAME(ShejiaoOperateReq, DELFRIEND),
    NAME(ShejiaoOperateReq, SEARCH),
    NAME(ShejiaoOperateReq, SEND_FLOWER),
    NAME(ShejiaoOperateReq, SET_BLACKLIST),
    NAME(ShejiaoOperateReq, DEL_BLACKLIST),
    NAME(ShejiaoOperateReq, BAISHI),
    NAME(ShejiaoOperateReq, CHEXIAO_BAISHI),
    NAME(ShejiaoOperateReq, SHITU_JIECHU),
    NAME(ShejiaoOperateReq, SHITU_ZHUCHU),
    NAME(ShejiaoOperateReq, AGREE_BAISHI),
    NAME(ShejiaoOperateReq, SHIFU_JIANGLI),
    NAME(ShejiaoOperateReq, CHUSHI),
    NAME(ShejiaoOperateReq, GET_JIYOUINFO),
    NAME(ShejiaoOperateReq, LINGQU_JIYOUREWARD),
    NAME(ShejiaoOperateReq, ADD_HAOJIYOU),
    NAME(ShejiaoOperateReq, ADD_HAOJIYOUQUEREN),
    NAME(MsgReq, GETALLMSG),
    NAME(MsgReq, GETMSGBYP_TYPE),
    NAME(MsgReq, SENDMSG),
    NAME(MsgReq, READMSG),
    NAME(MsgReq, CONTROLMSG),
    NAME(MsgReq, DELALLMSG),
    NAME(MsgReq, GIFT_LINGQU),
    NAME(MsgReq, UPDATE_GIFTINFO),
    NAME(MsgOperaterHandlerNames, NEW_GIFTINFO_NOTIFY),
    NAME(MsgOperaterHandlerNames, NEW_MSG),
    NAME(ArenaReq, GET_INFO),
    NAME(ArenaReq, FIGHT_POS),
    NAME(ArenaReq, EXCHANGE_REWARD),
    NAME(ArenaReq, CLEAR_CD),
    NAME(ArenaReq, GET_RANK_REWARD),
    NAME(BiWuReq, BIWU_JIESHU),
    NAME(BiWuReq, GET_SUDI),
    NAME(BiWuReq, SEARCH),
    NAME(BiWuReq, GET_RANKINFO),
    NAME(BiWuReq, DUOJING_JIESHU),
    NAME(BiWuReq, SHIFOU_NENG_BIWU),
    NAME(BiWuReq, GET_USER_BIWU_TONGJI_INFO),
    NAME(RankOperateReq, GETRANK),
    NAME(HuodongHandler, GET_CHONGZHIDATA_RESULT),
    NAME(HuodongHandler, USER_FIGHTLIANWUCHANG_RESULT),
    NAME(HuodongHandler, USER_ENTERLIANWUCHANG_RESULT),
    NAME(HuodongHandler, GET_LIANWUCHANGINFO_RESULT),
    NAME(HuodongHandler, GET_LILIANDATA_RESULT),
    NAME(HuodongHandler, USE_LIPINKA_RESULT),
    NAME(HuodongHandler, CHIFAN_RESULT),
    NAME(HuodongHandler, GET_CHIFANSTATE_RESULT),
    NAME(HuodongHandler, EXCHANGE_ITEM_RESULT),
    NAME(HuodongHandler, GET_EXCHANGEDATA_RESULT),
    NAME(HuodongHandler, LINGQU_MONEYRETURN_RESULT),
    NAME(HuodongHandler, GET_MONEYRETURNDATA_RESULT),
    NAME(HuodongHandler, GET_HUODONGDATA_RESULT),
    NAME(HuodongHandler, GET_CHONGZHIREWARD),
    NAME(HuodongHandler, GET_CHONGZHIDATA),
    NAME(HuodongHandler, USER_FIGHTLIANWUCHANG),
    NAME(HuodongHandler, USER_ENTERLIANWUCHANG),
    NAME(HuodongHandler, GET_LIANWUCHANGINFO),
    NAME(HuodongHandler, GET_LILIANDATA),
    NAME(HuodongHandler, USE_LIPINKA),
    NAME(HuodongHandler, CHIFAN),
    NAME(HuodongHandler, GET_CHIFANSTATE),
    NAME(HuodongHandler, EXCHANGE_ITEM),
    NAME(HuodongHandler, GET_EXCHANGEDATA),
    NAME(HuodongHandler, LINGQU_MONEYRETURN),
    NAME(HuodongHandler, GET_MONEYRETURNDATA),
    NAME(HuodongHandler, GET_HUODONGDATA),
    NAME(GameActionHandler, GET_ZAIXIANGREWARDS_RESULT),
    NAME(GameActionHandler, GET_SIGNIN_REWARD_RESULT),
    NAME(GameActionHandler, GET_ZAIXIANGREWARDS),
    NAME(GameActionHandler, GET_SIGNIN_REWARD),
    NAME(JiuGongGeReq, GET_JIUGONGGE_DATA),
    NAME(JiuGongGeReq, FANPAI),
    NAME(JiuGongGeReq, CHOUKA),
    NAME(JiuGongGeReq, CHOUKA_QUEDING),
    NAME(QiangyuanbaoReq, GET_QIANGYUANBAOINFO),
    NAME(QiangyuanbaoReq, QIANGYUANBAOBALANCE),
    NAME(UserFengxiangOperateReq, GET_USER_FENGXIANG_DATA),
    NAME(UserFengxiangOperateReq, FENGXIANG_LINGJIANG),
    NAME(UserFengxiangOperateReq, SEND_WEIBO),
    NAME(UserShouHuOperateReq, GET_USER_SHOUHU_DATA),
    NAME(UserShouHuOperateReq, SHOUHU),
    NAME(UserShouHuOperateReq, SHOUHU_LINGJIANG),
    NAME(PVEReq, ATK_ENEMY),
    NAME(PVEReq, ATK_ENEMY_AUTO),
    NAME(JianghuReq, LOAD_FIGHT_DATA),
    NAME(GuideReq, BAO_CUN_JIN_DU),
    NAME(ChatReq, WORLD_CHAT),
    NAME(ChatReq, GUILD_CHAT),
    NAME(ChatReq, PRIVATE_CHAT),
    NAME(ChatReq, CHAT_KEEPALIVE),
    NAME(ChatReq, CHAT_LOGIN),
    NAME(ChatReq, PRIRECORDS_SOUSUO),
    NAME(ChatReq, GET_LATESTCHATLIST),
    NAME(ChatReq, GET_TARGETCHATLIST),
    NAME(ChatReq, DEL_PRICHATLIST),
    NAME(ChatReq, SEND_INVITE),
    NAME(ChatReq, GM_CHAT),
    NAME(ChatReq, READ_GMCHAT),
};

#undef NAME

// The names the servers and the screens use, module by module.
const std::vector<std::pair<std::string, std::vector<std::string>>> kWireNames = {
    {"SS",
     {"SS.LOG_S_R", "SS.LOGOUT_S_R", "SS.KEEP_ALIVE_R", "SS.CREATE_C_R", "SS.CREATE_C", "SS.CHECK_BLOCK",
      "SS.KEEP_ALIVE", "SS.LOGOUT_SERVER", "SS.LOGIN_SERVER"}},
    {"PLT",
     {"PLT.UC_USER_LOGIN_R", "PLT.ACTIVITY_R", "PLT.BIND_R", "PLT.CHANGEPSD_R", "PLT.TIYAN_R", "PLT.LOGOUT_PLAT_R",
      "PLT.LOG_PLAT_R", "PLT.REG_PLAT_R", "PLT.UC_USER_LOGIN", "PLT.ACTIVITY", "PLT.BIND", "PLT.CHANGEPSD", "PLT.TIYAN",
      "PLT.LOGOUT_PLAT", "PLT.LOGIN_PLAT", "PLT.REG_PLAT"}},
    {"CT", {"CT.WC",    "CT.GC",
            "CT.PC",    "CT.CHAT_KEEPALIVE",
            "CT.LOGIN", "CT.PRSS",
            "CT.GLCL",  "CT.GTCL",
            "CT.DPCL",  "CT.SI",
            "CT.GMC",   "CT.RGMC",
            "CT.CRC_N", "CT.RGMC_M",
            "CT.GMC_M", "CT.SI_M",
            "CT.SCN_N", "CT.CHAT_KEEPALIVE_RESULT",
            "CT.PC_M",  "CT.GC_M",
            "CT.WD_M"}},
    {"PO",
     {"PO.SYNC_DATA",
      "PO.GET_SHOPDISCOUNT",
      "PO.GET_PLATFORM_INFO",
      "PO.CHANGE_USERNAME",
      "PO.CHANGE_FEELINGSIGN",
      "PO.CHANGE_CUSTOM_PORTRAITE",
      "PO.CHANGE_PORTRAITE",
      "PO.DAILYREWARD_ONCE_GETREWARD",
      "PO.GET_DAILYREWARD_ONCE",
      "PO.GET_DAILYACTION_INFO",
      "PO.GET_DAILYACTION_REWARD",
      "PO.GET_QUEST_REWARD",
      "PO.GET_FIRST_CHARGE_REWARD",
      "PO.GET_VIP_REWARD",
      "PO.TEST_CHONGZHI",
      "PO.UPDATE_SET",
      "PO.USE_SHOPITEM",
      "PO.BUY_USE_SHOPITEM",
      "PO.BUY_SHOPITEM",
      "PO.BUY_BEIBAO",
      "PO.BUY_SHOPCARD",
      "PO.GET_ZJ_SHOWINFO",
      "PO.SHOUHUA_N",
      "PO.SYS_NOTICE_N",
      "PO.DAILYACTION_STATE_N",
      "PO.QUEST_STATE_N",
      "PO.CHARGE_N",
      "PO.TEST_CHONGZHI_N"}},
    {"CGO", {"CGO.ZD_COSTNUM_N",
             "CGO.ZD_JIESAN_N",
             "CGO.ZD_TIREN_N",
             "CGO.ZD_GIVEREWARD_N",
             "CGO.ZD_KAISHI_N",
             "CGO.ZD_TEAMJIANSHAO_N",
             "CGO.ZD_TEAMCHUANGJIAN_N",
             "CGO.ZD_MEMCHANGE_N",
             "CGO.ZD_JIESAN_R",
             "CGO.ZD_LEAVEHALL_R",
             "CGO.ZD_XUANZE_R",
             "CGO.ZD_KAISHI_R",
             "CGO.ZD_LIKAI_R",
             "CGO.ZD_TIREN_R",
             "CGO.ZD_JIARU_R",
             "CGO.ZD_CHUANGJIAN_R",
             "CGO.ZD_GETTEAMLIST_R",
             "CGO.ZD_GETINFO_R",
             "CGO.LINGQU_R",
             "CGO.CHONGCHOU_R",
             "CGO.RESET_TOWER_R",
             "CGO.CG_DIAOLUO_R",
             "CGO.GET_CGDATA_R",
             "CGO.ZD_JIESAN",
             "CGO.ZD_LEAVEHALL",
             "CGO.ZD_XUANZE",
             "CGO.ZD_KAISHI",
             "CGO.ZD_LIKAI",
             "CGO.ZD_TIREN",
             "CGO.ZD_JIARU",
             "CGO.ZD_CHUANGJIAN",
             "CGO.ZD_GETTEAMLIST",
             "CGO.ZD_GETINFO",
             "CGO.LINGQU",
             "CGO.CHONGCHOU",
             "CGO.RESET_TOWER",
             "CGO.CG_DIAOLUO",
             "CGO.GET_CGDATA"}},
    {"FO",
     {"FO.UPTOFORMATION", "FO.GETPVPFORMATION", "FO.GETPVPFORMATION_DUOJING", "FO.GETPVPUSERFORMATIONINFO",
      "FO.GETPVPUSERINFO", "FO.GETPLAYFORMATIONDATA", "FO.XIEXIA_ITEM"}},
    {"FORMATION_SERVER_OP", {"FORMATION_SERVER_OP.UPGRADE_FORMATION"}},
    {"CO",
     {"CO.SELL_CARDS", "CO.UPGRADE_CARDS", "CO.ZHUANSHENG_CARDS", "CO.HECHENG_CARDS", "CO.GET_HECHENG_DATA",
      "CO.HECHENG_SHOUBAO", "CO.GET_TIEBUSHAN", "CO.GOUMAI_TIEBUSHAN", "CO.SHIYONG_TIEBUSHAN", "CO.CHEXIAO_TIEBUSHAN",
      "CO.GET_TIEBUSHAN_STATE", "CO.MIJI_HECHENG_INFO", "CO.YIJIAN_HECHENG"}},
    {"QIANGQIN",
     {"QIANGQIN.GET_ZHAOQIN_LIST",
      "QIANGQIN.GET_XIALV",
      "QIANGQIN.GET_ZHAOQINBANG",
      "QIANGQIN.GOUMAI_ZHAOQINBANG",
      "QIANGQIN.SHIYONG_ZHAOQINBANG",
      "QIANGQIN.CANJIA_QIANGQIN",
      "QIANGQIN.CHAKAN_QIANGQIN_CANYUZHE",
      "QIANGQIN.GET_QIANGQIN_TARGET_UID",
      "QIANGQIN.QIANGQIN_ZHANDOU_JIEGUO",
      "QIANGQIN.GET_XIALV_LIST_DATA",
      "QIANGQIN.QIANGXINSHI_JIEGUO",
      "QIANGQIN.WAQIANGJIAO_JIEGUO",
      "QIANGQIN.GET_WAQIANGJIAO_LIST_DATA",
      "QIANGQIN.GET_XIALV_QINMI_DATA",
      "QIANGQIN.QINMI_HUDONG",
      "QIANGQIN.DAZAO_HUNJIE",
      "QIANGQIN.QUEDING_WAQIANGJIAO",
      "QIANGQIN.GET_WAQIANGJIAO_STATE",
      "QIANGQIN.CHEXIAO_WAQIANGJIAO",
      "QIANGQIN.GET_XIUSHU",
      "QIANGQIN.GOUMAI_XIUSHU",
      "QIANGQIN.SHIYONG_XIUSHU",
      "QIANGQIN.GET_XIALV_INFO",
      "QIANGQIN.CAN_BIAN_XING",
      "QIANGQIN.SEARCH_ZHAOQINZHE",
      "QIANGQIN.SEARCH_XIALV",
      "QIANGQIN.GET_WAQIANGJIAO_JIEGUO_DATA"}},
    {"SJO",
     {"SJO.GETDATA_BY_TAB_TYPE", "SJO.DELFRIEND", "SJO.SEARCH", "SJO.SEND_FLOWER", "SJO.SET_BLACKLIST",
      "SJO.DEL_BLACKLIST", "SJO.BAISHI", "SJO.CHEXIAO_BAISHI", "SJO.SHITU_JIECHU", "SJO.SHITU_ZHUCHU",
      "SJO.AGREE_BAISHI", "SJO.SHIFU_JIANGLI", "SJO.CHUSHI", "SJO.GET_JIYOUINFO", "SJO.LINGQU_JIYOUREWARD",
      "SJO.ADD_HAOJIYOU", "SJO.ADD_HAOJIYOUQUEREN"}},
    {"UMSGO",
     {"UMSGO.GETALLMSG", "UMSGO.GETMSGBYP_TYPE", "UMSGO.SENDMSG", "UMSGO.READMSG", "UMSGO.CONTROLMSG",
      "UMSGO.DELALLMSG", "UMSGO.GIFT_LINGQU", "UMSGO.UPDATE_GIFTINFO"}},
    {"MSG_SERVER_OP", {"MSG_SERVER_OP.NEW_GIFTINFO_N", "MSG_SERVER_OP.NEW_MSG"}},
    {"ARENA",
     {"ARENA.GET_INFO", "ARENA.FIGHT_POS", "ARENA.EXCHANGE_REWARD", "ARENA.CLEAR_CD", "ARENA.GET_RANK_REWARD"}},
    {"BIWU",
     {"BIWU.BIWU_JIESHU", "BIWU.GET_SUDI", "BIWU.SEARCH", "BIWU.GET_RANKINFO", "BIWU.DUOJING_JIESHU",
      "BIWU.SHIFOU_NENG_BIWU", "BIWU.GET_USER_BIWU_TONGJI_INFO"}},
    {"RO", {"RO.GETRANK"}},
    {"HD",
     {"HD.GET_CHONGZHIDATA_R",
      "HD.USER_FIGHTLIANWUCHANG_R",
      "HD.USER_ENTERLIANWUCHANG_R",
      "HD.GET_LIANWUCHANGINFO_R",
      "HD.GET_LILIANDATA_R",
      "HD.USE_LIPINKA_R",
      "HD.CHIFAN_R",
      "HD.GET_CHIFANSTATE_R",
      "HD.EXCHANGE_ITEM_R",
      "HD.GET_EXCHANGEDATA_R",
      "HD.LINGQU_MR_R",
      "HD.GET_MRDATA_R",
      "HD.GET_HDDATA_R",
      "HD.GET_CHONGZHIREWARD",
      "HD.GET_CHONGZHIDATA",
      "HD.USER_FIGHTLIANWUCHANG",
      "HD.USER_ENTERLIANWUCHANG",
      "HD.GET_LIANWUCHANGINFO",
      "HD.GET_LILIANDATA",
      "HD.USE_LIPINKA",
      "HD.CHIFAN",
      "HD.GET_CHIFANSTATE",
      "HD.EXCHANGE_ITEM",
      "HD.GET_EXCHANGEDATA",
      "HD.LINGQU_MR",
      "HD.GET_MRDATA",
      "HD.GET_HDDATA"}},
    {"GAH", {"GAH.GET_ZAIXIANREWARD_R", "GAH.GET_SIGNIN_REWARD_R", "GAH.GET_ZAIXIANREWARD", "GAH.GET_SIGNIN_REWARD"}},
    {"JIUGONGGE", {"JIUGONGGE.GET_JIUGONGGE_DATA", "JIUGONGGE.FANPAI", "JIUGONGGE.CHOUKA", "JIUGONGGE.CHOUKA_QUEDING"}},
    {"QIANGYUANBAO", {"QIANGYUANBAO.GET_QIANGYUANBAOINFO", "QIANGYUANBAO.QIANGYUANBAOBALANCE"}},
    {"FXOH", {"FXOH.GET_USER_FENGXIANG_DATA", "FXOH.FENGXIANG_LINGJIANG", "FXOH.SEND_WEIBO"}},
    {"USHO", {"USHO.GET_USER_SHOUHU_DATA", "USHO.SHOUHU", "USHO.SHOUHU_LINGJIANG"}},
    {"PVE", {"PVE.ATK_ENEMY", "PVE.ATK_ENEMY_AUTO"}},
    {"JH", {"JH.LOAD_FIGHT_DATA"}},
    {"GUIDE", {"GUIDE.BAO_CUN_JIN_DU"}},
};

// Ties each value to the module of the class that declares it, which the whole-set comparison in
// the next test cannot do: a constant moved to a class with another MOD would still leave the set
// of names unchanged.
TEST(CommandNamesTest, EveryConstantStartsWithItsModuleAndAPoint) {
    for (const Constant& c : kConstants) {
        // The expectation below prints only the value, so the trace adds which constant it came
        // from. As the check is an EXPECT, the loop goes on and one run reports every wrong row.
        SCOPED_TRACE(c.holder);
        const std::string value = c.value;
        // The point belongs to the prefix, so that a module cannot pass for a longer one that
        // begins with the same letters. With "CT" the prefix is "CT." and the first three
        // characters of "CT.WC" match it.
        const std::string prefix = std::string(c.mod) + ".";
        // compare looks at no more than the first prefix.size() characters. A value shorter than
        // the prefix yields a shorter piece, which compares unequal, so it fails the check without
        // reading past its end.
        EXPECT_EQ(value.compare(0, prefix.size(), prefix), 0) << value;
    }
}

// Compares both tables in both directions. The loop finds names that no constant holds or that
// several hold, and the closing size check finds constants whose text is not among the listed
// names.
TEST(CommandNamesTest, TheConstantsAreExactlyTheNamesOfEachModule) {
    // A multiset keeps repeated texts. In a plain set, two constants holding the same name would
    // merge into one, and the check for exactly one declaration could not see the duplicate.
    std::multiset<std::string> declared;
    for (const Constant& c : kConstants) declared.insert(c.value);
    // A plain set, in contrast to the counter below: if a name were listed twice in kWireNames,
    // count would grow by two but this set by one, and the sizes would no longer agree with 247.
    std::set<std::string> expected;
    std::size_t count = 0;
    for (const auto& [mod, names] : kWireNames) {
        for (const std::string& name : names) {
            expected.insert(name);
            ++count;
            EXPECT_EQ(declared.count(name), 1u) << name << " should be declared exactly once";
        }
    }
    // Adding a command takes three edits: a row in kConstants, its name in kWireNames, and this
    // total. The fixed number also guards against a name being dropped from both tables at once,
    // which the two-way comparison alone would accept.
    EXPECT_EQ(count, 247u);
    // With each listed name found exactly once, equal sizes leave no room for extra constants. One
    // declared constant with an unlisted text would make this 248 against 247.
    EXPECT_EQ(declared.size(), expected.size());
}

// Pins single constants to their text where the two names differ. The tests above look at names as
// a set, so they would still pass if WORLD_CHAT held "CT.GC" and GUILD_CHAT held "CT.WC"; only a
// pairwise check notices such a swap. A new constant whose text does not follow from its own name
// belongs in this list.
TEST(CommandNamesTest, ConstantsNamedApartFromTheirActionHoldTheRightName) {
    // Pairs the text a constant holds with the text it must hold, written out by hand.
    struct Case {
        const char* value;
        const char* expected;
    };
    const Case cases[] = {
        {ChatReq::WORLD_CHAT, "CT.WC"},
        {ChatReq::GUILD_CHAT, "CT.GC"},
        {ChatReq::PRIVATE_CHAT, "CT.PC"},
        {ChatReq::CHAT_LOGIN, "CT.LOGIN"},
        {ChatReq::PRIRECORDS_SOUSUO, "CT.PRSS"},
        {ChatReq::GET_LATESTCHATLIST, "CT.GLCL"},
        {ChatReq::GET_TARGETCHATLIST, "CT.GTCL"},
        {ChatReq::DEL_PRICHATLIST, "CT.DPCL"},
        {ChatReq::SEND_INVITE, "CT.SI"},
        {ChatReq::GM_CHAT, "CT.GMC"},
        {ChatReq::READ_GMCHAT, "CT.RGMC"},
        {ChatRespHandlerNames::WORLD_CHAT_MSG, "CT.WD_M"},
        {ChatRespHandlerNames::GUILD_CHAT_MSG, "CT.GC_M"},
        {ChatRespHandlerNames::PRIVATE_CHAT_MSG, "CT.PC_M"},
        {ChatRespHandlerNames::SEND_INVITE_MSG, "CT.SI_M"},
        {ChatRespHandlerNames::GM_CHAT_MSG, "CT.GMC_M"},
        {ChatRespHandlerNames::READ_GMCHAT_MSG, "CT.RGMC_M"},
        {ChatRespHandlerNames::SYSTEM_CHAT_NOTICE, "CT.SCN_N"},
        {ChatRespHandlerNames::CHAT_RECONNECT_NOTICE, "CT.CRC_N"},
        {ChatRespHandlerNames::CHAT_KEEPALIVE_R, "CT.CHAT_KEEPALIVE_RESULT"},
        {SessionReq::CREATE_CHARACTER, "SS.CREATE_C"},
        {SessionReq::CHECK_USERBLOCK, "SS.CHECK_BLOCK"},
        {SessionRespNames::LOGIN_SERVER_RESULT, "SS.LOG_S_R"},
        {SessionRespNames::LOGOUT_SERVER_RESULT, "SS.LOGOUT_S_R"},
        {SessionRespNames::KEEP_ALIVE_RESULT, "SS.KEEP_ALIVE_R"},
        {SessionRespNames::CREATE_CHARACTER_RESULT, "SS.CREATE_C_R"},
        {PlatformRespHandlerNames::LOGIN_PLATFORM, "PLT.LOGIN_PLAT"},
        {PlatformRespHandlerNames::LOGOUT_PLATFORM, "PLT.LOGOUT_PLAT"},
        {PlatformRespHandlerNames::REG_PLATFORM, "PLT.REG_PLAT"},
        {PlatformRespHandlerNames::TIYAN_PLATFORM, "PLT.TIYAN"},
        {PlatformRespHandlerNames::CHANGEPSD_PLATFORM, "PLT.CHANGEPSD"},
        {PlatformRespHandlerNames::BIND_PLATFORM, "PLT.BIND"},
        {PlatformRespHandlerNames::ACTIVITY_PLATFORM, "PLT.ACTIVITY"},
        {PlayerOperaterReq::UPDATE_SETTING, "PO.UPDATE_SET"},
        {PlayerOperaterReq::GET_SHOPDISCOUNTINFO, "PO.GET_SHOPDISCOUNT"},
        {CardOperateReq::GET_MJHECHENG_INFO, "CO.MIJI_HECHENG_INFO"},
        {ChuangGuanHandlerNames::CHUANGGUAN_LINGQU, "CGO.LINGQU"},
        {ChuangGuanHandlerNames::RESET_SINGLETOWER, "CGO.RESET_TOWER"},
        {ChuangGuanHandlerNames::CHUANGUAN_DIAOLUO, "CGO.CG_DIAOLUO"},
        {ChuangGuanHandlerNames::GET_CHUANGGUANDATA, "CGO.GET_CGDATA"},
        {HuodongHandler::LINGQU_MONEYRETURN, "HD.LINGQU_MR"},
        {HuodongHandler::GET_MONEYRETURNDATA, "HD.GET_MRDATA"},
        {HuodongHandler::GET_HUODONGDATA, "HD.GET_HDDATA"},
        {GameActionHandler::GET_ZAIXIANGREWARDS, "GAH.GET_ZAIXIANREWARD"},
        {PlatformRespHandlerNames::LOGIN_PLATFORM_RESULT, "PLT.LOG_PLAT_R"},
        {PlayerOperaterNotifyNames::CHARGE_NOTIFY, "PO.CHARGE_N"},
        {ChuangGuanHandlerNames::ZUDUI_JIARU, "CGO.ZD_JIARU"},
    };
    // EXPECT_STREQ compares characters. EXPECT_EQ on two const char* would compare addresses,
    // which may differ for equal texts.
    for (const Case& c : cases) EXPECT_STREQ(c.value, c.expected);
}

// The names are constant expressions: usable before any static initialisation has run.
static_assert(SessionReq::LOGIN_SERVER[0] == 'S');
// Index 3 is the first character after "CT.", so this reads the L of "CT.LOGIN".
static_assert(ChatReq::CHAT_LOGIN[3] == 'L');

// --- the chat-send throttle --------------------------------------------------------------

TEST(ChatThrottleTest, ThrottledChannelsShareOneClockOfFourWholeSeconds) {
    struct Step {
        int channel;
        // The time is handed in as a plain number of seconds, so the test neither sleeps nor
        // depends on the real clock.
        std::time_t now;
        bool allowed;
        // What ChatReq must remember after the step: equal to now when a throttled channel was let
        // through, otherwise the value from the row before.
        std::time_t lastAfter;
    };
    const Step steps[] = {
        {0, 10, true, 10},   // world
        {1, 13, false, 10},  // 3 s later: refused
        {2, 13, true, 10},   // guild is never throttled and moves nothing
        {0, 14, true, 14},   // 4 s later: sent
        {5, 15, false, 14},  // system shares the clock
        {3, 15, true, 14},  {1, 18, true, 18}, {0, 21, false, 18}, {5, 22, true, 22},
    };
    // With the last time at 0, the first row at second 10 is past the four-second limit and is
    // allowed.
    ChatReq::setLastChatTime(0);
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "channel " << s.channel << " at " << s.now);
        // checkChatTime both decides and records: when it lets a throttled channel through it also
        // stores now. It must therefore run once per step and before the stored time is read on
        // the next line.
        EXPECT_EQ(ChatReq::checkChatTime(s.channel, s.now), s.allowed);
        EXPECT_EQ(ChatReq::lastChatTime(), s.lastAfter);
    }
    ChatReq::setLastChatTime(0);
}

// The floating texts shown so far, in order. It stands at namespace scope so that the hook
// installed in SetUp can append to it without capturing the fixture, and SetUp empties it because
// it outlives each test.
std::vector<std::string> g_floating;

// Gives each test a level 5 player already logged in to a loopback chat server, with the throttle
// clock at 0. Tests call ChatReq's static methods and then look at two records: chatSent for what
// reached the server and g_floating for what the player was shown.
class ChatReqTest : public manager_testing::ManagerTest {
protected:
    // The order matters: the user is in GlobalData and the server's handler is set before the
    // network starts, because connecting leads to a login request that the handler has to answer.
    // The records are cleared last, so that a test sees only its own effects.
    void SetUp() override {
        // Makes a looked-up text come back as its key in brackets, which is why the tests expect
        // "[tqd_65]" instead of a real sentence.
        text_test::loadEchoTextTable();
        ManagerTest::SetUp();
        g_floating.clear();
        // Replaces the on-screen message by a recorder and the error texts by "err" plus the code.
        // A test can thus read the reason for a refusal from the text: "err1" is code 1, the
        // throttle, and "err10" is code 10, the level check.
        RootServices::install({.floatingMsg = [](const std::string& text) { g_floating.push_back(text); },
                               .chatErrorText = [](int code) { return "err" + std::to_string(code); }});
        user = new UserData();
        user->setUserId(7);
        // High enough for chat: the level test below shows that 0 is refused and 1 is accepted.
        setLevel(5);
        GlobalData::user = user;
        // Only the login is answered. Chat lines get no reply, and the tests need none, since they
        // judge a line by its arrival at the server.
        server.setHandler([](standin::LoopbackServer& s, int client, const standin::Request& request) {
            if (request.command == "CT.LOGIN") s.reply(client, request, "[\"Y\"]");
        });
        Global::initNetwork();
        CChatServerManager* chat = Global::getNetworkManager()->getChatManager();
        chat->connect("127.0.0.1", server.port());
        // Being connected is not enough: the login must also have been answered, which shows as no
        // request pending. Otherwise a test could begin while the login is still under way.
        ASSERT_TRUE(pumpUntil([&] { return chat->isServerConnected() && chat->pendingCount() == 0; }));
        ChatReq::setLastChatTime(0);
        // Cleared after the login, so that mask calls made while connecting do not count against a
        // test that expects chat sends to raise none.
        manager_testing::g_maskCalls.clear();
    }
    // Takes things down roughly in reverse: the network goes first, then the notification queue is
    // run while the user and the text table still exist, and only after that are those two
    // released.
    void TearDown() override {
        Global::destroyNetwork();
        MTNotificationQueue::sharedInstance()->postNotifications();
        ChatReq::setLastChatTime(0);
        // The global pointer is cleared before the object is released, so it never points to a
        // freed user.
        GlobalData::user = nullptr;
        safeRelease(user);
        ManagerTest::TearDown();
        text_test::unloadTextTable();
    }
    /// The chat requests after the login, as "command params callId", once `count` have come.
    std::vector<std::string> chatSent(std::size_t count) {
        // One more than count, because the login from SetUp is among the server's requests. If too
        // few arrive within five seconds, the method goes on and returns a shorter list, and the
        // caller's comparison fails with the lines that did come.
        server.waitForRequests(count + 1, std::chrono::seconds(5));
        // The wait above ends as soon as enough requests are in. This extra time lets a surplus
        // one arrive too, so that a line that should have been refused appears in the result
        // instead of being missed.
        pumpFor(std::chrono::milliseconds(30));
        std::vector<std::string> sent;
        for (const auto& [client, request] : server.requests()) {
            if (request.command == "CT.LOGIN") continue;
            // Spaces and newlines are dropped so that the layout of the JSON does not matter. This
            // also affects text inside strings: a sent line "too soon" would read "toosoon" here,
            // so expected values have to be written without spaces.
            std::string params;
            for (char c : request.paramsJson)
                if (c != ' ' && c != '\n') params += c;
            // Yields for example CT.WC [0,"hello"] -1. The last part is the call id, which the
            // tests expect to be -1 for every chat line.
            sent.push_back(request.command + " " + params + " " + std::to_string(request.callId));
        }
        return sent;
    }
    // Loads a three-number record in the form the server data takes, with the level in the middle
    // and zeros around it: setLevel(5) loads [0, 5, 0]. It needs user to be set, so SetUp calls it
    // only after creating one.
    void setLevel(int level) {
        user->getUserZhuJiaoData()->loadFromServerData(
            Array::createWith({Integer::create(0), Integer::create(level), Integer::create(0)}));
    }
    // Created in SetUp and released in TearDown; GlobalData::user points to the same object in
    // between.
    UserData* user = nullptr;
};

// This runs on the real clock. The calls follow each other at once, so the second line falls
// inside the four seconds opened by the first.
TEST_F(ChatReqTest, WorldLinesAreThrottledAndGuildLinesAreNot) {
    ChatReq::worldChat(0, "hello");
    // Channel 1 shares the clock with channel 0, so the line is refused and the player sees
    // "err1".
    ChatReq::worldChat(1, "too soon");
    ChatReq::worldChat(2, "guild");
    // An empty line is dropped before the throttle is asked. Channel 0 is still blocked at this
    // moment, so asking would have added a second "err1" to the single one expected below.
    ChatReq::worldChat(0, "");
    EXPECT_EQ(chatSent(2), (std::vector<std::string>{"CT.WC [0,\"hello\"] -1", "CT.WC [2,\"guild\"] -1"}));
    EXPECT_EQ(g_floating, (std::vector<std::string>{"err1"}));
    EXPECT_TRUE(manager_testing::g_maskCalls.empty()) << "chat sends raise no mask";
}

// Shows that the level is checked before the throttle. Were the clock set by the refused line, the
// second send would come too early and end in "err1" instead of reaching the server.
TEST_F(ChatReqTest, ALowLevelPlayerIsRefusedWithoutUsingTheThrottle) {
    setLevel(0);
    ChatReq::worldChat(0, "hello");
    EXPECT_EQ(g_floating, (std::vector<std::string>{"err10"}));
    // Still the value from SetUp: the refusal did not start a four-second wait.
    EXPECT_EQ(ChatReq::lastChatTime(), 0);
    // Level 1 is already enough, which puts the limit exactly between 0 and 1.
    setLevel(1);
    ChatReq::worldChat(0, "hello");
    EXPECT_EQ(chatSent(1), (std::vector<std::string>{"CT.WC [0,\"hello\"] -1"}));
}

// Invitations and game master lines use the same clock as world chat: each blocks the next for
// four seconds, whichever kind it is.
TEST_F(ChatReqTest, InvitationsAndGameMasterLines) {
    ChatReq::sendInviteMsg(3, "team-7");
    ChatReq::sendInviteMsg(4, 99);  // throttled: nothing sent, no notice
    // Stands in for waiting four seconds, so that the next line is allowed at once.
    ChatReq::setLastChatTime(0);
    ChatReq::sendInviteMsg(4, 99);
    ChatReq::gmChat("help");  // throttled
    ChatReq::setLastChatTime(0);
    ChatReq::gmChat("help");
    // Comes right after a line that was sent, yet no further "err1" is expected, so an empty text
    // is dropped before the throttle here too.
    ChatReq::gmChat("");
    // The last value of an invitation keeps its type: "team-7" arrives as a quoted string and 99
    // as a bare number. Invitations carry channel 0 in front, game master lines channel 5, the
    // system channel of the throttle table.
    EXPECT_EQ(chatSent(3),
              (std::vector<std::string>{"CT.SI [0,3,\"team-7\"] -1", "CT.SI [0,4,99] -1", "CT.GMC [5,\"help\"] -1"}));
    // In order: the first invitation is confirmed, the second is refused, its repeat after the
    // reset is confirmed, and the first game master line is refused. The game master line that is
    // sent shows no text of its own.
    EXPECT_EQ(g_floating, (std::vector<std::string>{"[tqd_65]", "err1", "[tqd_65]", "err1"}));
}

}  // namespace
