#pragma once

#include <string>

#include "engine/scene/Geometry.h"
#include "ui/WQLayer.h"

class WQImage;
class WQLabel;

/// A resource amount after its icon: ingots, stamina, experience, power, reputation, and
/// copper coins for every other resource type.
class ResLabel : public WQLayer {
public:
    /// The icon of resource `type` and the amount "0" at nominal `fontSize`; autoreleased.
    static ResLabel* create(int type, int fontSize);

    /// The amount text; `unused` has no effect.
    void setText(const std::string& text, bool unused = false);
    /// The amount in decimal.
    void setText(int amount);
    /// The amount's colour (the outline re-applied).
    void setTextColor(const engine::Color3B& color);
    void setTextColor(unsigned int rgb);

    [[nodiscard]] int getType() const { return m_type; }
    [[nodiscard]] WQImage* getIcon() const { return m_icon; }
    [[nodiscard]] WQLabel* getAmountLabel() const { return m_label; }

    void wqviewinit() override;

private:
    ResLabel() = default;

    int m_type = 0;
    int m_fontSize = 0;
    WQImage* m_icon = nullptr;
    WQLabel* m_label = nullptr;
};
