#pragma once

#include <string>

#include "data/BasicInfo.h"

/// A group of player levels ("playerlevelgroup", kept in file order).
class SysPlayerLevelGroupInfo : public BasicInfo {
public:
    RECORD_CREATE_FUNC(SysPlayerLevelGroupInfo)

    /// Fills the row from one object of the "playerlevelgroup" table; a missing key reads -1, "", 0 or null.
    void loadFromJson(const JsonNode& node) override;

    /// Group id.
    [[nodiscard]] int getId() const { return m_id; }
    /// Name.
    [[nodiscard]] const std::string& getName() const { return m_name; }
    /// Description.
    [[nodiscard]] const std::string& getDescription() const { return m_description; }
    /// First player level of the group.
    [[nodiscard]] int getStart() const { return m_start; }
    /// Last player level of the group.
    [[nodiscard]] int getEnd() const { return m_end; }

private:
    int m_id = 0;
    std::string m_name;
    std::string m_description;
    int m_start = 0;
    int m_end = 0;
};
