#pragma once

#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// The app's key/value store of small settings, kept in one SQLite table in the writable
/// folder. Every write is its own transaction and is durable when the call returns, so a
/// crash never loses or corrupts a stored setting. Main thread only.
///
/// Keys may hold account names, so they are never logged. A store that cannot be opened logs
/// the refusal once: reads give their defaults and writes report false.
class UserDefault {
public:
    /// The shared store, opened on first use in the writable folder.
    static UserDefault* getInstance();
    /// Closes the shared store; the next getInstance() opens it again (tests, shutdown).
    static void destroyInstance();

    /// Opens (creating when absent) the store at the full path `path`.
    explicit UserDefault(const std::string& path);
    ~UserDefault();
    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

    /// The text stored under `key`, or `defaultValue` when there is none.
    [[nodiscard]] std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;
    /// The int stored under `key`, or `defaultValue` when there is none.
    [[nodiscard]] int getIntegerForKey(const std::string& key, int defaultValue = 0) const;

    /// Stores `value` under `key` (replacing any value); false when it could not be stored.
    bool setStringForKey(const std::string& key, const std::string& value);
    /// Stores `value` under `key` (replacing any value); false when it could not be stored.
    bool setIntegerForKey(const std::string& key, int value);

    [[nodiscard]] bool isOpen() const { return m_db != nullptr; }
    [[nodiscard]] const std::string& getPath() const { return m_path; }

private:
    bool open();
    void close();
    // Runs the prepared lookup for `key`; true with the statement on its row when found.
    bool findRow(const std::string& key) const;

    std::string m_path;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_select = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
};

}  // namespace engine
