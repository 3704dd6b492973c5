/*
 * Puts one text label over a background picture and sizes the panel to that picture; setText
 * writes into the label wqviewinit creates, so it needs that to have run.
 */
#include "cards/DescUI.h"

#include "ui/TextFieldManager.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

DescUI* DescUI::create() { return finishCreate(new DescUI()); }

void DescUI::wqviewinit() {
    if (WQImage* background = WQImage::create("diban_jianjie.png")) {
        background->setxas3(0);
        background->setyas3(0);
        addChild(background);
        SetRealSize(background->getContentSize());
    }
    // Starts empty, so no text shows until setText is called.
    m_label = TextFieldManager::createCommonText(540, 75, "", TextFieldManager::DEFAULT_FONT, 22,
                                                 TextFieldManager::BLACK_TEXT_COLOR);
    m_label->sethAlign(engine::TextHAlignment::Left);
    m_label->setvAlign(engine::TextVAlignment::Top);
    m_label->setxas3(75);
    m_label->setyas3(18);
    addChild(m_label);
}

void DescUI::setText(const std::string& text) { m_label->setString(text); }
