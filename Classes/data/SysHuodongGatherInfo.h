#pragma once

#include <string>

#include "data/BasicInfo.h"
#include "data/RetainPtr.h"
#include "engine/base/Array.h"

/// A gathering offer of a collection event: the item gathered and what it gives.
class SysHuodongGatherInfo : public BasicInfo {
public:
    RECORD_CREATE_FUNC(SysHuodongGatherInfo)
    /// Creates the (empty) reward list.
    bool init() override;

    /// The JSON form carries nothing the client reads.
    void loadFromJson(const JsonNode& /*node*/) override {}
    /// Fills the offer from [id, item, reward lines, int, int, int, text, text]; no array
    /// leaves it unchanged, a missing or wrong-typed element keeps its field.
    void fromArray(const engine::Object* data);

    /// Element 0.
    [[nodiscard]] int getId() const { return m_id; }
    /// The gathered item's four values (element 1), or null.
    [[nodiscard]] engine::Array* getItem() const { return m_item.get(); }
    /// The reward lines (element 2).
    [[nodiscard]] engine::Array* getRewards() const { return m_rewards.get(); }
    /// Elements 3 to 5.
    [[nodiscard]] int getValue3() const { return m_value3; }
    [[nodiscard]] int getValue4() const { return m_value4; }
    [[nodiscard]] int getValue5() const { return m_value5; }
    /// Elements 6 and 7.
    [[nodiscard]] const std::string& getText6() const { return m_text6; }
    [[nodiscard]] const std::string& getText7() const { return m_text7; }

private:
    int m_id = 0;
    RetainPtr<engine::Array> m_item;
    RetainPtr<engine::Array> m_rewards;
    int m_value3 = 0;
    int m_value4 = 0;
    int m_value5 = 0;
    std::string m_text6;
    std::string m_text7;
};
