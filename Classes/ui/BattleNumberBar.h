#pragma once

#include <string>

#include "engine/scene/Geometry.h"
#include "ui/WQLayer.h"

class WQImage;
class WQLabel;

/// An attack or defence value with its icon: a range "120-180", or a bonus "+15%" drawn as
/// the icon with a plus or minus sign over it. Kinds: 1 attack range, 2 defence range,
/// 3 / 4 attack minus / plus, 5 / 6 defence minus / plus, 7 attack, 8 defence; any other kind
/// shows nothing. The widget hides itself while both values are "0".
class BattleNumberBar : public WQLayer {
public:
    /// An empty widget, autoreleased.
    static BattleNumberBar* create();

    /// Stores the values and rebuilds. For kinds 3-8, mode 1 shows the value as it is and any
    /// other mode appends "%". `big` draws the value larger and dark.
    void setData(int kind, int mode, const std::string& value1, const std::string& value2, bool big = false);
    /// The same with the values written in decimal.
    void setData(int kind, int mode, int value1, int value2, bool big = false);

    /// The value's colour (the outline re-applied). Nothing before the first setData.
    void setFontColor(const engine::Color3B& color);
    void setFontColor(unsigned int rgb);
    /// Outlines the value in `color`, width 2; `unused` has no effect.
    void setFontFilter(const engine::Color3B& color, int unused = 0);
    void setFontFilter(unsigned int rgb, int unused = 0);
    void setFontSize(int size);
    /// Removes every child and forgets them.
    void clearControls();

    [[nodiscard]] int getKind() const { return m_kind; }
    [[nodiscard]] int getMode() const { return m_mode; }
    [[nodiscard]] const std::string& getValue1() const { return m_value1; }
    [[nodiscard]] const std::string& getValue2() const { return m_value2; }
    /// The value label, or null (before setData, or for a kind without one).
    [[nodiscard]] WQLabel* getValueLabel() const { return m_label; }
    [[nodiscard]] WQImage* getIcon() const { return m_icon; }
    [[nodiscard]] WQImage* getSign() const { return m_sign; }

private:
    BattleNumberBar() = default;
    void rebuild(bool big);

    int m_kind = 0;
    int m_mode = 0;
    std::string m_value1;
    std::string m_value2;
    WQLabel* m_label = nullptr;
    WQImage* m_icon = nullptr;
    WQImage* m_sign = nullptr;
};
