#pragma once

#include "ui/WQLayer.h"

class ProgressBar;
class WQLabel;

/// The VIP page's head: the player's VIP level, the bar of ingots paid towards the next
/// level and what the next level still needs ("tqd_811" at the top level).
class VipTitle : public WQLayer {
public:
    static VipTitle* create();
    void wqviewinit() override;
    void refresh();
    [[nodiscard]] WQLabel* getLevelLabel() const { return m_level; }
    [[nodiscard]] WQLabel* getNextLabel() const { return m_next; }
    [[nodiscard]] ProgressBar* getBar() const { return m_bar; }

private:
    VipTitle() = default;
    WQLabel* m_level = nullptr;
    ProgressBar* m_bar = nullptr;
    WQLabel* m_next = nullptr;
};
