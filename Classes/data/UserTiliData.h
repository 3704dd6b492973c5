#pragma once

#include "data/TimeRecoveryData.h"

/// The player's stamina: the recovering counter plus the pills held (resource type 11).
class UserTiliData : public TimeRecoveryData {
public:
    RECORD_CREATE_FUNC(UserTiliData)
    bool init() override { return true; }

    /// Replaces the four counter values and then the pills held from element 4; no array or the
    /// null marker changes nothing.
    void loadFromServerData(const engine::Object* data) override;

    /// Pills held.
    [[nodiscard]] int getPills() const { return m_pills; }
    void setPills(int pills) { m_pills = pills; }

private:
    int m_pills = 0;
};
