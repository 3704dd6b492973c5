/*
 * Holds a single back button that leads home through LianwuLinks, and takes the button's size as
 * its own.
 */
#include "pve/LianwuBackBarUI.h"

#include "pve/LianwuLinks.h"
#include "ui/WQButton.h"

LianwuBackBarUI* LianwuBackBarUI::create() { return finishCreate(new LianwuBackBarUI()); }

void LianwuBackBarUI::wqviewinit() {
    // A second call returns here, so the button is not created and added twice.
    if (m_back) return;
    m_back = WQButton::create("btn_fanhui_green_0.png");
    m_back->setName("lianwu_back");
    m_back->setxas3(0);
    m_back->setyas3(0);
    m_back->addTargetWithActionForControlEvents(this, engine::controlSelector(&LianwuBackBarUI::onBack),
                                                engine::ControlEvent::kTouchUpInside);
    addChild(m_back);
    SetRealSize(m_back->getContentSize());
}

void LianwuBackBarUI::setBtnEnable(bool enabled) {
    if (!m_back) return;
    // A disabled control takes no touch either.
    m_back->setEnable(enabled);
}

void LianwuBackBarUI::onBack(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    // Going home may remove this bar, so it is kept alive until the handler returns.
    engine::RetainGuard keep(this);
    LianwuLinks::goHome();
}
