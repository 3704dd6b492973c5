/*
 * Draws a gray text with a thin line across it. Both building and changing the text end in
 * layout(), which measures the label and makes the line anew at that width.
 */
#include "rewards_shop/DeleteLabel.h"

#include "ui/TextFieldManager.h"
#include "ui/WQLabel.h"
#include "ui/WQScale9Image.h"

namespace {
constexpr float kLineHeight = 3;
constexpr float kLineY = 12;
constexpr const char* kLine = "discountline.png";
}  // namespace

DeleteLabel* DeleteLabel::create(const std::string& text) {
    auto* label = new DeleteLabel();
    label->m_text = text;
    return finishCreate(label);
}

void DeleteLabel::wqviewinit() {
    m_label = TextFieldManager::createGrayCommonText(0, 0, m_text);
    m_label->sethAlign(engine::TextHAlignment::Left);
    addChild(m_label);
    layout();
}

void DeleteLabel::settextstr(const std::string& text) {
    m_text = text;
    // Before wqviewinit() has made the label, the text is only stored, and wqviewinit() picks it
    // up.
    if (!m_label) return;
    m_label->setString(text);
    layout();
}

void DeleteLabel::layout() {
    const float width = m_label->getTextWidth();
    m_label->setxas3(0);
    m_label->setyas3(0);
    if (m_line) m_line->removeFromParentAndCleanup(true);
    m_line = WQScale9Image::createScaleImage(kLine, width, kLineHeight);
    // Without the line picture the text stays, unstruck.
    if (!m_line) return;
    m_line->setxas3(0);
    m_line->setyas3(kLineY);
    addChild(m_line);
}
