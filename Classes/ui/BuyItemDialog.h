#pragma once

#include <string>

#include "engine/widget/ControlButton.h"
#include "ui/WQLayer.h"

namespace engine {
class Array;
}
class NumberSteper;
class ResLabel;
class WQButton;
class WQCallbackContainer;

/// The purchase box: how many units (1 to 99, never more than the player can pay for) of an
/// item to buy with one resource. It talks to no server: OK and cancel call the caller back
/// with [0 OK / 1 cancel, the user-data array or a `NullObject`, the chosen count] and post
/// "BuyItemDialog.close" with the box as the object.
class BuyItemDialog : public WQLayer {
public:
    static inline const std::string CLOSE = "BuyItemDialog.close";
    static constexpr int kMaxCount = 99;

    /// A box paying `unitPrice` of resource `resourceType` per unit, starting at `startCount`
    /// (kept within the counts offered). The target is held weakly; `userData` is retained
    /// until the callback ran or the box goes. Autoreleased.
    static BuyItemDialog* create(engine::Object* target, int resourceType, int unitPrice, int startCount,
                                 engine::SelCallFuncO selector, engine::Array* userData);
    ~BuyItemDialog() override;

    void wqviewinit() override;

    /// The largest count the player can pay for now, within 1 to 99 (99 for a free item).
    [[nodiscard]] static int affordableCount(int resourceType, int unitPrice);
    /// count x unit price in decimal followed by the resource's name.
    [[nodiscard]] std::string getCostStr() const;

    void okHandler(engine::Object* sender, engine::ControlEvents event);
    void closeHandler(engine::Object* sender, engine::ControlEvents event);
    /// The stepper moved: the count follows it and the cost is shown again. Releases the event.
    void valueChangedHandler(engine::Object* event);

    [[nodiscard]] int getCount() const { return m_count; }
    [[nodiscard]] NumberSteper* getStepper() const { return m_stepper; }
    [[nodiscard]] ResLabel* getCostLabel() const { return m_costLabel; }
    [[nodiscard]] WQButton* getOkButton() const { return m_okButton; }
    [[nodiscard]] WQButton* getCancelButton() const { return m_cancelButton; }

private:
    BuyItemDialog();
    void answer(int result);

    WQButton* m_okButton = nullptr;
    WQButton* m_cancelButton = nullptr;
    NumberSteper* m_stepper = nullptr;
    ResLabel* m_costLabel = nullptr;
    int m_unitPrice = 0;
    int m_resourceType = 0;
    int m_startCount = 1;
    int m_count = 1;
    WQCallbackContainer* m_callback = nullptr;
    engine::Array* m_userData = nullptr;
};
