/*
 * Stacks the settings block above the account block at fixed as3 offsets, then has the base panel
 * show its back bar.
 */
#include "shell/XitongUI.h"

#include "shell/GuanliUI.h"
#include "shell/SettingUI.h"

XitongUI* XitongUI::create() { return finishCreate(new XitongUI()); }

void XitongUI::wqviewinit() {
    FullScreenUI::wqviewinit();
    m_settingUI = SettingUI::create();
    m_settingUI->setxas3(0);
    m_settingUI->setyas3(95);
    addChild(m_settingUI);
    m_guanliUI = GuanliUI::create();
    m_guanliUI->setxas3(0);
    m_guanliUI->setyas3(445);
    addChild(m_guanliUI);
    showBackBar("xitongshezhi");
}
