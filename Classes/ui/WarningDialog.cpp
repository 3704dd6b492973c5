/*
 * Shows a message over a dimmed screen and reports which button was tapped. `create` stores its
 * arguments before `finishCreate`, because that call leads to `wqviewinit`, which reads them. Both
 * button handlers end in `answer`, which calls the caller back first and then posts the close
 * notification; the box does not remove itself.
 */
#include "ui/WarningDialog.h"

#include "core/DesignSize.h"
#include "core/Global.h"
#include "core/WQCallbackContainer.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "ui/CommonTitleBgUI.h"
#include "ui/MaskImage.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

// Created here, not in `wqviewinit`, because `create` stores the callback before the view is
// built.
WarningDialog::WarningDialog() { m_callback = new WQCallbackContainer(); }

WarningDialog::~WarningDialog() {
    m_callback->clearCallback();
    engine::safeRelease(m_callback);
}

WarningDialog* WarningDialog::create(engine::Object* target, const std::string& message, const std::string& title,
                                     int kind, engine::SelCallFuncO selector, engine::Array* userData, bool fullMask) {
    auto* box = new WarningDialog();
    box->m_message = message;
    box->m_title = title;
    box->m_kind = kind;
    box->m_fullMask = fullMask;
    box->m_callback->setCallBackFunc(target, selector, userData);
    return finishCreate(box);
}

void WarningDialog::wqviewinit() {
    m_mask = MaskImage::addScreenDim(this, m_fullMask ? design_size::kHeight : 780);
    CommonTitleBgUI* frame = CommonTitleBgUI::create(500, 280, 80);
    // The centre line is 70 + 500 / 2 = 320, half the design width. The title (0 + 640 / 2) and
    // the message (100 + 440 / 2) share it.
    frame->setxas3(70);
    frame->setyas3(340);
    // Children of equal z are drawn in the order added, so the frame must precede the texts and
    // buttons.
    addChild(frame);

    m_titleLabel = TextFieldManager::createCommonText(design_size::kWidth, 80, m_title, TextFieldManager::DEFAULT_FONT,
                                                      22, TextFieldManager::BLACK_TEXT_COLOR);
    m_titleLabel->setxas3(0);
    m_titleLabel->setyas3(340);
    addChild(m_titleLabel);

    WQLabel* message = TextFieldManager::createCommonText(440, 110, m_message, TextFieldManager::DEFAULT_FONT, 22,
                                                          TextFieldManager::BLACK_TEXT_COLOR);
    message->setvAlign(engine::TextVAlignment::Top);
    message->setxas3(100);
    message->setyas3(425);
    addChild(message);

    // A kind outside the enum, such as 1, takes the last picture and still gets a cancel button,
    // since only `kOkOnly` returns early below.
    const char* firstImage = m_kind == kExchange ? "btn_exchange_0.png"
                             : m_kind == kCharge ? "btn_charge_0.png"
                                                 : "btn_queding_0.png";
    m_firstButton = WQButton::create(firstImage);
    // 241 is midway between 147 and 335, the left edges of the two-button layout.
    m_firstButton->setxas3(m_kind == kOkOnly ? 241 : 147);
    m_firstButton->setyas3(520);
    m_firstButton->addTargetWithActionForControlEvents(this, engine::controlSelector(&WarningDialog::quedingHandler),
                                                       engine::ControlEvent::kTouchUpInside);
    addChild(m_firstButton);
    if (m_kind == kOkOnly) return;
    m_cancelButton = WQButton::create("btn_quxiao_0.png");
    m_cancelButton->setxas3(335);
    m_cancelButton->setyas3(520);
    m_cancelButton->addTargetWithActionForControlEvents(this, engine::controlSelector(&WarningDialog::closeHandler),
                                                        engine::ControlEvent::kTouchUpInside);
    addChild(m_cancelButton);
}

void WarningDialog::quedingHandler(engine::Object* /*sender*/, engine::ControlEvents /*event*/) { answer(0); }

void WarningDialog::closeHandler(engine::Object* /*sender*/, engine::ControlEvents /*event*/) { answer(1); }

void WarningDialog::answer(int result) {
    // The callback may drop the last other reference to the box, which is still used afterwards.
    engine::RetainGuard keep(this);
    engine::Array* reply = engine::Array::create();
    reply->add(engine::Integer::create(result));
    // The user data goes in as one nested element: cancelling with [a, b] replies [1, [a, b]], and
    // without data just [1].
    if (engine::Object* userData = m_callback->callbackObject()) reply->add(userData);
    // Runs before the relogin test, so a relogin the callback starts also suppresses the close
    // notification.
    m_callback->useCallback(reply);
    // The box names itself, so that a box the callback opened in its place is not the one closed.
    if (!Global::relogin_flag) engine::NotificationCenter::getInstance()->postNotification(CLOSE, this);
}
