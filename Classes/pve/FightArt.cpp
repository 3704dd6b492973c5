/*
 * Registers the fight's sprite sheet and skeletal exports, and unregisters the exports again.
 */
#include "pve/FightArt.h"

#include "engine/fx/ArmatureDataManager.h"
#include "engine/scene/SpriteFrameCache.h"

bool FightArt::registerExports() {
    bool ok = engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("texture/jianghu.plist");
    auto* manager = engine::ArmatureDataManager::getInstance();
    // The call stands before "&& ok", so the remaining files are still registered after one has
    // failed.
    for (const char* file : EXPORTS) ok = manager->addArmatureFileInfo(file) && ok;
    return ok;
}

void FightArt::removeExports() {
    auto* manager = engine::ArmatureDataManager::getInstance();
    for (const char* file : EXPORTS) manager->removeArmatureFileInfo(file);
}
