#pragma once

#include "ui/WQLayer.h"

class WQLabel;

/// The one-hour countdown of a synthesis or a truce, shown as minutes ":" seconds: the time
/// left is start + 3600 - now, counted down once a second while on stage. Subclasses give
/// the label and what happens when the time is up.
class ManualCountdown : public WQLayer {
public:
    [[nodiscard]] bool isRunning() const { return m_running; }
    [[nodiscard]] int getRemaining() const { return m_remaining; }
    [[nodiscard]] int getStart() const { return m_start; }
    [[nodiscard]] int getNow() const { return m_now; }
    [[nodiscard]] WQLabel* getLabel() const { return m_label; }

protected:
    ManualCountdown() = default;
    void valueinit(int start, int now);
    /// Builds the label (`makeLabel`) and starts counting, or calls `expiredAtStart` when no
    /// time is left.
    void wqviewinit() override;
    /// The label of the widget, placed by the subclass.
    virtual WQLabel* makeLabel() = 0;
    /// No time was left when the widget was made.
    virtual void expiredAtStart() = 0;
    /// The count reached 0 (the label reads "0:0").
    virtual void timeUp() = 0;
    void showTime(int seconds);
    void setRunning(bool running) { m_running = running; }

private:
    void tick(float dt);

    bool m_running = false;
    int m_start = 0;
    int m_now = 0;
    WQLabel* m_label = nullptr;
    int m_remaining = 0;
    int m_duration = 3600;
};
