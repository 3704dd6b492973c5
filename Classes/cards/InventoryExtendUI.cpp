/*
 * Lets the player pick a number of bag slots, shows the price beside it and reports the choice to
 * whoever opened the popup. The stepper holds the count. Its change notification makes the price
 * label read that count again, and OK reads it once more for the callback. Closing is only
 * announced by an event, so the popup stays on stage until a listener removes it.
 */
#include "cards/InventoryExtendUI.h"

#include "core/DesignSize.h"
#include "core/TextManager.h"
#include "core/WQCallbackContainer.h"
#include "core/events/InventoryEvent.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "ui/NumberSteper.h"
#include "ui/ResLabel.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {
constexpr unsigned int kCostColour = 0x381800;

WQLabel* blackText(float width, float height, const std::string& id) {
    return TextFieldManager::createCommonText(width, height, TextManager::getInstance()->getTextByTid(id),
                                              TextFieldManager::DEFAULT_FONT, 22,
                                              TextFieldManager::DEFAULT_BLACK_TEXT_COLOR);
}

void postHide() { WQEvent::dispatchEvent(InventoryEvent::create(InventoryEvent::HIDE_EXTENDUI)); }
}  // namespace

InventoryExtendUI::InventoryExtendUI() { m_callback = new WQCallbackContainer(); }

InventoryExtendUI::~InventoryExtendUI() {
    // Drops the stepper observer added in wqviewinit, so the centre keeps no entry for a destroyed
    // popup.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    engine::safeRelease(m_callback);
}

InventoryExtendUI* InventoryExtendUI::create(engine::Object* target, engine::SelCallFuncO selector) {
    auto* popup = new InventoryExtendUI();
    popup->m_callback->setCallBackFunc(target, selector, nullptr);
    popup->initType(0, true);
    return finishCreate(popup);
}

void InventoryExtendUI::wqviewinit() {
    setNeedClose(true);
    setTitle(TextManager::getInstance()->getTextByTid("tqd_501"));
    if (WQImage* board = WQImage::create("diban_xiao.png")) {
        board->setxas3((design_size::kWidth - board->getwidth()) / 2);
        board->setyas3(170);
        addChild(board);
    }
    WQLabel* quantity = blackText(200, 60, "tqd_253");
    quantity->setxas3(80);
    quantity->setyas3(410);
    addChild(quantity);
    m_stepper = NumberSteper::create(kMinSlots, kMinSlots, kMaxSlots, 1);
    m_stepper->setxas3(250);
    m_stepper->setyas3(410);
    addChild(m_stepper);
    WQLabel* cost = blackText(640, 60, "tqd_502");
    cost->setxas3(-37);
    cost->setyas3(490);
    addChild(cost);
    m_costLabel = ResLabel::create(kIngots, 20);
    m_costLabel->setTextColor(kCostColour);
    // Fills the price at once, and later changes arrive through valueChangedHandler. The count is
    // shown unscaled as the price, so 7 slots read 7.
    m_costLabel->setText(m_stepper->getValue());
    m_costLabel->setxas3(333);
    m_costLabel->setyas3(501);
    addChild(m_costLabel);
    // Every stepper posts this name; the count is read from this popup's own.
    engine::NotificationCenter::getInstance()->addObserver(
        this, engine::callfuncO(&InventoryExtendUI::valueChangedHandler), NumberSteper::VALUE_CHANGED);

    m_okButton = WQButton::create("btn_queding_0.png");
    m_okButton->setxas3((design_size::kWidth - m_okButton->getwidth()) / 2);
    m_okButton->setyas3(getBottomButtonPosY());
    m_okButton->addTargetWithActionForControlEvents(this, engine::controlSelector(&InventoryExtendUI::okHandler),
                                                    engine::ControlEvent::kTouchUpInside);
    addChild(m_okButton);
}

void InventoryExtendUI::valueChangedHandler(engine::Object* event) {
    if (m_stepper && m_costLabel) m_costLabel->setText(m_stepper->getValue());
    // Gives up one reference to the event, so a caller must pass one that this handler may
    // release.
    if (event) event->release();
}

void InventoryExtendUI::okHandler(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    // The callback or the hide event may lead to the popup's removal, and the guard keeps it alive
    // until both have run.
    engine::RetainGuard keep(this);
    // The opener gets the count before the hide event goes out. Without a stepper the count is
    // kMinSlots.
    m_callback->useCallback(engine::Integer::create(m_stepper ? m_stepper->getValue() : kMinSlots));
    postHide();
}

void InventoryExtendUI::returnHandler() { postHide(); }
