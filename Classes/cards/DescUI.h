#pragma once

#include <string>

#include "ui/WQLayer.h"

class WQLabel;

/// The description panel of the card screens: "diban_jianjie.png" with one text.
class DescUI : public WQLayer {
public:
    static DescUI* create();
    void wqviewinit() override;
    void setText(const std::string& text);
    [[nodiscard]] WQLabel* getLabel() const { return m_label; }

private:
    DescUI() = default;
    WQLabel* m_label = nullptr;
};
