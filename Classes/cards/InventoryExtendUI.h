#pragma once

#include "engine/base/Object.h"
#include "engine/widget/ControlButton.h"
#include "ui/PopUI.h"

class NumberSteper;
class ResLabel;
class WQButton;
class WQCallbackContainer;

/// The bag-extension popup: how many bag slots to buy (1 to 99) and their price in ingots.
/// OK calls back with the boxed count; OK and the close button both post "hideExtendUI",
/// on which the hub removes the popup.
class InventoryExtendUI : public PopUI {
public:
    static constexpr int kMinSlots = 1;
    static constexpr int kMaxSlots = 99;
    static constexpr int kIngots = 2;

    /// The popup calling (target, selector) back (target held weakly). Autoreleased.
    static InventoryExtendUI* create(engine::Object* target, engine::SelCallFuncO selector);
    ~InventoryExtendUI() override;
    void wqviewinit() override;
    void returnHandler() override;

    void okHandler(engine::Object* sender, engine::ControlEvents event);
    /// The stepper's "valueChanged": the price follows the count.
    void valueChangedHandler(engine::Object* event);

    [[nodiscard]] NumberSteper* getStepper() const { return m_stepper; }
    [[nodiscard]] ResLabel* getCostLabel() const { return m_costLabel; }
    [[nodiscard]] WQButton* getOkButton() const { return m_okButton; }

private:
    InventoryExtendUI();

    NumberSteper* m_stepper = nullptr;
    ResLabel* m_costLabel = nullptr;
    WQButton* m_okButton = nullptr;
    WQCallbackContainer* m_callback = nullptr;
};
