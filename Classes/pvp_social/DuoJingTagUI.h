#pragma once

#include <string>

#include "ui/WQLayer.h"

class WQLabel;

/// The fragment's name on a tab picture (156 x 70).
class DuoJingTagUI : public WQLayer {
public:
    static DuoJingTagUI* create(const std::string& text);
    void wqviewinit() override;
    [[nodiscard]] const std::string& getText() const { return m_text; }

private:
    DuoJingTagUI() = default;
    std::string m_text;
    WQLabel* m_label = nullptr;
};
