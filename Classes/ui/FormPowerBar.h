#pragma once

#include <string>

#include "ui/WQLayer.h"

class WQLabel;

/// The fight-value range of one of the player's formations on its plate: kind 1 the attack
/// formation's attack range, any other kind the defence formation's defence range, each end
/// raised by the hero's own attack or defence value.
class FormPowerBar : public WQLayer {
public:
    /// The plate for `kind`, filled at once from the player's state; autoreleased.
    static FormPowerBar* create(int kind);

    /// Recomputes the range from the player's state (GlobalData::user); without a player,
    /// slots or hero the missing parts count as 0.
    void setData();
    /// Stores `kind` for the range, then setData. The caption and icon stay as built.
    void refresh(int kind);

    [[nodiscard]] int getKind() const { return m_kind; }
    /// The label showing the range ("lower-upper").
    [[nodiscard]] WQLabel* getValueLabel() const { return m_label; }

    void wqviewinit() override;

private:
    FormPowerBar() = default;

    int m_kind = 1;
    WQLabel* m_label = nullptr;
};
