#pragma once

#include "ui/PopUI.h"

class WQButton;
class WQCallbackContainer;
class WQImage;

/// The offer to top up when ingots run short. Its top-up button calls the caller back with
/// an empty array and then posts "chargetipsUI.close"; its close button only posts the close.
/// Either ends the popup once: later taps do nothing. The dialog hub removes it on the close.
class ChargeTipsUI : public PopUI {
public:
    static constexpr const char* CLOSE = "chargetipsUI.close";

    static ChargeTipsUI* create();
    ~ChargeTipsUI() override;
    void wqviewinit() override;
    void returnHandler() override;
    /// The caller's callback (target held weakly).
    void setcallback(engine::Object* target, engine::SelCallFuncO callback);

    [[nodiscard]] WQButton* getChargeButton() const { return m_chargeButton; }

private:
    ChargeTipsUI() = default;
    void onCharge(engine::Object* sender, engine::ControlEvents event);
    void close();

    WQCallbackContainer* m_callback = nullptr;
    WQButton* m_chargeButton = nullptr;
    bool m_closed = false;
};
