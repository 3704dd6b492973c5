#pragma once

#include <string>

#include "data/RetainPtr.h"
#include "data/SortableRecord.h"
#include "engine/base/Array.h"

/// A reward tier of a charge event: what topping up a given amount gives. Tiers sort by their
/// amount whatever the key.
class SysHuodongChargeInfo : public SortableRecord {
public:
    RECORD_CREATE_FUNC(SysHuodongChargeInfo)
    /// Creates the (empty) reward list.
    bool init() override;

    /// Fills the tier from its JSON form ("id", "amount", "reward", "issingle", "usecount").
    void loadFromJson(const JsonNode& node) override;
    /// Fills the tier from [id, amount, reward lines, issingle, usecount]; no array or the
    /// null marker leaves it unchanged. The reward list ends with exactly the given lines.
    void loadFromServerData(const engine::Object* data);
    /// The amount, boxed, for any key.
    [[nodiscard]] engine::Object* getValue(const std::string& key) const override;

    /// Row id.
    [[nodiscard]] int getId() const { return m_id; }
    /// Ingots to charge (in one top-up or in total).
    [[nodiscard]] int getAmount() const { return m_amount; }
    /// The reward lines.
    [[nodiscard]] engine::Array* getRewards() const { return m_rewards.get(); }
    /// 1 when counted per single top-up, otherwise on the total.
    [[nodiscard]] int getIssingle() const { return m_issingle; }
    /// How many times the tier may be claimed.
    [[nodiscard]] int getUsecount() const { return m_usecount; }

private:
    int m_id = 0;
    int m_amount = 0;
    RetainPtr<engine::Array> m_rewards;
    int m_issingle = 0;
    int m_usecount = 0;
};
