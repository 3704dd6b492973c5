#pragma once

#include <string>

#include "ui/WQLayer.h"

/// A tappable "more" strip: a 9-slice of a picture with a text centred on it. Users give it
/// a tap callback (`addTargetWithActionForControlEvents`); the strip is its hit area.
class ShowMoreUI : public WQLayer {
public:
    /// The strip of `image` (frame, file or address) sized width x height, showing `text`.
    static ShowMoreUI* create(const std::string& image, const std::string& text, float width, float height);

    void wqviewinit() override;

private:
    ShowMoreUI() = default;

    std::string m_image;
    std::string m_text;
    float m_width = 0;
    float m_height = 0;
};
