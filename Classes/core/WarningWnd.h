#pragma once

#include <string>

#include "engine/widget/ControlButton.h"
#include "ui/WQLayer.h"

class WQButton;
class WQCallbackContainer;
class WQLabel;

namespace engine {
class Touch;
}

/// The root scene's warning window (the update prompt of a version mismatch): a dimmed
/// screen, a backing, a text and OK / Cancel buttons. Either button calls the stored callback
/// with a boxed bool, true for OK. While on stage it takes every touch its buttons do not,
/// so nothing beneath it can be tapped.
class WarningWnd : public WQLayer {
public:
    /// The window's priority in the root scene: in front of everything, the mask included.
    static constexpr int TOUCH_PRIORITY = -128;
    static constexpr const char* BACKING_IMAGE = "warnwnd/warningback.png";
    static constexpr const char* OK_IMAGE = "warnwnd/btn_warn_ok.png";
    static constexpr const char* CANCEL_IMAGE = "warnwnd/btn_warn_cancel.png";
    /// Names of the two buttons.
    static constexpr const char* OK_BUTTON = "ok";
    static constexpr const char* CANCEL_BUTTON = "cancel";

    /// The window at 640 x 960 with an empty text and no callback; autoreleased.
    static WarningWnd* create();
    ~WarningWnd() override;

    void wqviewinit() override;

    /// The text shown.
    void setText(const std::string& text);
    /// Stores (target, selector) as the callback of both buttons (the target held weakly);
    /// null clears it.
    void setCallback(engine::Object* target, engine::SelCallFuncO selector);

    [[nodiscard]] WQLabel* getLabel() const { return m_label; }
    [[nodiscard]] WQButton* getOkButton() const { return m_ok; }
    [[nodiscard]] WQButton* getCancelButton() const { return m_cancel; }

    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onEnter() override;
    void onExit() override;

private:
    WarningWnd();
    void onButton(engine::Object* sender, engine::ControlEvents events);
    void attachButtons(bool attach);

    WQLabel* m_label = nullptr;
    WQButton* m_ok = nullptr;
    WQButton* m_cancel = nullptr;
    WQCallbackContainer* m_callback = nullptr;
};
