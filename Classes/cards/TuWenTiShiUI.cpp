/*
 * Builds one info line from texts and sizes that create() stores in the object. They are set
 * before finishCreate because wqviewinit lays out the labels and the icon from them.
 */
#include "cards/TuWenTiShiUI.h"

#include "ui/TextFieldManager.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {
constexpr engine::Color3B kBrown{52, 13, 0};
constexpr float kCaptionWidth = 150;
constexpr float kCaptionHeight = 30;
constexpr float kValueWidth = 100;
}  // namespace

TuWenTiShiUI* TuWenTiShiUI::create(const std::string& icon, const std::string& caption, const std::string& value,
                                   int fontSize, int valueHeight) {
    auto* line = new TuWenTiShiUI();
    // Any dot counts as an extension: "coin" becomes "coin.png", while "coin.jpg" stays as it is.
    line->m_iconName = icon.find('.') == std::string::npos ? icon + ".png" : icon;
    line->m_captionText = caption;
    line->m_valueText = value;
    line->m_fontSize = fontSize;
    line->m_valueHeight = valueHeight;
    line->SetRealSize({kCaptionWidth, static_cast<float>(valueHeight) + kCaptionHeight});
    return finishCreate(line);
}

void TuWenTiShiUI::wqviewinit() {
    m_caption = TextFieldManager::createCommonText(kCaptionWidth, kCaptionHeight, m_captionText,
                                                   TextFieldManager::DEFAULT_FONT, m_fontSize, kBrown);
    m_caption->sethAlign(engine::TextHAlignment::Left);
    m_caption->setxas3(0);
    m_caption->setyas3(0);
    addChild(m_caption);
    // Stays 0 when the icon picture cannot be made, so the value then starts at the left edge
    // instead of leaving a gap.
    float iconWidth = 0;
    m_icon = WQImage::create(m_iconName);
    if (m_icon) {
        m_icon->setxas3(0);
        m_icon->setyas3(kCaptionHeight);
        addChild(m_icon);
        iconWidth = m_icon->getwidth();
    }
    m_value = TextFieldManager::createCommonText(kValueWidth, static_cast<float>(m_valueHeight), m_valueText,
                                                 TextFieldManager::DEFAULT_FONT, m_fontSize, kBrown);
    m_value->sethAlign(engine::TextHAlignment::Left);
    m_value->setxas3(iconWidth);
    m_value->setyas3(kCaptionHeight);
    addChild(m_value);
}
