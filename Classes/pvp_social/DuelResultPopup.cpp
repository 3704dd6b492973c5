/*
 * Lays out a duel's result popup and reports its buttons as events. The values go in through
 * valueinit, wqviewinit combines them with the texts, frames and event names from look(), and a
 * tap or a close is posted through duel_rules::post. The popup does not act on the choice itself;
 * that is left to whoever receives the event.
 */
#include "pvp_social/DuelResultPopup.h"

#include "core/TextManager.h"
#include "pvp_social/DuelRules.h"
#include "ui/ResLabel.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"

namespace {
constexpr int kExperience = 31;
constexpr int kCoins = 1;
constexpr float kExpX = 160;
constexpr float kCoinX = 360;
constexpr float kAmountDown = 100;
constexpr float kPopupHeight = 300;
}  // namespace

// The values are stored before initData because wqviewinit reads them when it builds the labels.
void DuelResultPopup::valueinit(float width, int exp, int coins, const std::string& mode) {
    m_exp = exp;
    m_coins = coins;
    m_mode = mode;
    initData(width, kPopupHeight, true);
}

void DuelResultPopup::wqviewinit() {
    const Look l = look();
    // Kept for returnHandler, which runs long after the look has gone out of scope.
    m_closeEvent = l.closeEvent;
    setTitle(TextManager::getInstance()->getTextByTid(l.titleTid));
    setNeedClose(true);
    ResLabel* exp = ResLabel::create(kExperience, 20);
    exp->setText("+" + std::to_string(m_exp));
    exp->setTextColor(TextFieldManager::DEFAULT_BLACK_TEXT_COLOR);
    exp->setxas3(kExpX);
    exp->setyas3(getPanelY() + kAmountDown);
    addChild(exp, 1);
    m_coinLabel = ResLabel::create(kCoins, 20);
    // The coin text arrives finished from look(), whereas the experience text is built here with a
    // fixed plus sign.
    m_coinLabel->setText(l.coinsText);
    m_coinLabel->setTextColor(TextFieldManager::DEFAULT_BLACK_TEXT_COLOR);
    m_coinLabel->setxas3(kCoinX);
    m_coinLabel->setyas3(getPanelY() + kAmountDown);
    addChild(m_coinLabel, 1);
    m_left = addButton(l.leftFrame, l.leftEvent, getLeftButtonX());
    m_right = addButton(l.rightFrame, l.rightEvent, getRightButtonX());
}

WQButton* DuelResultPopup::addButton(const char* frame, const std::string& event, float x) {
    WQButton* button = WQButton::create(frame);
    // The name doubles as the event to post: onButton reads it back, so renaming a button changes
    // what is sent.
    button->setName(event);
    button->setxas3(x);
    button->setyas3(getBottomButtonPosY());
    button->addTargetWithActionForControlEvents(this, engine::controlSelector(&DuelResultPopup::onButton),
                                                engine::ControlEvent::kTouchUpInside);
    addChild(button, 1);
    return button;
}

void DuelResultPopup::onExit() {
    // Either pointer is still null if the popup leaves before wqviewinit has made the buttons.
    for (WQButton* button : {m_left, m_right})
        if (button)
            button->removeTargetWithActionForControlEvents(this, engine::controlSelector(&DuelResultPopup::onButton),
                                                           engine::ControlEvent::kTouchUpInside);
    ScalePopUI::onExit();
}

void DuelResultPopup::onButton(engine::Object* sender, engine::ControlEvents /*event*/) {
    // A receiver may close the popup while the event is being posted, so it is held until the
    // handler returns.
    engine::RetainGuard keep(this);
    auto* button = dynamic_cast<WQButton*>(sender);
    if (!button) return;
    duel_rules::post(button->getName(), nullptr, this);
}

void DuelResultPopup::returnHandler() {
    engine::RetainGuard keep(this);
    duel_rules::post(m_closeEvent, nullptr, this);
}
