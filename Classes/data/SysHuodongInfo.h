#pragma once

#include <string>

#include "data/BasicInfo.h"
#include "data/RetainPtr.h"
#include "engine/base/Array.h"

/// One timed event of the event list (13 elements from the server).
class SysHuodongInfo : public BasicInfo {
public:
    RECORD_CREATE_FUNC(SysHuodongInfo)

    /// Fills the row from its 13 elements; no array leaves it unchanged, a missing or
    /// wrong-typed element keeps its field.
    void loadFromServerData(const engine::Object* data);

    /// Event id (element 0).
    [[nodiscard]] int getId() const { return m_id; }
    /// Element 1.
    [[nodiscard]] int getValue1() const { return m_value1; }
    /// Icon sprite-frame name (element 2).
    [[nodiscard]] const std::string& getIcon() const { return m_icon; }
    /// Title: a picture name on exchange pages, a text on top-up pages (element 3).
    [[nodiscard]] const std::string& getTitle() const { return m_title; }
    /// Content, of the same kind as the title (element 4).
    [[nodiscard]] const std::string& getContent() const { return m_content; }
    /// Event type, selecting the event's page (element 5).
    [[nodiscard]] int getType() const { return m_type; }
    /// Element 6 (its count is what the pages read), or null.
    [[nodiscard]] engine::Array* getItems() const { return m_items.get(); }
    /// 1 when the countdown is shown (element 7).
    [[nodiscard]] int getShowCountdown() const { return m_showCountdown; }
    /// Element 8.
    [[nodiscard]] int getValue8() const { return m_value8; }
    /// End time in seconds since 1970 (element 9).
    [[nodiscard]] int getEndTime() const { return m_endTime; }
    /// Elements 10 to 12.
    [[nodiscard]] int getValue10() const { return m_value10; }
    [[nodiscard]] int getValue11() const { return m_value11; }
    [[nodiscard]] int getValue12() const { return m_value12; }

private:
    int m_id = 0;
    int m_value1 = 0;
    std::string m_icon;
    std::string m_title;
    std::string m_content;
    int m_type = 0;
    RetainPtr<engine::Array> m_items;
    int m_showCountdown = 0;
    int m_value8 = 0;
    int m_endTime = 0;
    int m_value10 = 0;
    int m_value11 = 0;
    int m_value12 = 0;
};
