#pragma once

#include <string>

#include "data/BasicInfo.h"
#include "data/RetainPtr.h"
#include "engine/base/Array.h"

/// A boss of the adventure (the boss file of the PvE tables, held in the registry's boss cache).
class SysBossInfo : public BasicInfo {
public:
    RECORD_CREATE_FUNC(SysBossInfo)

    /// Fills the row from one object of its JSON form; a missing key reads -1, "", 0 or null.
    void loadFromJson(const JsonNode& node) override;

    /// Boss id.
    [[nodiscard]] int getId() const { return m_id; }
    /// Name.
    [[nodiscard]] const std::string& getName() const { return m_name; }
    /// Picture id.
    [[nodiscard]] const std::string& getImageId() const { return m_imageId; }
    /// Description.
    [[nodiscard]] const std::string& getDesc() const { return m_desc; }
    /// Fewest drops.
    [[nodiscard]] int getMinDropCount() const { return m_minDropCount; }
    /// Most drops.
    [[nodiscard]] int getMaxDropCount() const { return m_maxDropCount; }
    /// Drop items, or null.
    [[nodiscard]] engine::Array* getDropItemList() const { return m_dropItemList.get(); }
    /// The NPC hero cards of the boss's team, or null.
    [[nodiscard]] engine::Array* getNpcHeroRefIdList() const { return m_npcHeroRefIdList.get(); }
    /// Lowest defence.
    [[nodiscard]] int getMinDef() const { return m_minDef; }
    /// Highest defence.
    [[nodiscard]] int getMaxDef() const { return m_maxDef; }
    /// Skill description.
    [[nodiscard]] const std::string& getSkillDesc() const { return m_skillDesc; }

private:
    int m_id = 0;
    std::string m_name;
    std::string m_imageId;
    std::string m_desc;
    int m_minDropCount = 0;
    int m_maxDropCount = 0;
    RetainPtr<engine::Array> m_dropItemList;
    RetainPtr<engine::Array> m_npcHeroRefIdList;
    int m_minDef = 0;
    int m_maxDef = 0;
    std::string m_skillDesc;
};
