/*
 * Pairs an icon picked by resource number with a text to its right. create stores the type and
 * font size before finishCreate because wqviewinit reads both. The setters write straight to the
 * label, so they need wqviewinit to have run.
 */
#include "ui/ResLabel.h"

#include "ui/TextFieldManager.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {

/// The icon frame of a resource type.
std::string iconFor(int type) {
    switch (type) {
        case 2:
            return "yuanbao_icon.png";
        case 3:
            return "tili_icon.png";
        case 31:
            return "jingyan_icon.png";
        case 32:
            return "zhanli_icon.png";
        case 33:
            return "shengwang_icon.png";
        // Any number not listed gets this icon, so an unknown type still yields a frame name.
        default:
            return "tongqian_icon.png";
    }
}

}  // namespace

ResLabel* ResLabel::create(int type, int fontSize) {
    auto* label = new ResLabel();
    label->m_type = type;
    label->m_fontSize = fontSize;
    return finishCreate(label);
}

void ResLabel::wqviewinit() {
    float iconWidth = 0;
    float iconHeight = 0;
    m_icon = WQImage::create(iconFor(m_type));
    if (m_icon) {
        m_icon->setxas3(0);
        m_icon->setyas3(0);
        addChild(m_icon);
        iconWidth = m_icon->getwidth();
        iconHeight = m_icon->getheight();
    }
    // Taking the icon's height makes vertical centring line the text up with the icon; without an
    // icon the height is 0.
    m_label = TextFieldManager::createCommonText(150, iconHeight, "0", TextFieldManager::DEFAULT_FONT, m_fontSize,
                                                 TextFieldManager::WHITE_TEXT_COLOR);
    m_label->sethAlign(engine::TextHAlignment::Left);
    m_label->setvAlign(engine::TextVAlignment::Center);
    // Leaves 2 points after the icon: one 40 wide puts the text at x 42.
    m_label->setxas3(iconWidth + 2);
    m_label->setyas3(0);
    addChild(m_label);
}

void ResLabel::setText(const std::string& text, bool /*unused*/) { m_label->setString(text); }

void ResLabel::setText(int amount) { setText(std::to_string(amount)); }

void ResLabel::setTextColor(const engine::Color3B& color) { m_label->setColor(color, true); }

void ResLabel::setTextColor(unsigned int rgb) { setTextColor(engine::Color3B::fromInt(rgb)); }
