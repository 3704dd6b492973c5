/*
 * Drives the enemy's speech bubble, a picture and a text label that are built once and then shown
 * or hidden together as one layer. Setting the text and showing it are separate calls. Showing and
 * hiding both answer the caller immediately, through a single callback container that the layer
 * retains until its destructor.
 */
#include "pve/JianghuNpcSpeakUI.h"

#include "core/WQCallbackContainer.h"
#include "pve/FightCallback.h"
#include "ui/TextFieldManager.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {
// Under the enemy row, right of the middle, clear of the own figures' names.
constexpr float kBubbleX = 300;
constexpr float kBubbleY = 330;
}  // namespace

JianghuNpcSpeakUI* JianghuNpcSpeakUI::create() { return finishCreate(new JianghuNpcSpeakUI()); }

JianghuNpcSpeakUI::~JianghuNpcSpeakUI() { engine::safeRelease(m_callback); }

void JianghuNpcSpeakUI::wqviewinit() {
    m_callback = WQCallbackContainer::create();
    m_callback->retain();
    m_bubble = WQImage::create("npcduihuakuang");
    // Without the picture the text still appears: the label is placed from the constants, 15 units
    // inside the bubble's corner at (315, 345), not from the picture.
    if (m_bubble) {
        m_bubble->setxas3(kBubbleX);
        m_bubble->setyas3(kBubbleY);
        addChild(m_bubble);
    }
    m_label = TextFieldManager::createCommonText(270, 70, "", TextFieldManager::DEFAULT_FONT, 20,
                                                 TextFieldManager::BLACK_TEXT_COLOR);
    m_label->sethAlign(engine::TextHAlignment::Left);
    m_label->setxas3(kBubbleX + 15);
    m_label->setyas3(kBubbleY + 15);
    addChild(m_label);
    setVisible(false);
}

void JianghuNpcSpeakUI::setSpeak(const std::string& text) { m_label->setString(text); }

void JianghuNpcSpeakUI::showSpeakUI(engine::Object* target, engine::SelCallFuncO selector) {
    setVisible(true);
    m_callback->setCallBackFunc(target, selector, nullptr);
    fireFightCallback(m_callback, this);
}

void JianghuNpcSpeakUI::hideSpeakUI(engine::Object* target, engine::SelCallFuncO selector) {
    setVisible(false);
    m_callback->setCallBackFunc(target, selector, nullptr);
    fireFightCallback(m_callback, this);
}
