#pragma once

#include "shell/AccountFormWnd.h"

class ServerLoginWnd;

/// The registration form: a new account name and its password, checked here and registered
/// by the owning login screen.
class PlatformRegWnd : public AccountFormWnd {
public:
    /// Names of this many bytes or fewer are refused.
    static constexpr std::size_t kShortestRefusedName = 5;

    /// The form for `owner` (held weakly), autoreleased.
    static PlatformRegWnd* create(ServerLoginWnd* owner);

    void wqviewinit() override;

    /// OK: checks the boxes in order (name, password, name length, digits only); on success
    /// remembers the new name as the last login and asks the owner to register.
    void onOK();
    /// Back: the owner's own login road again.
    void onCancel();

private:
    PlatformRegWnd() = default;
    void onButton(const std::string& name) override;

    engine::WeakRef<ServerLoginWnd> m_owner;
};
