#pragma once

#include <string>

#include "ui/WQLayer.h"

class WQImage;
class WQLabel;

/// A caption and its value on one line, after an optional icon: "Level   32".
class SingleInfoBar : public WQLayer {
public:
    /// An empty bar, autoreleased.
    static SingleInfoBar* create();

    /// Rebuilds the line; an empty `icon` shows none.
    void initshow(const std::string& caption, const std::string& value, const std::string& icon = "");
    /// The value text; nothing before initshow.
    void setValue(const std::string& text);
    /// Removes the line.
    void clear();

    [[nodiscard]] WQLabel* getCaptionLabel() const { return m_caption; }
    [[nodiscard]] WQLabel* getValueLabel() const { return m_value; }
    [[nodiscard]] WQImage* getIcon() const { return m_icon; }

private:
    SingleInfoBar() = default;

    WQLabel* m_caption = nullptr;
    WQLabel* m_value = nullptr;
    WQImage* m_icon = nullptr;
};
