#pragma once

#include <string>

#include "ui/WQLayer.h"

class WQLabel;
class WQScale9Image;

/// A gray text struck through by a thin line: the full price beside a discounted one.
class DeleteLabel : public WQLayer {
public:
    static DeleteLabel* create(const std::string& text);
    void wqviewinit() override;
    [[nodiscard]] const std::string& gettextstr() const { return m_text; }
    /// Replaces the text; the line follows its width.
    void settextstr(const std::string& text);
    [[nodiscard]] WQLabel* getLabel() const { return m_label; }

private:
    DeleteLabel() = default;
    void layout();

    std::string m_text;
    WQLabel* m_label = nullptr;
    WQScale9Image* m_line = nullptr;
};
