#pragma once

#include "ui/FullScreenUI.h"

class GuanliUI;
class SettingUI;

/// The system panel: the settings block (music, sound effects) and the account block.
class XitongUI : public FullScreenUI {
public:
    static XitongUI* create();
    void wqviewinit() override;

    [[nodiscard]] SettingUI* getSettingUI() const { return m_settingUI; }
    [[nodiscard]] GuanliUI* getGuanliUI() const { return m_guanliUI; }

private:
    XitongUI() = default;

    SettingUI* m_settingUI = nullptr;
    GuanliUI* m_guanliUI = nullptr;
};
