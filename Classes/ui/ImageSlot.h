#pragma once

#include <string>

#include "ui/WQLayer.h"

class WQImage;

/// An icon under its quality frame (a 90 x 90 slot). An override picture of another width
/// is centred in the slot.
class ImageSlot : public WQLayer {
public:
    /// Frame by quality: 0 "hero_icon_bg_6", 1 "hero_icon_bg_5", any other "hero_icon_bg_1".
    /// The picture is `overrideImage` when given, else `icon`. The hit area is the frame's
    /// size. Autoreleased.
    static ImageSlot* create(const std::string& icon, int quality, const std::string& overrideImage = "");

    [[nodiscard]] const std::string& getIconName() const { return m_icon; }
    [[nodiscard]] int getQuality() const { return m_quality; }
    [[nodiscard]] WQImage* getFrame() const { return m_frame; }
    /// The shown picture (override or icon), or null when it is missing.
    [[nodiscard]] WQImage* getPicture() const { return m_picture; }

    /// Side of the slot an override picture is centred in.
    static constexpr float kSlotSide = 90;

    void wqviewinit() override;

private:
    ImageSlot() = default;

    std::string m_icon;
    int m_quality = 0;
    std::string m_override;
    WQImage* m_frame = nullptr;
    WQImage* m_picture = nullptr;
};
