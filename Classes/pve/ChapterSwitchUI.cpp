/*
 * Builds a bar with a caption between two buttons once its sheet group has loaded, and turns taps
 * into events. wqviewinit starts the load and onSheetLoaded makes the children. setText may come
 * before or after that, since m_text keeps the text until the caption is created with it. Both
 * buttons share onButton, which tells them apart by the sender.
 */
#include "pve/ChapterSwitchUI.h"

#include "core/WQEvent.h"
#include "engine/base/Array.h"
#include "ui/ResLoader.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQLabel.h"
#include "ui/WQScale9Image.h"

ChapterSwitchUI* ChapterSwitchUI::create() { return finishCreate(new ChapterSwitchUI()); }

void ChapterSwitchUI::wqviewinit() {
    m_loader.reset(ResLoader::create());
    m_loader->load("main", this, engine::callfuncO(&ChapterSwitchUI::onSheetLoaded));
}

void ChapterSwitchUI::onSheetLoaded(engine::Object* /*path*/) {
    m_loader.reset();
    // The caption marks the bar as built, so another callback adds no second set of children.
    if (m_caption) return;
    m_background = WQScale9Image::createScaleImage("cardmask.png", WIDTH, HEIGHT);
    if (m_background) {
        // 0.5 * 255 is 127.5, cut to 127.
        m_background->setOpacity(static_cast<std::uint8_t>(0.5f * 255));
        m_background->setxas3(0);
        m_background->setyas3(0);
        addChild(m_background);
    }
    m_caption =
        TextFieldManager::createCommonText(WIDTH, HEIGHT, m_text, TextFieldManager::DEFAULT_FONT, 24, {255, 231, 160});
    m_caption->sethAlign(engine::TextHAlignment::Center);
    m_caption->setvAlign(engine::TextVAlignment::Center);
    m_caption->setxas3(0);
    m_caption->setyas3(0);
    addChild(m_caption);
    m_prev = WQButton::create("btn_left_up.png");
    m_prev->setName("chapter_prev");
    m_prev->setxas3(5);
    m_prev->setyas3(8);
    m_prev->addTargetWithActionForControlEvents(this, engine::controlSelector(&ChapterSwitchUI::onButton),
                                                engine::ControlEvent::kTouchUpInside);
    addChild(m_prev);
    m_next = WQButton::create("btn_right_up.png");
    m_next->setName("chapter_next");
    // Right-aligned with a margin of 5: a button 80 wide lands at 640 - 80 - 5 = 555.
    m_next->setxas3(WIDTH - m_next->getContentSize().width - 5);
    m_next->setyas3(8);
    m_next->addTargetWithActionForControlEvents(this, engine::controlSelector(&ChapterSwitchUI::onButton),
                                                engine::ControlEvent::kTouchUpInside);
    addChild(m_next);
}

void ChapterSwitchUI::setText(const std::string& text) {
    m_text = text;
    if (m_caption) m_caption->setString(text);
}

void ChapterSwitchUI::onButton(engine::Object* sender, engine::ControlEvents /*event*/) {
    // A listener may remove the bar while it handles the event.
    engine::RetainGuard keep(this);
    const char* name = sender == m_prev ? PREV : NEXT;
    WQEvent::dispatchEvent(WQEvent::create(name, engine::Array::create()));
}
