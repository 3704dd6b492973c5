/*
 * Shares one cached sprite frame among several users by counting them per path. Each successful
 * acquire has to be matched by one release.
 */
#include "pve/FightPictures.h"

#include <map>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

namespace {
std::map<std::string, int>& counts() {
    static std::map<std::string, int> table;
    return table;
}
}  // namespace

engine::SpriteFrame* FightPictures::acquire(const std::string& path, float width, float height) {
    auto* cache = engine::SpriteFrameCache::getInstance();
    auto it = counts().find(path);
    // A counted path whose frame has left the cache is loaded again and keeps its count. While the
    // frame is cached, width and height are ignored: the first size holds.
    engine::SpriteFrame* frame = it == counts().end() ? nullptr : cache->getSpriteFrameByName(path);
    if (it == counts().end() || !frame) {
        frame = engine::FileUtils::getInstance()->isFileExist(path)
                    ? engine::SpriteFrame::create(path, engine::Rect{0, 0, width, height})
                    : nullptr;
        if (!frame) {
            engine::log("FightPictures: no picture %s", path.c_str());
            return nullptr;
        }
        cache->addSpriteFrame(frame, path);
        // Starts at 0 for the shared increment below. A failed load returned earlier and counted
        // nothing, so it must not be released.
        if (it == counts().end()) it = counts().emplace(path, 0).first;
    }
    ++it->second;
    return frame;
}

void FightPictures::release(const std::string& path) {
    auto it = counts().find(path);
    if (it == counts().end()) return;
    if (--it->second > 0) return;
    counts().erase(it);
    engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName(path);
}

int FightPictures::users(const std::string& path) {
    auto it = counts().find(path);
    return it == counts().end() ? 0 : it->second;
}
