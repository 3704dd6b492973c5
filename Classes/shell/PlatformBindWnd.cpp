#include "shell/PlatformBindWnd.h"

#include "core/WQCallbackContainer.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"

PlatformBindWnd* PlatformBindWnd::create() { return finishCreate(new PlatformBindWnd()); }

PlatformBindWnd::~PlatformBindWnd() { engine::safeRelease(m_callback); }

void PlatformBindWnd::wqviewinit() {
    m_callback = WQCallbackContainer::create();
    m_callback->retain();
    buildForm({.titleFrame = "label_bind.png",
               .firstLabelId = "tqd_284",
               .secondLabelId = "tqd_285",
               .firstPlaceholderId = "InputNameDefault",
               .secondPlaceholderId = "InputPasswordDefault"});
    addButton("btn_queding_0.png", kLeftButtonX, kButtonY, BTN_OK);
    addButton("btn_fanhui_0.png", kRightButtonX, kButtonY, BTN_BACK);
    wqEnableTouch(true);
}

bool PlatformBindWnd::onTouchBegan(engine::Touch* touch) { return WQLayer::onTouchBegan(touch); }

void PlatformBindWnd::setCallback(engine::Object* target, engine::SelCallFuncO selector) {
    if (m_callback) m_callback->setCallBackFunc(target, selector, nullptr);
}

void PlatformBindWnd::onOK() {
    const std::string name = firstText();
    const std::string password = secondText();
    if (name.empty()) return refuse("tqd_286");
    if (password.empty()) return refuse("tqd_287");
    if (!m_callback || !m_callback->getCallbackTarget()) return;
    engine::Array* account =
        engine::Array::createWith({engine::String::create(name), engine::String::create(password)});
    m_callback->useCallback(engine::Array::createWith({engine::Bool::create(true), account}));
}

void PlatformBindWnd::onCancel() {
    if (!m_callback || !m_callback->getCallbackTarget()) return;
    m_callback->useCallback(engine::Array::createWith({engine::Bool::create(false), engine::Array::create()}));
}

void PlatformBindWnd::onButton(const std::string& name) {
    if (name == BTN_OK) onOK();
    if (name == BTN_BACK) onCancel();
}
