/*
 * Lays out icon, caption and value from left to right on one line, each starting where the one
 * before it ends. initshow drops the old line before it builds a new one, and setValue then
 * changes only the existing label. A non-null m_value is the sign that a line exists, so clear
 * resets the pointers along with the children.
 */
#include "ui/SingleInfoBar.h"

#include <cmath>

#include "ui/TextFieldManager.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {

constexpr float kLineHeight = 30;
constexpr float kCaptionWidth = 140;
constexpr float kGap = 5;

WQLabel* lineText(float width, const std::string& text) {
    WQLabel* label = TextFieldManager::createCommonText(width, 32, text, TextFieldManager::DEFAULT_FONT, 22,
                                                        TextFieldManager::BLACK_TEXT_COLOR);
    label->sethAlign(engine::TextHAlignment::Left);
    label->setvAlign(engine::TextVAlignment::Center);
    return label;
}

}  // namespace

SingleInfoBar* SingleInfoBar::create() { return finishCreate(new SingleInfoBar()); }

void SingleInfoBar::initshow(const std::string& caption, const std::string& value, const std::string& icon) {
    clear();
    float x0 = 0;
    if (!icon.empty()) {
        m_icon = WQImage::create(icon);
        if (m_icon) {
            m_icon->setxas3(0);
            // Centres the icon on the 30-point line: a height of 20 gives 5, and an icon taller
            // than the line gets a negative y.
            m_icon->setyas3((kLineHeight - m_icon->getheight()) / 2);
            addChild(m_icon);
            x0 = std::floor(m_icon->getwidth()) + kGap;
        }
    }
    m_caption = lineText(kCaptionWidth, caption);
    m_caption->setxas3(x0);
    m_caption->setyas3(0);
    addChild(m_caption);
    m_value = lineText(120, value);
    // With an icon 24 wide the caption starts at 24 + 5 = 29 and the value at 29 + 140 + 5 = 174;
    // without one they start at 0 and 145.
    m_value->setxas3(std::floor(x0 + kCaptionWidth + kGap));
    m_value->setyas3(0);
    addChild(m_value);
}

void SingleInfoBar::setValue(const std::string& text) {
    if (m_value) m_value->setString(text);
}

void SingleInfoBar::clear() {
    removeAllChildren();
    m_caption = nullptr;
    m_value = nullptr;
    m_icon = nullptr;
}
