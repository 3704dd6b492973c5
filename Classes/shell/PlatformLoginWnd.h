#pragma once

#include <string>

#include "shell/AccountFormWnd.h"

class ServerLoginWnd;

/// The sign-in form of the game's own accounts, with the doors to registration and either
/// quick play (no remembered account), password change (a remembered account) or binding (a
/// remembered guest account). The login screen that owns it sends every request.
class PlatformLoginWnd : public AccountFormWnd {
public:
    /// The form for `owner` (held weakly), autoreleased.
    static PlatformLoginWnd* create(ServerLoginWnd* owner);
    ~PlatformLoginWnd() override;

    void wqviewinit() override;

    /// Fills the form from the remembered account of `cache` (a cache name; "" for none) and
    /// adds the buttons that account calls for.
    void initView(const std::string& cache);
    /// The login button: checks both boxes, then asks the owner to log in.
    void onBtnloginTouched();
    /// While an account request is out the buttons that send one wait (a second click of a
    /// double click must not send a second login).
    void setBusy(bool busy);
    /// After a refusal: the typed name stays in its box, the password box is emptied.
    void keepTypedName(const std::string& name);

private:
    PlatformLoginWnd() = default;
    void onButton(const std::string& name) override;

    engine::WeakRef<ServerLoginWnd> m_owner;
    std::string m_typedName;
    std::string m_typedPassword;
};
