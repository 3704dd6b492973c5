#include "shell/PlatformRegWnd.h"

#include "core/CStringUtil.h"
#include "core/Cookie.h"
#include "core/Global.h"
#include "shell/ServerLoginWnd.h"

PlatformRegWnd* PlatformRegWnd::create(ServerLoginWnd* owner) {
    auto* form = new PlatformRegWnd();
    form->m_owner = owner;
    return finishCreate(form);
}

void PlatformRegWnd::wqviewinit() {
    buildForm({.titleFrame = "label_reg.png",
               .firstLabelId = "tqd_284",
               .secondLabelId = "tqd_285",
               .firstPlaceholderId = "InputNameDefault",
               .secondPlaceholderId = "InputPasswordDefault"});
    addButton("btn_queding_0.png", kLeftButtonX, kButtonY, BTN_OK);
    addButton("btn_fanhui_0.png", kRightButtonX, kButtonY, BTN_BACK);
}

void PlatformRegWnd::onOK() {
    const std::string name = firstText();
    const std::string password = secondText();
    if (name.empty()) return refuse("tqd_286");
    if (password.empty()) return refuse("tqd_287");
    if (name.size() <= kShortestRefusedName) return refuse("tqd_294");
    if (CStringUtil::is_digit(name) == 0) return refuse("tqd_295");
    Cookie::setLastLoginName(Global::createCacheName(name));
    if (ServerLoginWnd* owner = m_owner.get()) owner->regPlatform(name, password);
}

void PlatformRegWnd::onCancel() {
    if (ServerLoginWnd* owner = m_owner.get()) owner->showOwnLoginWnd();
}

void PlatformRegWnd::onButton(const std::string& name) {
    if (name == BTN_OK) onOK();
    if (name == BTN_BACK) onCancel();
}
