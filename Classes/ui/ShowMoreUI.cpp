/*
 * Builds a strip from a background picture and a text label of the same requested size, added in
 * that order; wqviewinit reads the image, text and size, so create stores them before it finishes
 * the strip.
 */
#include "ui/ShowMoreUI.h"

#include "ui/TextFieldManager.h"
#include "ui/WQLabel.h"
#include "ui/WQScale9Image.h"

ShowMoreUI* ShowMoreUI::create(const std::string& image, const std::string& text, float width, float height) {
    auto* strip = new ShowMoreUI();
    strip->m_image = image;
    strip->m_text = text;
    strip->m_width = width;
    strip->m_height = height;
    return finishCreate(strip);
}

void ShowMoreUI::wqviewinit() {
    if (WQScale9Image* background = WQScale9Image::createScaleImage(m_image, m_width, m_height)) {
        background->setxas3(0.0f);
        background->setyas3(0.0f);
        addChild(background);
        // Without a background this size is not set here, though the label is still added.
        SetRealSize(background->getContentSize());
    }
    WQLabel* label = TextFieldManager::createCommonText(m_width, m_height, m_text, TextFieldManager::DEFAULT_FONT, 22,
                                                        TextFieldManager::BLACK_TEXT_COLOR);
    addChild(label);
}
