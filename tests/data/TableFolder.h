/*
 * Creates a temporary folder with configuration table files and points the engine's asset root at
 * it for as long as the object lives. The constructor makes the folder, writes the known tables
 * through write and only then switches the root; the destructor switches back and deletes the
 * folder. Because each object remembers the root it found, objects that overlap must be destroyed
 * in reverse order of creation.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "data/JsonInfoType.h"
#include "engine/platform/FileUtils.h"

/// A throw-away asset root holding configuration tables "data/sys_" + type + ".json". Every
/// one of the 31 tables is written as an empty array unless set otherwise; a table set to
/// `kMissing` is not written at all. While alive, the folder is the engine's asset root.
class TableFolder {
public:
    // Starts with a control character, which JSON does not allow unescaped, so no valid table text
    // can be mistaken for this marker.
    static constexpr const char* kMissing = "\x01missing";

    explicit TableFolder(const std::map<std::string, std::string>& tables);
    ~TableFolder();
    // A copy would delete the same folder and restore the root a second time.
    TableFolder(const TableFolder&) = delete;
    TableFolder& operator=(const TableFolder&) = delete;

    /// Rewrites one table file (or removes it with kMissing).
    void write(const std::string& type, const std::string& text) const;
    [[nodiscard]] const std::string& root() const { return m_root; }

private:
    std::string m_root;
    std::string m_previousRoot;
};

namespace table_folder_detail {

// Holds addresses rather than copies of the strings, so building this list does not depend on the
// strings having been initialised first. The constructor walks this list and not the caller's map:
// a map key that is not listed here is ignored without notice.
inline const std::string* const kTypes[] = {
    &JsonInfoType::HERO,
    &JsonInfoType::BOOK,
    &JsonInfoType::HUJIA,
    &JsonInfoType::WUQI,
    &JsonInfoType::ZUOQI,
    &JsonInfoType::CARDEXP,
    &JsonInfoType::RARELEVEL,
    &JsonInfoType::SHOPCARD,
    &JsonInfoType::SHOPITEM,
    &JsonInfoType::ZHUJIAOSHENGJI,
    &JsonInfoType::JIESHU,
    &JsonInfoType::NEILIPRICE,
    &JsonInfoType::TILIPRICE,
    &JsonInfoType::DUIQIANPRICE,
    &JsonInfoType::PLAYERLEVELGROUP,
    &JsonInfoType::ARENARANKREWARD,
    &JsonInfoType::RESETSINGLETOWERCOST,
    &JsonInfoType::ARENAEXCHANGEREWARD,
    &JsonInfoType::TOWER_CHONGCHOU,
    &JsonInfoType::VIPINFO,
    &JsonInfoType::QUESTINFO,
    &JsonInfoType::SKILL,
    &JsonInfoType::DAILY_ACTION,
    &JsonInfoType::XIALV_LEVEL,
    &JsonInfoType::HUNJIE_LEVEL,
    &JsonInfoType::ONLINE_REWARD,
    &JsonInfoType::SIGNIN_REWARD,
    &JsonInfoType::QINMI_HUDONG,
    &JsonInfoType::GUIDE,
    &JsonInfoType::JINJIEDAN,
    &JsonInfoType::WORDFILTER,
};

}  // namespace table_folder_detail

inline TableFolder::TableFolder(const std::map<std::string, std::string>& tables) {
    std::string pattern = (std::filesystem::temp_directory_path() / "cardrpg-tables-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the buffer itself with a unique suffix, which is why the
    // pattern is a modifiable string and is copied to m_root only afterwards.
    if (mkdtemp(pattern.data())) m_root = pattern;
    std::filesystem::create_directories(std::filesystem::path(m_root) / "data");
    for (const std::string* type : table_folder_detail::kTypes) {
        auto found = tables.find(*type);
        write(*type, found == tables.end() ? "[]" : found->second);
    }
    auto* files = engine::FileUtils::getInstance();
    // Must be read before the next line overwrites it, or the destructor would have nothing to go
    // back to.
    m_previousRoot = files->getAssetRoot();
    files->setAssetRoot(m_root);
}

inline TableFolder::~TableFolder() {
    // The root is restored before the files disappear, so the engine does not point at a deleted
    // folder. The error code overload keeps a failed removal from throwing out of the destructor.
    engine::FileUtils::getInstance()->setAssetRoot(m_previousRoot);
    std::error_code ec;
    std::filesystem::remove_all(m_root, ec);
}

inline void TableFolder::write(const std::string& type, const std::string& text) const {
    const std::filesystem::path path = std::filesystem::path(m_root) / "data" / ("sys_" + type + ".json");
    std::error_code ec;
    // Removing first serves both cases: for kMissing it is the whole job, and for other text a new
    // file follows. The error code absorbs a failed removal.
    std::filesystem::remove(path, ec);
    if (text == kMissing) return;
    // Binary mode stores the text byte for byte, and the stream closes on return, so the file is
    // complete once write has finished.
    std::ofstream out(path, std::ios::binary);
    out << text;
}
