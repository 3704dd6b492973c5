#pragma once

#include <string>

#include "data/BasicInfo.h"

/// A floor of a tower layer, with the floor and layer that follow it.
class SysTowerFloorInfo : public BasicInfo {
public:
    RECORD_CREATE_FUNC(SysTowerFloorInfo)

    /// Fills the row from one JSON object; a missing key reads -1 or "".
    void loadFromJson(const JsonNode& node) override;

    [[nodiscard]] int getId() const { return m_id; }
    [[nodiscard]] const std::string& getName() const { return m_name; }
    [[nodiscard]] int getNextfloorid() const { return m_nextfloorid; }
    [[nodiscard]] int getNextlayerid() const { return m_nextlayerid; }

private:
    int m_id = 0;
    std::string m_name;
    int m_nextfloorid = 0;
    int m_nextlayerid = 0;
};
