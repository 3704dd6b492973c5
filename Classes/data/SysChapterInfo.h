#pragma once

#include <string>

#include "data/BasicInfo.h"

/// A chapter of the adventure map (the PvE chapter table).
class SysChapterInfo : public BasicInfo {
public:
    RECORD_CREATE_FUNC(SysChapterInfo)

    /// Fills the row from one JSON object; a missing key reads -1 or "".
    void loadFromJson(const JsonNode& node) override;

    [[nodiscard]] int getId() const { return m_id; }
    [[nodiscard]] const std::string& getName() const { return m_name; }
    /// Background picture of the chapter map.
    [[nodiscard]] const std::string& getBgImg() const { return m_bgImg; }

private:
    int m_id = 0;
    std::string m_name;
    std::string m_bgImg;
};
