#pragma once

#include "data/BasicInfo.h"
#include "data/RetainPtr.h"
#include "engine/base/Array.h"

/// The player's state in one single tower: where it stands, the reward wheel and its picks.
class UserTowerInfo : public BasicInfo {
public:
    /// A record of tower 0 at floor 1, layer 1, without lists.
    RECORD_CREATE_FUNC(UserTowerInfo)
    /// A record of the given tower at floor 1, layer 1, without lists.
    explicit UserTowerInfo(int towerId = 0) : m_towerId(towerId) {}

    /// Fills [tower id, int 1, layer, reward lines, values, int 5, int 6]; both lists are
    /// rebuilt (empty when their element is missing or not an array). No array leaves the
    /// record as it was.
    void loadFromPacket(const engine::Object* data);
    /// Copies another record's values: a new reward list holding the same line records, a
    /// fresh copy of the values.
    void copy(const UserTowerInfo* other);

    /// Key of the tower table.
    [[nodiscard]] int getTowerId() const { return m_towerId; }
    /// Kept for the tower screens (the floor; 0 once the tower is passed).
    [[nodiscard]] int getInt1() const { return m_int1; }
    /// 1-based index of the current layer.
    [[nodiscard]] int getLayer() const { return m_layer; }
    /// The reward lines (UserResourceData), or null before the first fill.
    [[nodiscard]] engine::Array* getRewards() const { return m_rewards.get(); }
    /// The values (boxed ints), or null before the first fill.
    [[nodiscard]] engine::Array* getValues() const { return m_values.get(); }
    [[nodiscard]] int getInt5() const { return m_int5; }
    [[nodiscard]] int getInt6() const { return m_int6; }

private:
    int m_towerId = 0;
    int m_int1 = 1;
    int m_layer = 1;
    RetainPtr<engine::Array> m_rewards;
    RetainPtr<engine::Array> m_values;
    int m_int5 = 0;
    int m_int6 = 0;
};
