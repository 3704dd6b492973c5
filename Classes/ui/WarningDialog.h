#pragma once

#include <string>

#include "engine/widget/ControlButton.h"
#include "ui/WQLayer.h"

namespace engine {
class Array;
}
class MaskImage;
class WQButton;
class WQCallbackContainer;
class WQLabel;

/// The modal message box with one or two buttons, opened by the dialog hub. A tap on a
/// button calls the caller back with [0 for the first button / 1 for cancel, then the
/// caller's user-data array when one was given] and posts "WarningDialog.close" with the box
/// as the object (not during a relogin); the hub then removes the box.
class WarningDialog : public WQLayer {
public:
    static inline const std::string CLOSE = "WarningDialog.close";

    /// Kinds: 0 OK only, 2 exchange + cancel, 3 top up + cancel, any other OK + cancel.
    enum Kind { kOkOnly = 0, kExchange = 2, kCharge = 3 };

    /// A box over a mask of 640 x 960 (`fullMask`) or 640 x 780. `userData` is retained until
    /// the box is destroyed. The target is held weakly. Autoreleased.
    static WarningDialog* create(engine::Object* target, const std::string& message, const std::string& title, int kind,
                                 engine::SelCallFuncO selector, engine::Array* userData, bool fullMask);
    ~WarningDialog() override;

    void wqviewinit() override;

    /// The first button's tap: result 0.
    void quedingHandler(engine::Object* sender, engine::ControlEvents event);
    /// The cancel button's tap: result 1.
    void closeHandler(engine::Object* sender, engine::ControlEvents event);

    [[nodiscard]] int getKind() const { return m_kind; }
    [[nodiscard]] const std::string& getMessage() const { return m_message; }
    [[nodiscard]] const std::string& getTitle() const { return m_title; }
    [[nodiscard]] WQButton* getFirstButton() const { return m_firstButton; }
    /// Null in kind 0.
    [[nodiscard]] WQButton* getCancelButton() const { return m_cancelButton; }
    [[nodiscard]] MaskImage* getMask() const { return m_mask; }

private:
    WarningDialog();
    void answer(int result);

    WQButton* m_firstButton = nullptr;
    WQButton* m_cancelButton = nullptr;
    WQLabel* m_titleLabel = nullptr;
    MaskImage* m_mask = nullptr;
    int m_kind = 0;
    std::string m_message;
    std::string m_title;
    WQCallbackContainer* m_callback = nullptr;
    bool m_fullMask = true;
};
