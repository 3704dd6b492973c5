/*
 * Builds the bar and forwards taps on its button to whatever callback the owner has set. The title
 * picture is created on the first non-empty name and reused after that. The callback holder exists
 * from construction to destruction, so the owner can set a callback at any time in between.
 */
#include "ui/BackBarUI.h"

#include "core/DesignSize.h"
#include "core/WQCallbackContainer.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"

BackBarUI::BackBarUI() { m_callback = new WQCallbackContainer(); }

BackBarUI::~BackBarUI() {
    m_callback->clearCallback();
    engine::safeRelease(m_callback);
}

BackBarUI* BackBarUI::create() { return finishCreate(new BackBarUI()); }

void BackBarUI::wqviewinit() {
    m_background = WQImage::create("backbarbg.png");
    if (m_background) {
        m_background->setxas3(0);
        m_background->setyas3(0);
        addChild(m_background);
    }
    m_backButton = WQButton::create("bar_backbtn.png");
    m_backButton->setxas3(479);
    m_backButton->setyas3(3);
    m_backButton->addTargetWithActionForControlEvents(this, engine::controlSelector(&BackBarUI::onBackClicked),
                                                      engine::ControlEvent::kTouchUpInside);
    addChild(m_backButton);
}

void BackBarUI::settitleImgRes(const std::string& name) {
    m_titleName = name;
    if (name.empty()) return;
    if (m_titleImage) {
        m_titleImage->changeImage(name);
    } else {
        m_titleImage = WQImage::create(name);
        // The name stays stored when the picture can't be created, and a later call tries again.
        if (!m_titleImage) return;
        addChild(m_titleImage);
    }
    // Centred anew on each change because pictures differ in width: on a 640 wide design, one of
    // 200 starts at 220.
    m_titleImage->setxas3((design_size::kWidth - m_titleImage->getwidth()) / 2);
    m_titleImage->setyas3(3);
}

void BackBarUI::showBackBtn(bool show) { m_backButton->setVisible(show); }

void BackBarUI::setCallback(engine::Object* target, engine::SelCallFuncO selector, engine::Object* object) {
    m_callback->setCallBackFunc(target, selector, object);
}

void BackBarUI::onBackClicked(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    // Without a target, a tap does nothing.
    if (!m_callback->getCallbackTarget()) return;
    m_callback->useCallback(m_callback->callbackObject());
}
