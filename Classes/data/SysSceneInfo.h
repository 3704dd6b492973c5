#pragma once

#include <string>

#include "data/BasicInfo.h"

/// A scene of a location (the PvE scene tables), with the scene that follows it.
class SysSceneInfo : public BasicInfo {
public:
    RECORD_CREATE_FUNC(SysSceneInfo)

    /// Fills the row from one JSON object; a missing key reads -1 or "".
    void loadFromJson(const JsonNode& node) override;

    [[nodiscard]] int getId() const { return m_id; }
    [[nodiscard]] const std::string& getName() const { return m_name; }
    [[nodiscard]] int getNextChapterId() const { return m_nextChapterId; }
    [[nodiscard]] int getNextLocalId() const { return m_nextLocalId; }
    [[nodiscard]] int getNextSceneId() const { return m_nextSceneId; }

private:
    int m_id = 0;
    std::string m_name;
    int m_nextChapterId = 0;
    int m_nextLocalId = 0;
    int m_nextSceneId = 0;
};
