#pragma once

#include <string>

namespace engine {

/// File access: shipped assets under the asset root, and the per-user writable directory.
class FileUtils {
public:
    static FileUtils* getInstance();

    /// Folder that relative asset names are looked up in.
    void setAssetRoot(const std::string& root);
    [[nodiscard]] const std::string& getAssetRoot() const { return m_assetRoot; }

    /// Per-user writable folder, with a trailing "/"; created on first use.
    void setWritablePath(const std::string& path);
    [[nodiscard]] std::string getWritablePath();

    /// The full path of an asset name: absolute paths stay as they are, others are under the
    /// asset root.
    [[nodiscard]] std::string fullPathForFilename(const std::string& name) const;
    [[nodiscard]] bool isFileExist(const std::string& path) const;

    /// Reads a whole file (asset name or full path) into `out`; false when it cannot be read.
    bool getFileData(const std::string& name, std::string& out) const;
    /// The whole file as text, "" when it cannot be read.
    [[nodiscard]] std::string getStringFromFile(const std::string& name) const;

    /// Writes `data` to a full path atomically (temporary file then rename).
    bool writeFile(const std::string& fullPath, const std::string& data) const;
    /// Creates a folder and its parents; true when it exists afterwards.
    bool createDirectory(const std::string& path) const;

private:
    FileUtils();
    std::string m_assetRoot;
    std::string m_writablePath;
};

}  // namespace engine
