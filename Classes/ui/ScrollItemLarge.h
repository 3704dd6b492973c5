#pragma once

#include "ui/WQLayer.h"

class WQScale9Image;

/// Base of the larger list rows: a layer that may carry the common row background.
class ScrollItemLarge : public WQLayer {
public:
    /// The row background frame (".png" completed).
    static inline const std::string BACKGROUND_FRAME = "scale_bg_6";

    /// An empty row, autoreleased.
    static ScrollItemLarge* create();

    /// Adds the background 9-slice of width x height with its top-left corner at as3 (0, 0);
    /// logged and skipped when the frame is not loaded.
    void createBG(float width, float height);
    /// The background, or null.
    [[nodiscard]] WQScale9Image* getBG() const { return m_background; }

protected:
    ScrollItemLarge() = default;

private:
    WQScale9Image* m_background = nullptr;  // a child while it exists
};
