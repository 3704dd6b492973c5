#pragma once

#include "ui/WQLayer.h"

class WQScale9Image;

/// A plain layer holding the common 9-slice panel background of a given size, its top-left
/// corner at the layer's as3 (0, 0): the frame of the small message boxes.
class CommonTitleBgUI : public WQLayer {
public:
    static inline const std::string BACKGROUND_FRAME = "scale_bg_6.png";

    /// The layer with a "scale_bg_6.png" 9-slice of width x height; `value` is kept only.
    /// Autoreleased.
    static CommonTitleBgUI* create(float width, float height, int value);

    void wqviewinit() override;

    [[nodiscard]] float getPanelWidth() const { return m_width; }
    [[nodiscard]] float getPanelHeight() const { return m_height; }
    [[nodiscard]] int getValue() const { return m_value; }
    /// The 9-slice, or null when its frame is not loaded.
    [[nodiscard]] WQScale9Image* getBackground() const { return m_background; }

private:
    CommonTitleBgUI() = default;

    float m_width = 0;
    float m_height = 0;
    int m_value = 0;
    WQScale9Image* m_background = nullptr;
};
