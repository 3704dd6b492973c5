/*
 * Keeps text and integer settings in one SQLite table, using one connection and two prepared
 * statements: a lookup and an insert-or-replace. The constructor runs open() and, if any step
 * fails, close(), so afterwards m_db is either null or comes with both statements ready. The
 * getters and setters test m_db first and rely on that pairing. A call binds its values, steps
 * once and lets StatementReset free the statement on return, so results must be copied out before
 * then.
 */
#include "engine/platform/UserDefault.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <memory>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

constexpr const char* kFileName = "UserDefault.sqlite";

std::unique_ptr<UserDefault>& sharedStore() {
    static std::unique_ptr<UserDefault> store;
    return store;
}

// Resets a statement after use so that it holds no read lock between calls.
struct StatementReset {
    sqlite3_stmt* statement;
    ~StatementReset() {
        sqlite3_reset(statement);
        // A reset keeps the bound values, so they are cleared separately; otherwise the last key
        // and value would stay in memory with the statement.
        sqlite3_clear_bindings(statement);
    }
};

}  // namespace

UserDefault* UserDefault::getInstance() {
    std::unique_ptr<UserDefault>& store = sharedStore();
    // Folder and name are joined without a separator, so the folder path has to end in one.
    if (!store) store = std::make_unique<UserDefault>(FileUtils::getInstance()->getWritablePath() + kFileName);
    return store.get();
}

// Pointers from earlier getInstance() calls dangle after this.
void UserDefault::destroyInstance() { sharedStore().reset(); }

UserDefault::UserDefault(const std::string& path) : m_path(path) {
    if (!open()) {
        log("UserDefault: cannot open %s; settings will not be kept", m_path.c_str());
        close();
    }
}

UserDefault::~UserDefault() { close(); }

bool UserDefault::open() {
    // The store holds account names: create it readable by the user alone.
    const int fd = ::open(m_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    // O_NOFOLLOW makes a symbolic link at the path fail here. The mode counts only when the file
    // is created, and an existing store keeps its contents.
    if (fd < 0) return false;
    ::close(fd);

    // A failed open can still leave a handle in m_db; the constructor's close() frees it.
    if (sqlite3_open_v2(m_path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        return false;
    // Waits up to 2000 ms for another connection's lock before a call fails as busy.
    sqlite3_busy_timeout(m_db, 2000);
    // FULL makes each committed write durable before the call returns; the rollback journal
    // keeps the file intact if the process dies mid-write.
    const char* setup =
        "PRAGMA synchronous=FULL;"
        "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value);";
    // The value column has no declared type, so text and integers are stored as they were bound.
    if (sqlite3_exec(m_db, setup, nullptr, nullptr, nullptr) != SQLITE_OK) {
        log("UserDefault: %s", sqlite3_errmsg(m_db));
        return false;
    }
    if (sqlite3_prepare_v2(m_db, "SELECT value FROM settings WHERE key = ?1", -1, &m_select, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(m_db,
                           "INSERT INTO settings (key, value) VALUES (?1, ?2) "
                           "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                           -1, &m_upsert, nullptr) != SQLITE_OK) {
        log("UserDefault: %s", sqlite3_errmsg(m_db));
        return false;
    }
    return true;
}

void UserDefault::close() {
    // Statements go before the connection, because sqlite3_close() refuses while one is alive.
    // Finalizing null does nothing, so a half-finished open() can be undone here too.
    sqlite3_finalize(m_select);
    sqlite3_finalize(m_upsert);
    m_select = nullptr;
    m_upsert = nullptr;
    if (m_db) sqlite3_close(m_db);
    m_db = nullptr;
}

bool UserDefault::findRow(const std::string& key) const {
    if (!m_db) return false;
    sqlite3_bind_text(m_select, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(m_select);
    // The statement stays on its row for the caller to read and then reset. A stored NULL counts
    // as absent.
    if (rc == SQLITE_ROW) return sqlite3_column_type(m_select, 0) != SQLITE_NULL;
    if (rc != SQLITE_DONE) log("UserDefault: cannot read a setting: %s", sqlite3_errmsg(m_db));
    return false;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    if (!m_db) return defaultValue;
    StatementReset reset{m_select};
    if (!findRow(key)) return defaultValue;
    // The text is fetched before its length because the fetch may convert the value: a stored
    // integer 42 becomes "42", length 2. The pointer is valid only until the reset, which runs
    // after the returned string is built.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_select, 0));
    const int length = sqlite3_column_bytes(m_select, 0);
    return text ? std::string(text, static_cast<std::size_t>(length)) : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const {
    if (!m_db) return defaultValue;
    StatementReset reset{m_select};
    if (!findRow(key)) return defaultValue;
    // SQLite converts stored text here: "12abc" reads as 12, and text with no leading number as 0,
    // not as the default.
    return sqlite3_column_int(m_select, 0);
}

bool UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    if (!m_db) return false;
    StatementReset reset{m_upsert};
    sqlite3_bind_text(m_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(m_upsert, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    // An insert yields no rows, so one step runs it to its end and commits it.
    if (sqlite3_step(m_upsert) != SQLITE_DONE) {
        log("UserDefault: cannot store a setting: %s", sqlite3_errmsg(m_db));
        return false;
    }
    return true;
}

bool UserDefault::setIntegerForKey(const std::string& key, int value) {
    if (!m_db) return false;
    StatementReset reset{m_upsert};
    sqlite3_bind_text(m_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(m_upsert, 2, value);
    if (sqlite3_step(m_upsert) != SQLITE_DONE) {
        log("UserDefault: cannot store a setting: %s", sqlite3_errmsg(m_db));
        return false;
    }
    return true;
}

}  // namespace engine
