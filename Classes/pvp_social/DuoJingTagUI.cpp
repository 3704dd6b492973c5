/*
 * Shows a text centred across a tab picture; create stores the text before the view is built.
 */
#include "pvp_social/DuoJingTagUI.h"

#include "ui/TextFieldManager.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {
constexpr float kWidth = 156;
constexpr float kHeight = 70;
constexpr float kTextWidth = 150;
constexpr float kTextHeight = 40;
}  // namespace

DuoJingTagUI* DuoJingTagUI::create(const std::string& text) {
    auto* tag = new DuoJingTagUI();
    tag->m_text = text;
    return finishCreate(tag);
}

void DuoJingTagUI::wqviewinit() {
    SetRealSize(engine::Size{kWidth, kHeight});
    // Used when the picture cannot be made; otherwise the picture's own size places the label.
    float width = kWidth;
    float height = kHeight;
    if (WQImage* picture = WQImage::create("long_tab_btn.png")) {
        picture->setxas3(0);
        picture->setyas3(0);
        addChild(picture);
        width = picture->getwidth();
        height = picture->getheight();
    }
    m_label = TextFieldManager::createCommonText(kTextWidth, kTextHeight, m_text, TextFieldManager::DEFAULT_FONT, 24,
                                                 TextFieldManager::DEFAULT_BLACK_TEXT_COLOR);
    TextFieldManager::initTextStyle(m_label, "subpanelhighlight");
    m_label->setfontSize(24);
    m_label->sethAlign(engine::TextHAlignment::Center);
    // At 156 x 70 the label starts at x (156 - 150) / 2 = 3 and y (70 - 40) / 2 + 10 = 25, which
    // is 10 below the centred position.
    m_label->setxas3((width - kTextWidth) / 2);
    m_label->setyas3((height - kTextHeight) / 2 + 10);
    addChild(m_label, 1);
}
