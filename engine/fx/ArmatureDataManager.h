#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/fx/ArmatureData.h"

namespace engine {

/// The registry of editor exports: armatures and their movements by name, and the atlas
/// sheets their pictures come from.
///
/// An export file is read once, however often it is registered; each registration may add
/// an atlas sheet (a picture with its frame list) to the sprite-frame cache. Names are
/// global: an armature registered later under a name that is taken replaces the earlier
/// one. Unloading an export forgets what it defined and removes its sheets' frames and
/// pictures from the caches; armatures already made keep working.
class ArmatureDataManager {
public:
    static ArmatureDataManager* getInstance();
    /// Forgets every export (tests, shutdown); the caches are left to their owners.
    static void destroyInstance();

    /// Registers an export with the atlas sheets it names itself (config_png_path and
    /// config_file_path, relative to the export's folder). False (logged) when the export
    /// cannot be read.
    bool addArmatureFileInfo(const std::string& exportJson);
    /// Registers an export with one atlas sheet: `image` and its frame list `plist`.
    bool addArmatureFileInfo(const std::string& image, const std::string& plist, const std::string& exportJson);
    /// Unloads an export (ignored when it is not registered).
    void removeArmatureFileInfo(const std::string& exportJson);
    [[nodiscard]] bool isExportLoaded(const std::string& exportJson) const;

    /// The armature or animation of that name, or null.
    [[nodiscard]] std::shared_ptr<const ArmatureData> getArmatureData(const std::string& name) const;
    [[nodiscard]] std::shared_ptr<const AnimationData> getAnimationData(const std::string& name) const;

private:
    struct Sheet {
        std::string image;
        std::string plist;
    };
    struct Export {
        ArmatureExport data;
        std::vector<Sheet> sheets;
    };
    ArmatureDataManager() = default;
    Export* load(const std::string& exportJson);
    void addSheet(Export& entry, const std::string& image, const std::string& plist);

    std::map<std::string, Export> m_exports;  // by full path
    std::map<std::string, std::shared_ptr<const ArmatureData>> m_armatures;
    std::map<std::string, std::shared_ptr<const AnimationData>> m_animations;
};

}  // namespace engine
