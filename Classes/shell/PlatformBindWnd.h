#pragma once

#include "shell/AccountFormWnd.h"

class WQCallbackContainer;

/// The form that turns a guest account into a named one: a name and a password, handed to
/// whoever opened it as [true, [name, password]] (the password as typed), or [false, []] for
/// back. It sends nothing itself.
class PlatformBindWnd : public AccountFormWnd {
public:
    /// An empty form, autoreleased; set its callback before showing it.
    static PlatformBindWnd* create();
    ~PlatformBindWnd() override;

    void wqviewinit() override;
    /// Uses the panel's hit test.
    bool onTouchBegan(engine::Touch* touch) override;

    /// Where the answer goes: (target, selector), the target held weakly.
    void setCallback(engine::Object* target, engine::SelCallFuncO selector);
    [[nodiscard]] WQCallbackContainer* getCallbackHolder() const { return m_callback; }

    /// OK: both boxes must be filled; then the callback with [true, [name, password]].
    void onOK();
    /// Back: the callback with [false, []].
    void onCancel();

private:
    PlatformBindWnd() = default;
    void onButton(const std::string& name) override;

    WQCallbackContainer* m_callback = nullptr;
};
