#pragma once

#include <string>

#include "data/BasicInfo.h"
#include "data/RetainPtr.h"
#include "engine/base/Array.h"

/// A training ground: its bosses, costs, entry limits and opening windows.
class SysLianwuchangInfo : public BasicInfo {
public:
    RECORD_CREATE_FUNC(SysLianwuchangInfo)
    /// Creates the empty window list.
    bool init() override;

    /// Fills the row from its JSON form ("id", "name", "desc", "imageid", "opentime", "tili",
    /// "daycount", "bossid", "viplv", "isopenning", "userlv", "state").
    void loadFromJson(const JsonNode& node) override;
    /// Fills the row from its twelve elements in the same order; no array or the null marker
    /// leaves it unchanged, a missing or wrong-typed element keeps its field. The windows of
    /// element 4, each [type, start, end], become `TimeLoopInfo`s.
    void loadFromServerData(const engine::Object* data);
    /// The line of the training-ground screen: while a window is open, text "tqd_130" and the
    /// time until it closes (at the latest at the end of the day); otherwise text "tqd_131" and
    /// the time until the earliest coming opening (3650 days when none is coming).
    [[nodiscard]] std::string makeTimeString() const;

    /// Row id.
    [[nodiscard]] int getId() const { return m_id; }
    [[nodiscard]] const std::string& getName() const { return m_name; }
    [[nodiscard]] const std::string& getDesc() const { return m_desc; }
    /// Image name.
    [[nodiscard]] const std::string& getImageid() const { return m_imageid; }
    /// Opening windows (`TimeLoopInfo`), never null.
    [[nodiscard]] engine::Array* getOpentime() const { return m_opentime.get(); }
    /// Stamina cost per boss, or null.
    [[nodiscard]] engine::Array* getTili() const { return m_tili.get(); }
    /// Entries per day.
    [[nodiscard]] int getDaycount() const { return m_daycount; }
    /// Boss ids, or null.
    [[nodiscard]] engine::Array* getBossid() const { return m_bossid.get(); }
    /// VIP level needed.
    [[nodiscard]] int getViplv() const { return m_viplv; }
    /// 1 when open for the player.
    [[nodiscard]] int getIsopenning() const { return m_isopenning; }
    /// Player level needed.
    [[nodiscard]] int getUserlv() const { return m_userlv; }
    [[nodiscard]] int getState() const { return m_state; }

private:
    int m_id = 0;
    std::string m_name;
    std::string m_desc;
    std::string m_imageid;
    RetainPtr<engine::Array> m_opentime;
    RetainPtr<engine::Array> m_tili;
    int m_daycount = 0;
    RetainPtr<engine::Array> m_bossid;
    int m_viplv = 0;
    int m_isopenning = 0;
    int m_userlv = 0;
    int m_state = 0;
};
