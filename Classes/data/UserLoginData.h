#pragma once

#include "core/HashMap.h"
#include "data/BasicInfo.h"
#include "data/RetainPtr.h"
#include "data/UserServerInfo.h"
#include "engine/base/Array.h"

class SysServerInfo;

/// The account server's login reply: the account, the game servers the player may choose and
/// the ids of the recently used ones.
class UserLoginData : public BasicInfo {
public:
    RECORD_CREATE_FUNC(UserLoginData)
    /// Creates the account, the recent list and the server map.
    bool init() override;

    /// Fills from [account, server rows, recent ids, ...]: the account from element 0 (the user
    /// id copied from it), the servers ending with exactly the rows of element 1 by id, the
    /// recent list with exactly the ids of element 2. No array changes nothing.
    void parseData(engine::Array* reply) override;

    /// The server of that id, or null.
    [[nodiscard]] SysServerInfo* getServerInfoById(int id) const;
    /// The server with the largest id (the first met of equal ids); null when none.
    [[nodiscard]] SysServerInfo* getLatestServerInfo() const;
    /// Every server in map order (new, autoreleased).
    [[nodiscard]] engine::Array* getServerInfoList() const;
    /// Empties and drops the server map; the next parseData makes a new one.
    void clearServerInfo();

    /// The account's user id.
    [[nodiscard]] int getUserId() const { return m_userId; }
    [[nodiscard]] UserServerInfo* getAccount() const { return m_account.get(); }
    /// Boxed ids of the recently used servers.
    [[nodiscard]] engine::Array* getRecentServers() const { return m_recent.get(); }

private:
    int m_userId = 0;
    RetainPtr<UserServerInfo> m_account;
    RetainPtr<engine::Array> m_recent;
    RetainPtr<HashMap> m_servers;  // null after clearServerInfo
};
