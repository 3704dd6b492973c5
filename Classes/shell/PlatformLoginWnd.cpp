#include "shell/PlatformLoginWnd.h"

#include "core/Cookie.h"
#include "shell/ServerLoginWnd.h"
#include "ui/WQButton.h"

PlatformLoginWnd* PlatformLoginWnd::create(ServerLoginWnd* owner) {
    auto* form = new PlatformLoginWnd();
    form->m_owner = owner;
    return finishCreate(form);
}

PlatformLoginWnd::~PlatformLoginWnd() {
    m_typedName.clear();
    m_typedPassword.clear();
}

void PlatformLoginWnd::wqviewinit() {
    buildForm({.titleFrame = "label_login.png",
               .firstLabelId = "tqd_284",
               .secondLabelId = "tqd_285",
               .firstPlaceholderId = "InputNameDefault",
               .secondPlaceholderId = "InputPasswordDefault"});
    addButton("btnlogin_up.png", kLeftButtonX, kButtonY, BTN_LOGIN);
}

void PlatformLoginWnd::initView(const std::string& cache) {
    m_typedName = cache.empty() ? "" : Cookie::getCachedUserName(cache);
    m_typedPassword.clear();
    if (!m_typedName.empty()) {
        m_typedPassword = Cookie::getCachedUserPassword(cache);
        if (Cookie::getTiyanState(cache) == 1) {
            addButton("btnbind_up.png", kRightButtonX, kButtonY, BTN_BIND);
        } else {
            addButton("btnreg_up.png", 460.0f, 380.0f, BTN_REGISTER);
            addButton("btnchk_up.png", kRightButtonX, kButtonY, BTN_CHANGE_PASSWORD);
        }
    } else {
        addButton("btnreg_up.png", 460.0f, 380.0f, BTN_REGISTER);
        addButton("btnfast_up.png", kRightButtonX, kButtonY, BTN_FAST);
    }
    setTexts(m_typedName, m_typedPassword);
}

void PlatformLoginWnd::onBtnloginTouched() {
    m_typedName = firstText();
    m_typedPassword = secondText();
    if (m_typedName.empty()) return refuse("tqd_286");
    if (m_typedPassword.empty()) return refuse("tqd_287");
    ServerLoginWnd* owner = m_owner.get();
    if (owner && owner->getRequestOut().empty()) owner->loginPlatform(m_typedName, m_typedPassword, false);
}

void PlatformLoginWnd::setBusy(bool busy) {
    for (const std::string& name : {BTN_LOGIN, BTN_FAST})
        if (WQButton* button = getButton(name)) button->setEnable(!busy);
}

void PlatformLoginWnd::keepTypedName(const std::string& name) {
    m_typedName = name;
    m_typedPassword.clear();
    setTexts(m_typedName, m_typedPassword);
}

void PlatformLoginWnd::onButton(const std::string& name) {
    ServerLoginWnd* owner = m_owner.get();
    if (name == BTN_LOGIN) {
        if (owner) owner->loginTapped();
        onBtnloginTouched();
    } else if (!owner) {
        return;
    } else if (name == BTN_REGISTER) {
        owner->showOwnRegWnd();
    } else if (name == BTN_FAST) {
        owner->tiyanPlatform();
    } else if (name == BTN_CHANGE_PASSWORD) {
        owner->showChangePsdRegWnd();
    } else if (name == BTN_BIND) {
        owner->showBindWnd();
    }
}
