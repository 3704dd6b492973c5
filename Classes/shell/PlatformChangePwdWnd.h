#pragma once

#include "shell/AccountFormWnd.h"

class ServerLoginWnd;

/// The password-change form: the current and the new password, both hidden, handed to the
/// owning login screen as [true, old, new] (or [false] for back).
class PlatformChangePwdWnd : public AccountFormWnd {
public:
    /// The form for `owner` (held weakly), autoreleased.
    static PlatformChangePwdWnd* create(ServerLoginWnd* owner);

    void wqviewinit() override;

    /// OK: both passwords must be given; then the owner's `changePlatformPsd([true, old, new])`.
    void onOK();
    /// Back: the owner's `changePlatformPsd([false])`.
    void onCancel();

private:
    PlatformChangePwdWnd() = default;
    void onButton(const std::string& name) override;

    engine::WeakRef<ServerLoginWnd> m_owner;
};
