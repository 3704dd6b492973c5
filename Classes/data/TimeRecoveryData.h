#pragma once

#include "data/BasicInfo.h"

/// A counter that the server owns and the client refills once a second between the server's
/// messages: [current, maximum, seconds per point, seconds to the next point].
class TimeRecoveryData : public BasicInfo {
public:
    RECORD_CREATE_FUNC(TimeRecoveryData)

    /// Replaces the four values from elements 0 to 3; no array or the null marker changes
    /// nothing, and a missing or non-int element keeps its value.
    virtual void loadFromServerData(const engine::Object* data);
    /// One second of refill: below the maximum the countdown goes down by one, and when it
    /// reaches exactly 0 one point is added and the countdown restarts from the interval. At or
    /// above the maximum nothing changes. A countdown already at 0 or below runs on without
    /// adding points until the server sends new values.
    void autoRecovery();

    /// Seconds until the next point.
    [[nodiscard]] int getNextRecTime() const { return m_secondsToNext; }
    /// Seconds until the counter is full; 0 when it is (capped at the int range).
    [[nodiscard]] int getAllRecTime() const;

    [[nodiscard]] int getCurrent() const { return m_current; }
    [[nodiscard]] int getMax() const { return m_max; }
    [[nodiscard]] int getInterval() const { return m_interval; }
    /// Sets the points now (the server's value after a spend or a gain).
    void setCurrent(int current) { m_current = current; }

private:
    int m_current = 0;
    int m_max = 0;
    int m_interval = 0;
    int m_secondsToNext = 0;
};

/// A recovering counter plus the pills held that refill it (stamina, inner energy).
class PillRecoveryData : public TimeRecoveryData {
public:
    /// Replaces the four counter values and then the pills held from element 4; no array or the
    /// null marker changes nothing.
    void loadFromServerData(const engine::Object* data) override;

    /// Pills held.
    [[nodiscard]] int getPills() const { return m_pills; }
    void setPills(int pills) { m_pills = pills; }

private:
    int m_pills = 0;
};
