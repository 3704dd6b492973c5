/*
 * Wraps one stretched background image in a layer; the size must be stored before finishCreate,
 * and if the image cannot be made the layer stays empty.
 */
#include "ui/CommonTitleBgUI.h"

#include "ui/WQScale9Image.h"

CommonTitleBgUI* CommonTitleBgUI::create(float width, float height, int value) {
    auto* layer = new CommonTitleBgUI();
    layer->m_width = width;
    layer->m_height = height;
    layer->m_value = value;
    return finishCreate(layer);
}

void CommonTitleBgUI::wqviewinit() {
    m_background = WQScale9Image::createScaleImage(BACKGROUND_FRAME, m_width, m_height);
    if (!m_background) return;
    m_background->setxas3(0);
    m_background->setyas3(0);
    addChild(m_background);
}
