/*
 * Runs a popup with two exits that share m_closed: whichever runs first sets it, so the callback
 * is used at most once and one close event is posted. The callback container is made in create()
 * before finishCreate(), which lets setcallback() and both exits use it without a null test. The
 * popup does not remove itself; it only announces the close.
 */
#include "rewards_shop/ChargeTipsUI.h"

#include "core/TextManager.h"
#include "core/WQCallbackContainer.h"
#include "core/WQEvent.h"
#include "engine/base/Array.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {
constexpr float kTitleShift = 60;
constexpr int kTitleSize = 38;
}  // namespace

ChargeTipsUI* ChargeTipsUI::create() {
    auto* popup = new ChargeTipsUI();
    popup->m_callback = new WQCallbackContainer();
    return finishCreate(popup);
}

ChargeTipsUI::~ChargeTipsUI() { engine::safeRelease(m_callback); }

void ChargeTipsUI::setcallback(engine::Object* target, engine::SelCallFuncO callback) {
    m_callback->setCallBackFunc(target, callback, nullptr);
}

void ChargeTipsUI::wqviewinit() {
    initType(0, true);
    setNeedClose(true);
    setTitle(TextManager::getInstance()->getTextByTid("tqd_147"));
    // The title (the shortage's own text) is centred left of the close button, so that it
    // shows whole.
    if (WQLabel* title = getTitleLabel()) {
        title->setfontSize(kTitleSize);
        title->setxas3(title->getxas3() - kTitleShift);
    }
    // Without a background the panel is taken as centred across a width of 640 with its top at 45,
    // so the picture and the button still get sensible places.
    const float left = getBackground() ? getBackground()->getxas3() : (640 - DIBAN_WIDTH) / 2.0f;
    const float top = getBackground() ? getBackground()->getyas3() : 45;
    if (WQImage* picture = WQImage::create("chongzhi.png")) {
        picture->setxas3(left + (DIBAN_WIDTH - picture->getwidth()) / 2);
        picture->setyas3(top + (DIBAN_HEIGHT - picture->getheight()) / 2);
        addChild(picture);
    }
    m_chargeButton = WQButton::create("btn_charge_0.png");
    m_chargeButton->setxas3(left + (DIBAN_WIDTH - m_chargeButton->getwidth()) / 2);
    m_chargeButton->setyas3(getBottomButtonPosY());
    m_chargeButton->addTargetWithActionForControlEvents(this, engine::controlSelector(&ChargeTipsUI::onCharge),
                                                        engine::ControlEvent::kTouchUpInside);
    addChild(m_chargeButton);
}

void ChargeTipsUI::onCharge(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    if (m_closed) return;
    // The callback or a listener of the close event may drop the last reference to the popup, so
    // the guard keeps it alive until the method ends. The flag is set before the callback, so a
    // tap or return triggered from inside it finds the popup already closed.
    engine::RetainGuard guard(this);
    m_closed = true;
    if (m_callback->getCallbackTarget()) m_callback->useCallback(engine::Array::create());
    m_callback->clearCallback();
    close();
}

// Leaves without using the callback: it is cleared first, so the caller hears only the close
// event.
void ChargeTipsUI::returnHandler() {
    if (m_closed) return;
    engine::RetainGuard guard(this);
    m_closed = true;
    m_callback->clearCallback();
    close();
}

void ChargeTipsUI::close() { WQEvent::dispatchEvent(WQEvent::create(CLOSE, engine::Array::create())); }
