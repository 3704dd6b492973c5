#pragma once

#include <string>

#include "ui/WQLayer.h"

class WQImage;
class WQLabel;

/// One info line of the enhancement panels: a caption, under it an icon and a value beside
/// the icon. 150 wide and (value height + 30) high.
class TuWenTiShiUI : public WQLayer {
public:
    /// Autoreleased; `icon` gets ".png" when it has no ".".
    static TuWenTiShiUI* create(const std::string& icon, const std::string& caption, const std::string& value,
                                int fontSize, int valueHeight);
    void wqviewinit() override;

    [[nodiscard]] WQLabel* getCaptionLabel() const { return m_caption; }
    [[nodiscard]] WQImage* getIcon() const { return m_icon; }
    [[nodiscard]] WQLabel* getValueLabel() const { return m_value; }

private:
    TuWenTiShiUI() = default;

    WQLabel* m_caption = nullptr;
    WQImage* m_icon = nullptr;
    WQLabel* m_value = nullptr;
    std::string m_iconName;
    std::string m_captionText;
    std::string m_valueText;
    int m_fontSize = 20;
    int m_valueHeight = 30;
};
