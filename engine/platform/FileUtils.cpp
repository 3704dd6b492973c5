/*
 * Finds, reads and writes files for the game. Relative names are resolved against the asset root
 * for reading, while writeFile takes its path as given. The writable directory is chosen on first
 * use unless setWritablePath has named one. Failures come back as false or an empty string.
 */
#include "engine/platform/FileUtils.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"

#ifndef ENGINE_DEFAULT_ASSET_ROOT
// Used when the build defines no root; being relative, it depends on the working directory.
#define ENGINE_DEFAULT_ASSET_ROOT "assets"
#endif

namespace engine {
namespace fs = std::filesystem;

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

FileUtils::FileUtils() : m_assetRoot(ENGINE_DEFAULT_ASSET_ROOT) {}

void FileUtils::setAssetRoot(const std::string& root) { m_assetRoot = root; }

void FileUtils::setWritablePath(const std::string& path) {
    m_writablePath = path;
    // The closing slash lets callers append a file name directly; an empty path stays empty and
    // means not chosen yet.
    if (!m_writablePath.empty() && m_writablePath.back() != '/') m_writablePath += '/';
}

std::string FileUtils::getWritablePath() {
    if (m_writablePath.empty()) {
        std::string base;
        if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
            base = xdg;
        else if (const char* home = std::getenv("HOME"); home && *home)
            base = std::string(home) + "/.local/share";
        else
            base = fs::temp_directory_path().string();
        setWritablePath(base + "/cardrpg");
    }
    // Runs on each call, so a directory deleted meanwhile is made again.
    createDirectory(m_writablePath);
    return m_writablePath;
}

// With the root "assets", "a.png" becomes "assets/a.png"; a name starting with a slash is returned
// unchanged.
std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return "";
    if (name.front() == '/') return name;
    if (m_assetRoot.empty()) return name;
    return m_assetRoot + (m_assetRoot.back() == '/' ? "" : "/") + name;
}

bool FileUtils::isFileExist(const std::string& path) const {
    std::error_code ec;
    return fs::is_regular_file(fullPathForFilename(path), ec);
}

bool FileUtils::getFileData(const std::string& name, std::string& out) const {
    out.clear();
    const std::string path = fullPathForFilename(name);
    if (path.empty()) return false;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    bool ok = std::fseek(file, 0, SEEK_END) == 0;
    long size = ok ? std::ftell(file) : -1;
    if (size < 0 || std::fseek(file, 0, SEEK_SET) != 0) {
        std::fclose(file);
        return false;
    }
    out.resize(static_cast<std::size_t>(size));
    // An empty file skips the read and counts as success with empty data.
    std::size_t read = size > 0 ? std::fread(out.data(), 1, out.size(), file) : 0;
    std::fclose(file);
    if (read != out.size()) {
        out.clear();
        return false;
    }
    return true;
}

// Gives "" for an unreadable file as well as an empty one; getFileData tells them apart.
std::string FileUtils::getStringFromFile(const std::string& name) const {
    std::string data;
    getFileData(name, data);
    return data;
}

// Writes beside the target and then renames, so a failed write leaves the old file in place. The
// inner block closes the stream before the rename.
bool FileUtils::writeFile(const std::string& fullPath, const std::string& data) const {
    const std::string temp = fullPath + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            log("FileUtils: cannot write %s", fullPath.c_str());
            return false;
        }
        out.write(data.data(), static_cast<std::streamsize>(data.size()));
        if (!out) {
            log("FileUtils: cannot write %s", fullPath.c_str());
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, fullPath, ec);
    if (ec) {
        fs::remove(temp, ec);
        log("FileUtils: cannot write %s", fullPath.c_str());
        return false;
    }
    return true;
}

bool FileUtils::createDirectory(const std::string& path) const {
    std::error_code ec;
    fs::create_directories(path, ec);
    // create_directories returns false for a directory that already exists, so the result comes
    // from this check.
    return fs::is_directory(path, ec);
}

}  // namespace engine
