/*
 * Takes the running game apart in dependency order, from the scenes down to the input dispatchers.
 * The autorelease pool is drained between stages, so that objects awaiting release go before the
 * next stage removes what they may still use.
 */
#include "core/GameShutdown.h"

#include "core/Global.h"
#include "core/GlobalData.h"
#include "core/HostExports.h"
#include "core/RootServices.h"
#include "data/UserData.h"
#include "engine/action/ActionManager.h"
#include "engine/base/Object.h"
#include "engine/event/IMEDispatcher.h"
#include "engine/event/KeypadDispatcher.h"
#include "engine/event/TouchDispatcher.h"
#include "engine/fx/ArmatureDataManager.h"
#include "engine/platform/Director.h"
#include "engine/platform/SecureStore.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "net/MTNotificationQueue.h"
#include "shell/ChatData.h"

void GameShutdown::run() {
    engine::Director::getInstance()->clearScenes();
    engine::drainAutoreleasePool();

    // The queue carries only what the network's threads posted.
    if (Global::getNetworkManager()) {
        // Clears the manager pointer as well, so a second run skips this block.
        Global::destroyNetwork();
        // Delivered after the network is destroyed, so the last notices it posted are included,
        // and before `GlobalData::user` is released below.
        MTNotificationQueue::sharedInstance()->postNotifications();
        engine::drainAutoreleasePool();
    }

    engine::safeRelease(GlobalData::user);
    engine::safeRelease(Global::chatdata);
    GlobalData::clearUserLoginData();
    // Empty sets replace the installed services and exports.
    RootServices::install({});
    HostExports::install({});
    engine::drainAutoreleasePool();

    engine::ActionManager::getInstance()->removeAllActions();
    engine::ArmatureDataManager::destroyInstance();
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    engine::TextureCache::getInstance()->removeAllTextures();
    engine::UserDefault::destroyInstance();
    engine::SecureStore::destroyInstance();

    // Reset late, so objects released above can still deregister.
    engine::IMEDispatcher::getInstance()->reset();
    engine::TouchDispatcher::getInstance()->reset();
    engine::KeypadDispatcher::getInstance()->reset();
    engine::drainAutoreleasePool();
}
