/*
 * Keeps parsed exports by full path and indexes their armatures and animations by name. Both
 * registering calls go through load(), which parses a file the first time and afterwards returns
 * the stored entry, and then through addSheet(), which fills the texture and sprite-frame caches.
 * Each entry records the sheets it loaded, and removal uses that record to take them out again.
 * The name maps share ownership of the data with the entries, so removal compares pointers to tell
 * whose a name is.
 */
#include "engine/fx/ArmatureDataManager.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace engine {

namespace {

// Returns the pointer by reference so that destroyInstance() can reset it; the next getInstance()
// then makes a new, empty manager.
ArmatureDataManager*& instance() {
    static ArmatureDataManager* manager = nullptr;
    return manager;
}

// Keeps the trailing slash so a file name can be appended directly: "fx/hero.json" gives "fx/". A
// path without a slash gives an empty string.
std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

ArmatureDataManager* ArmatureDataManager::getInstance() {
    if (!instance()) instance() = new ArmatureDataManager();
    return instance();
}

void ArmatureDataManager::destroyInstance() {
    delete instance();
    instance() = nullptr;
}

// Returns the stored entry, or null if the file can't be read or parsed, in which case nothing is
// registered. The pointer stays valid while other exports come and go, because std::map doesn't
// move its elements; it ends when this export is removed.
ArmatureDataManager::Export* ArmatureDataManager::load(const std::string& exportJson) {
    const std::string key = FileUtils::getInstance()->fullPathForFilename(exportJson);
    // An export already loaded comes back as it is: its names aren't registered again, so one that
    // a later export took over isn't won back.
    if (auto it = m_exports.find(key); it != m_exports.end()) return &it->second;
    std::string text;
    if (!FileUtils::getInstance()->getFileData(exportJson, text)) {
        log("ArmatureDataManager: cannot read %s", exportJson.c_str());
        return nullptr;
    }
    Export entry;
    std::string error;
    if (!ArmatureExportReader::parse(text, entry.data, error)) {
        log("ArmatureDataManager: %s: %s", exportJson.c_str(), error.c_str());
        return nullptr;
    }
    // Assignment replaces an earlier holder of the name. This has to run before `entry` is moved
    // into the map below.
    for (const auto& armature : entry.data.armatures) m_armatures[armature->name] = armature;
    for (const auto& animation : entry.data.animations) m_animations[animation->name] = animation;
    return &m_exports.emplace(key, std::move(entry)).first->second;
}

// The texture comes first because the frames are registered against it. A sheet that fails is
// logged but not recorded, so a later registration tries it again.
void ArmatureDataManager::addSheet(Export& entry, const std::string& image, const std::string& plist) {
    for (const Sheet& s : entry.sheets)
        if (s.plist == plist && s.image == image) return;
    Texture* texture = TextureCache::getInstance()->addImage(image);
    if (!texture || !SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist, texture)) {
        log("ArmatureDataManager: cannot load the sheet %s (%s)", plist.c_str(), image.c_str());
        return;
    }
    entry.sheets.push_back({image, plist});
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& exportJson) {
    Export* entry = load(exportJson);
    if (!entry) return false;
    const std::string folder = folderOf(exportJson);
    const auto& plists = entry->data.sheetPlists;
    const auto& images = entry->data.sheetImages;
    // Lists are paired by position and the longer one's extra entries are ignored: three plists
    // and two images load two sheets. A sheet that fails to load doesn't change the result, which
    // speaks for the export alone.
    for (std::size_t i = 0; i < std::min(plists.size(), images.size()); ++i)
        addSheet(*entry, folder + images[i], folder + plists[i]);
    return true;
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& image, const std::string& plist,
                                              const std::string& exportJson) {
    Export* entry = load(exportJson);
    if (!entry) return false;
    addSheet(*entry, image, plist);
    return true;
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& exportJson) {
    auto it = m_exports.find(FileUtils::getInstance()->fullPathForFilename(exportJson));
    if (it == m_exports.end()) return;
    // A reference into the map, so the erase has to stay the last step.
    const Export& entry = it->second;
    // A name that a later export took over stays with that export.
    for (const auto& armature : entry.data.armatures)
        if (auto a = m_armatures.find(armature->name); a != m_armatures.end() && a->second == armature)
            m_armatures.erase(a);
    for (const auto& animation : entry.data.animations)
        if (auto a = m_animations.find(animation->name); a != m_animations.end() && a->second == animation)
            m_animations.erase(a);
    for (const Sheet& sheet : entry.sheets) {
        // The strings are the same ones addSheet() passed to the caches when loading.
        SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(sheet.plist);
        TextureCache::getInstance()->removeTextureForKey(sheet.image);
    }
    m_exports.erase(it);
}

bool ArmatureDataManager::isExportLoaded(const std::string& exportJson) const {
    return m_exports.count(FileUtils::getInstance()->fullPathForFilename(exportJson)) != 0;
}

// The caller gets shared ownership, so the data outlives a later removal of its export.
std::shared_ptr<const ArmatureData> ArmatureDataManager::getArmatureData(const std::string& name) const {
    auto it = m_armatures.find(name);
    return it == m_armatures.end() ? nullptr : it->second;
}

std::shared_ptr<const AnimationData> ArmatureDataManager::getAnimationData(const std::string& name) const {
    auto it = m_animations.find(name);
    return it == m_animations.end() ? nullptr : it->second;
}

}  // namespace engine
