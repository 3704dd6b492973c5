#pragma once

#include "engine/widget/ControlButton.h"
#include "ui/WQLayer.h"

class WQButton;

/// The training ground's back bar: one button that leads home. It follows the fight lock.
class LianwuBackBarUI : public WQLayer {
public:
    static LianwuBackBarUI* create();
    void wqviewinit() override;

    void setBtnEnable(bool enabled);
    void onBack(engine::Object* sender, engine::ControlEvents event);

    [[nodiscard]] WQButton* getBackButton() const { return m_back; }

private:
    LianwuBackBarUI() = default;

    WQButton* m_back = nullptr;
};
