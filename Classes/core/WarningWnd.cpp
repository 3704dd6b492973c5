/*
 * Builds a modal prompt and reports which of its two buttons was pressed. The children are made
 * once in wqviewinit, which has to run before setText because that writes to the label made there.
 * A press travels from the button through onButton to the callback container, which calls the
 * stored target with a boxed bool. Button actions and the touch registration are added in onEnter
 * and taken back in onExit.
 */
#include "core/WarningWnd.h"

#include "core/WQCallbackContainer.h"
#include "engine/base/Value.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"
#include "ui/WQScale9Image.h"

namespace {

constexpr const char* kMaskFrame = "cardmask.png";
// The backing's top-left corner; the text and the buttons hang from it.
constexpr float kBackX = 58.0f;
constexpr float kBackY = 330.0f;

}  // namespace

// Made with new rather than the autoreleasing create(), so the window holds its own reference
// until the destructor releases it.
WarningWnd::WarningWnd() { m_callback = new WQCallbackContainer(); }

WarningWnd* WarningWnd::create() { return finishCreate(new WarningWnd()); }

WarningWnd::~WarningWnd() { engine::safeRelease(m_callback); }

void WarningWnd::wqviewinit() {
    setTouchPriority(TOUCH_PRIORITY);
    if (WQScale9Image* mask = WQScale9Image::createScaleImage(kMaskFrame, getwidth(), getheight())) {
        mask->setOpacity(153);  // 0.6
        mask->setxas3(0.0f);
        mask->setyas3(0.0f);
        addChild(mask);
    }
    if (WQImage* back = WQImage::create(BACKING_IMAGE)) {
        back->setxas3(kBackX);
        back->setyas3(kBackY);
        addChild(back);
    }
    m_label = TextFieldManager::createCommonText(350.0f, 100.0f, "", TextFieldManager::DEFAULT_FONT, 24,
                                                 TextFieldManager::BLACK_TEXT_COLOR);
    m_label->setxas3(kBackX + 100.0f);
    m_label->setyas3(kBackY + 80.0f);
    addChild(m_label);

    m_ok = WQButton::create(OK_IMAGE);
    m_ok->setName(OK_BUTTON);
    // Offsets are from the backing's corner: OK lands at (58 + 80, 330 + 180) = (138, 510), Cancel
    // at (331, 510).
    m_ok->setxas3(kBackX + 80.0f);
    m_ok->setyas3(kBackY + 180.0f);
    addChild(m_ok);

    m_cancel = WQButton::create(CANCEL_IMAGE);
    m_cancel->setName(CANCEL_BUTTON);
    m_cancel->setxas3(kBackX + 273.0f);
    m_cancel->setyas3(kBackY + 180.0f);
    addChild(m_cancel);
}

void WarningWnd::setText(const std::string& text) { m_label->setString(text); }

void WarningWnd::setCallback(engine::Object* target, engine::SelCallFuncO selector) {
    m_callback->setCallBackFunc(target, selector, nullptr);
}

void WarningWnd::onButton(engine::Object* sender, engine::ControlEvents /*events*/) {
    // With no callback stored, or its target already destroyed, a press does nothing and the
    // window stays up.
    if (!m_callback->getCallbackTarget() || !m_callback->getCallbackSelector()) return;
    const bool ok = sender == m_ok;
    // The callback may close this window: keep it alive until the call returns.
    engine::RetainGuard guard(this);
    m_callback->useCallback(engine::Bool::create(ok));
}

// Removal names the same target, selector and event as the addition, so the two calls pair up.
void WarningWnd::attachButtons(bool attach) {
    for (WQButton* button : {m_ok, m_cancel}) {
        if (attach)
            button->addTargetWithActionForControlEvents(this, engine::controlSelector(&WarningWnd::onButton),
                                                        engine::ControlEvent::kTouchUpInside);
        else
            button->removeTargetWithActionForControlEvents(this, engine::controlSelector(&WarningWnd::onButton),
                                                           engine::ControlEvent::kTouchUpInside);
    }
}

// A hidden window declines the touch.
bool WarningWnd::onTouchBegan(engine::Touch* /*touch*/) { return isVisible(); }

void WarningWnd::onTouchEnded(engine::Touch* /*touch*/) {}

void WarningWnd::onEnter() {
    WQLayer::onEnter();
    attachButtons(true);
    registerTouch(getTouchPriority(), true);
}

void WarningWnd::onExit() {
    attachButtons(false);
    unregisterTouch();
    WQLayer::onExit();
}
