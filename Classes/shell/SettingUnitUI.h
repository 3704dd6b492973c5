#pragma once

#include "engine/widget/ControlButton.h"
#include "ui/WQLayer.h"

class WQButton;

/// One row of the settings block: the caption of a setting type and an on/off toggle. A tap
/// flips the value and posts "setting_changed" [type, new value].
class SettingUnitUI : public WQLayer {
public:
    static SettingUnitUI* create(int type, int value);
    void wqviewinit() override;
    void onToggle(engine::Object* sender, engine::ControlEvents event);

    [[nodiscard]] int getType() const { return m_type; }
    [[nodiscard]] int getValue() const { return m_value; }
    [[nodiscard]] WQButton* getToggle() const { return m_toggle; }

private:
    SettingUnitUI() = default;
    void showValue();

    int m_type = 0;
    int m_value = 0;
    WQButton* m_toggle = nullptr;
};
