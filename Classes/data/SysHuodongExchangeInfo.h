#pragma once

#include "data/BasicInfo.h"
#include "data/RetainPtr.h"
#include "engine/base/Array.h"

/// An exchange offer of an event: materials the player gives for rewards.
class SysHuodongExchangeInfo : public BasicInfo {
public:
    RECORD_CREATE_FUNC(SysHuodongExchangeInfo)
    /// Creates the (empty) material and reward lists.
    bool init() override;

    /// Fills the offer from its JSON form ("id", "type", "material", "reward", "usecount").
    void loadFromJson(const JsonNode& node) override;
    /// Fills the offer from [id, type, material lines, reward lines, usecount]; no array or the
    /// null marker leaves it unchanged.
    void loadFromServerData(const engine::Object* data);

    /// Offer id (sent back with the exchange).
    [[nodiscard]] int getId() const { return m_id; }
    [[nodiscard]] int getType() const { return m_type; }
    /// The lines the player gives.
    [[nodiscard]] engine::Array* getMaterials() const { return m_materials.get(); }
    /// The lines the player gets; the first is the one shown and named.
    [[nodiscard]] engine::Array* getRewards() const { return m_rewards.get(); }
    [[nodiscard]] int getUsecount() const { return m_usecount; }

private:
    int m_id = 0;
    int m_type = 0;
    RetainPtr<engine::Array> m_materials;
    RetainPtr<engine::Array> m_rewards;
    int m_usecount = 0;
};
