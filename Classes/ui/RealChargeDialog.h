#pragma once

#include <string>

#include "engine/widget/ControlButton.h"
#include "engine/widget/EditBox.h"
#include "ui/WQLayer.h"

class MaskImage;
class WQButton;
class WQCallbackContainer;

/// The top-up box: asks for an amount of ingots (proposing the last accepted one) and hands a
/// valid amount, as a boxed int, to its callback (the dialog hub's payment path), then posts
/// "RealChargeDialog.CLOSE" with the box as the object. An empty, zero, negative or too large
/// entry keeps the box open with a floating message.
class RealChargeDialog : public WQLayer, public engine::EditBoxDelegate {
public:
    static inline const std::string CLOSE = "RealChargeDialog.CLOSE";
    /// Largest amount accepted: the payment calls pass up to 100 times the amount as an int.
    static constexpr int kMaxAmount = 21474836;
    static constexpr int kMaxInputLength = 16;

    /// The box, built by its view step. Autoreleased.
    static RealChargeDialog* create();
    ~RealChargeDialog() override;

    void wqviewinit() override;

    /// Where an accepted amount goes (target held weakly).
    void setCallback(engine::Object* target, engine::SelCallFuncO selector);

    /// The OK button: validates the entry, remembers and reports the amount, closes.
    void okHandler(engine::Object* sender, engine::ControlEvents event);
    /// The close button: posts the close notification.
    void closeHandler(engine::Object* sender, engine::ControlEvents event);

    /// The amount an entry stands for, or 0 when it is refused (empty, not positive, above
    /// `kMaxAmount`).
    [[nodiscard]] static int parseAmount(const std::string& text);

    [[nodiscard]] engine::EditBox* getEditBox() const { return m_editBox; }
    [[nodiscard]] WQButton* getOkButton() const { return m_okButton; }
    [[nodiscard]] WQButton* getCloseButton() const { return m_closeButton; }

    // engine::EditBoxDelegate
    void editBoxReturn(engine::EditBox* box) override;

private:
    RealChargeDialog();
    void initControls();

    WQCallbackContainer* m_callback = nullptr;
    WQButton* m_closeButton = nullptr;
    WQButton* m_okButton = nullptr;
    engine::EditBox* m_editBox = nullptr;
};
