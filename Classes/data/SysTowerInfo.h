#pragma once

#include <string>

#include "data/BasicInfo.h"

/// A single tower (the tower list of the tower tables).
class SysTowerInfo : public BasicInfo {
public:
    RECORD_CREATE_FUNC(SysTowerInfo)

    /// Fills the row from one JSON object; a missing key reads -1 or "".
    void loadFromJson(const JsonNode& node) override;

    [[nodiscard]] int getId() const { return m_id; }
    [[nodiscard]] const std::string& getName() const { return m_name; }
    /// Player level that opens the tower.
    [[nodiscard]] int getUnlocklevel() const { return m_unlocklevel; }
    [[nodiscard]] const std::string& getImageid() const { return m_imageid; }
    [[nodiscard]] const std::string& getDesc() const { return m_desc; }
    [[nodiscard]] const std::string& getRewarddesc() const { return m_rewarddesc; }
    /// The tab of the tower screen it belongs to.
    [[nodiscard]] int getTabtype() const { return m_tabtype; }

private:
    int m_id = 0;
    std::string m_name;
    int m_unlocklevel = 0;
    std::string m_imageid;
    std::string m_desc;
    std::string m_rewarddesc;
    int m_tabtype = 0;
};
