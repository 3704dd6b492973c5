#include "shell/PlatformChangePwdWnd.h"

#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "shell/ServerLoginWnd.h"

PlatformChangePwdWnd* PlatformChangePwdWnd::create(ServerLoginWnd* owner) {
    auto* form = new PlatformChangePwdWnd();
    form->m_owner = owner;
    return finishCreate(form);
}

void PlatformChangePwdWnd::wqviewinit() {
    buildForm({.titleFrame = "label_change.png",
               .firstLabelId = "tqd_288",
               .secondLabelId = "tqd_289",
               .firstPlaceholderId = "curpass",
               .secondPlaceholderId = "newpass",
               .labelX = 90.0f,
               .firstLabelWidth = 160.0f,
               .secondLabelWidth = 120.0f,
               .firstHidden = true});
    addButton("btn_queding_0.png", kLeftButtonX, kButtonY, BTN_OK);
    addButton("btn_fanhui_0.png", kRightButtonX, kButtonY, BTN_BACK);
}

void PlatformChangePwdWnd::onOK() {
    const std::string oldPassword = firstText();
    const std::string newPassword = secondText();
    if (oldPassword.empty()) return refuse("tqd_290");
    if (newPassword.empty()) return refuse("tqd_291");
    // The account server takes both as typed.
    engine::Array* change = engine::Array::createWith(
        {engine::Bool::create(true), engine::String::create(oldPassword), engine::String::create(newPassword)});
    if (ServerLoginWnd* owner = m_owner.get()) owner->changePlatformPsd(change);
}

void PlatformChangePwdWnd::onCancel() {
    if (ServerLoginWnd* owner = m_owner.get())
        owner->changePlatformPsd(engine::Array::createWith({engine::Bool::create(false)}));
}

void PlatformChangePwdWnd::onButton(const std::string& name) {
    if (name == BTN_OK) onOK();
    if (name == BTN_BACK) onCancel();
}
