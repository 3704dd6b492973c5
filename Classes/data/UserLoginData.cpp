/*
 * Splits a login reply into the account, a map of servers by id and a list of recent ids. The
 * server map can be dropped by clearServerInfo and is remade by the next valid parseData, so the
 * lookups between them must accept a null map. The account and recent list stay in place
 * throughout.
 */
#include "data/UserLoginData.h"

#include "data/RecordReader.h"
#include "data/SysServerInfo.h"
#include "engine/base/Value.h"

bool UserLoginData::init() {
    m_account.reset(UserServerInfo::create());
    m_recent.reset(engine::Array::create());
    m_servers.reset(HashMap::create());
    return m_account && m_recent && m_servers;
}

void UserLoginData::parseData(engine::Array* reply) {
    const RecordReader reader(reply);
    if (!reader.valid()) return;
    m_account->parseData(reader.arrayAt(0));
    // Copied after the account has parsed its part; getUserId returns this copy, not the account's
    // current value.
    m_userId = m_account->getUserId();

    // The map may have been dropped by clearServerInfo; a new login brings a new one.
    if (!m_servers) m_servers.reset(HashMap::create());
    m_servers->clear();
    if (engine::Array* rows = reader.arrayAt(1)) {
        for (engine::Object* element : *rows) {
            auto* row = engine::as<engine::Array>(element);
            if (!row) continue;
            SysServerInfo* server = SysServerInfo::create();
            if (!server) continue;
            server->parseData(row);
            // Keyed by the id just parsed, so a later row with the same id replaces the earlier
            // one.
            m_servers->put(server->getId(), server);
        }
    }

    m_recent->clear();
    const RecordReader recent(reader.arrayAt(2));
    for (std::size_t i = 0; i < recent.size(); ++i) {
        int id = 0;
        if (recent.read(i, id)) m_recent->add(engine::Integer::create(id));
    }
}

SysServerInfo* UserLoginData::getServerInfoById(int id) const {
    return m_servers ? engine::as<SysServerInfo>(m_servers->get(id)) : nullptr;
}

SysServerInfo* UserLoginData::getLatestServerInfo() const {
    SysServerInfo* latest = nullptr;
    if (!m_servers) return nullptr;
    for (const auto& entry : *m_servers) {
        auto* server = engine::as<SysServerInfo>(entry.value);
        // The strict comparison keeps the first of equals.
        if (server && (!latest || server->getId() > latest->getId())) latest = server;
    }
    return latest;
}

engine::Array* UserLoginData::getServerInfoList() const {
    engine::Array* list = engine::Array::create();
    if (!m_servers) return list;
    for (const auto& entry : *m_servers) list->add(entry.value);
    return list;
}

void UserLoginData::clearServerInfo() {
    if (!m_servers) return;
    m_servers->clear();
    // From here getServerInfoById and getLatestServerInfo return null, and getServerInfoList an
    // empty list.
    m_servers.reset();
}
