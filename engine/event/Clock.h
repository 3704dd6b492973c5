#pragma once

namespace engine {

/// Source of frame time. The director asks it how much time passed since the last frame.
class Clock {
public:
    virtual ~Clock() = default;
    /// Seconds since an arbitrary origin, monotonic.
    [[nodiscard]] virtual double now() const = 0;
};

/// Real monotonic time.
class SystemClock : public Clock {
public:
    [[nodiscard]] double now() const override;
};

/// Time that moves only when a test steps it.
class ManualClock : public Clock {
public:
    [[nodiscard]] double now() const override { return m_now; }
    void advance(double seconds) { m_now += seconds; }

private:
    double m_now = 0.0;
};

}  // namespace engine
