/*
 * Stacks a picture under a quality frame, both built once in wqviewinit from the values create
 * stores first. Either image may be missing without stopping the other.
 */
#include "ui/ImageSlot.h"

#include "ui/WQImage.h"

ImageSlot* ImageSlot::create(const std::string& icon, int quality, const std::string& overrideImage) {
    auto* slot = new ImageSlot();
    slot->m_icon = icon;
    slot->m_quality = quality;
    slot->m_override = overrideImage;
    return finishCreate(slot);
}

void ImageSlot::wqviewinit() {
    const char* frame = m_quality == 0 ? "hero_icon_bg_6" : m_quality == 1 ? "hero_icon_bg_5" : "hero_icon_bg_1";
    m_frame = WQImage::create(frame);
    if (m_frame) {
        m_frame->setxas3(0);
        m_frame->setyas3(0);
        addChild(m_frame, 1);
        SetRealSize(m_frame->getContentSize());
    }

    m_picture = WQImage::create(m_override.empty() ? m_icon : m_override);
    if (!m_picture) return;
    float x = 0;
    float y = 0;
    // Only the width decides whether to centre: an override of 70 x 80 moves to (10, 5), while one
    // 90 wide stays at the corner.
    if (!m_override.empty() && m_picture->getwidth() != kSlotSide) {
        x = (kSlotSide - m_picture->getwidth()) / 2;
        y = (kSlotSide - m_picture->getheight()) / 2;
    }
    m_picture->setxas3(x);
    m_picture->setyas3(y);
    addChild(m_picture, 0);
}
