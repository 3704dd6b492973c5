/*
 * Supplies the notification names for the tower screens and a factory for events that carry them.
 * A name is passed to create, stored in the event, and used by dispatchEvent as the name to post
 * under.
 */
#pragma once

#include "core/WQEvent.h"

/// Single-tower and team-tower notifications.
class ChuangGuanEvent : public WQEvent {
public:
    // Names match by their text, so this one and ZUDUI_TIREN below are separate notifications: an
    // observer of "zuduiTiren" is not called for "zuduiTirenNotify". Two constants given the same
    // text would reach each other's observers.
    static constexpr const char* ZUDUI_TIREN_NOTIFY = "zuduiTirenNotify";
    static constexpr const char* ZUDUI_KAISHI_NOTIFY = "zuduiKaishiNotify";
    static constexpr const char* ZUDUI_TEAMNUMCHANGE_NOTIFY = "zuduiTeamnumChangeNotify";
    static constexpr const char* ZUDUI_MEMCHANGE = "zuduiMemChange";
    static constexpr const char* ZUDUI_REWARDSEL = "zuduiRewardSel";
    static constexpr const char* ZUDUI_TIREN = "zuduiTiren";
    static constexpr const char* ZUDUI_JIARU = "zuduiJiaru";
    static constexpr const char* ZUDUI_LIKAI = "zuduiLikai";
    static constexpr const char* ZUDUI_TIAOZHAN = "zuduiTiaozhan";
    static constexpr const char* ZUDUI_JIESAN = "zuduiJiesan";
    static constexpr const char* CHUZHANHERO_SELECTED = "chuzhanHeroSelected";
    static constexpr const char* CHUZHANHERO_CLICKED = "chuzhanHeroClicked";
    static constexpr const char* ENTER_ZUDUIHALL = "enterZuduiHall";
    static constexpr const char* GOTO_SELECTEDFLOOR = "gotoSelectedFloor";
    static constexpr const char* CHUANGGUAN_LINGQU = "chuangguanLingqu";
    static constexpr const char* START_CHUANGGUAN = "startChuangguan";
    static constexpr const char* LOGIN_SINGLETOWER = "loginSingleTower";
    static constexpr const char* RESET_SINGLETOWER = "resetSingleTower";

    /// A new autoreleased event of this class; null when initialisation fails.
    static ChuangGuanEvent* create(const std::string& name, engine::Array* data = nullptr) {
        // Naming this class as the template argument makes the object a ChuangGuanEvent, not a
        // plain WQEvent.
        return createEvent<ChuangGuanEvent>(name, data);
    }
};
