#pragma once

#include "ui/WQLayer.h"

class BattleNumberBar;
class ProgressBar;
class WQLabel;

/// The bar over the duel and snatching screens (561 x 40): the player's attack range with
/// the hero's attack bonus, and the inner energy as a bar and as current / maximum.
class BiWuTopBar : public WQLayer {
public:
    static BiWuTopBar* create();
    void wqviewinit() override;
    /// Rewrites the inner-energy label and moves the bar.
    void refreshNiLi();

    [[nodiscard]] BattleNumberBar* getAttackBar() const { return m_attack; }
    [[nodiscard]] WQLabel* getEnergyLabel() const { return m_label; }
    [[nodiscard]] ProgressBar* getEnergyBar() const { return m_bar; }

protected:
    BiWuTopBar() = default;

private:
    BattleNumberBar* m_attack = nullptr;
    ProgressBar* m_bar = nullptr;
    WQLabel* m_label = nullptr;
};
