#pragma once

#include <string>

#include "data/BasicInfo.h"

/// The platform account: [user id, account name, password, text 3, last server, guest]. The
/// password is kept in memory only and never logged.
class UserServerInfo : public BasicInfo {
public:
    RECORD_CREATE_FUNC(UserServerInfo)

    /// Fills the six fields; no array changes nothing, and a missing or wrong-typed element
    /// keeps its field.
    void parseData(engine::Array* data) override;

    [[nodiscard]] int getUserId() const { return m_userId; }
    [[nodiscard]] const std::string& getAccountName() const { return m_accountName; }
    [[nodiscard]] const std::string& getPassword() const { return m_password; }
    [[nodiscard]] const std::string& getText3() const { return m_text3; }
    /// Id of the server the account last played on.
    [[nodiscard]] int getLastServer() const { return m_lastServer; }
    /// 1 for a guest account.
    [[nodiscard]] int getGuest() const { return m_guest; }

    void setAccountName(const std::string& name) { m_accountName = name; }
    /// A successful bind replaces the password.
    void setPassword(const std::string& password) { m_password = password; }
    /// A successful bind makes a guest account a named one.
    void setGuest(int guest) { m_guest = guest; }

private:
    int m_userId = 0;
    std::string m_accountName;
    std::string m_password;
    std::string m_text3;
    int m_lastServer = 0;
    int m_guest = 0;
};
