#pragma once

#include <string>

#include "data/BasicInfo.h"

/// A location of a chapter on the adventure map (the PvE location tables).
class SysLocalInfo : public BasicInfo {
public:
    RECORD_CREATE_FUNC(SysLocalInfo)

    /// Fills the row from one JSON object; a missing key reads -1 or "".
    void loadFromJson(const JsonNode& node) override;

    [[nodiscard]] int getId() const { return m_id; }
    [[nodiscard]] const std::string& getName() const { return m_name; }
    /// The location's picture.
    [[nodiscard]] const std::string& getLocalImg() const { return m_localImg; }
    /// Its place on the chapter map.
    [[nodiscard]] int getLocalX() const { return m_localX; }
    [[nodiscard]] int getLocalY() const { return m_localY; }

private:
    int m_id = 0;
    std::string m_name;
    std::string m_localImg;
    int m_localX = 0;
    int m_localY = 0;
};
