#pragma once

#include "ui/WQLayer.h"

/// The column of seven rarity stars of the big card, star i (tag i) at as3 (0, 40 i).
class StarUI : public WQLayer {
public:
    static constexpr int kStars = 7;
    static constexpr float kStep = 40;

    /// All seven stars shown. Autoreleased.
    static StarUI* create();
    void wqviewinit() override;
    /// Shows the stars with tag below n and hides the others.
    void setstarcount(int n);
    [[nodiscard]] int getstarcount() const { return m_starCount; }

private:
    StarUI() = default;
    int m_starCount = 0;
};
