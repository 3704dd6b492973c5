#include "ui/ResLoader.h"

#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "engine/scene/SpriteFrameCache.h"

ResLoader* ResLoader::create() { return static_cast<ResLoader*>((new ResLoader())->autorelease()); }

std::string ResLoader::pathForGroup(const std::string& group) { return "texture/" + group + ".plist"; }

void ResLoader::load(const std::string& group, engine::Object* target, engine::SelCallFuncO selector,
                     engine::Object* object) {
    setCallBackFunc(target, selector, object);
    startLoad(group);
}

void ResLoader::load(const std::string& group, engine::Object* object) {
    m_completionObject.reset(object);
    startLoad(group);
}

void ResLoader::startLoad(const std::string& group) {
    // The callback may start the next load on this loader (or release it): keep it alive.
    engine::RetainGuard keep(this);
    m_path = pathForGroup(group);
    // Groups are plain names: one that holds a folder could reach outside the sheets.
    if (group.empty() || group.find_first_of("/\\") != std::string::npos || m_path.size() > kMaxPathLength)
        engine::log("ResLoader: refused sheet group \"%s\"", group.c_str());
    else
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(m_path);
    if (getCallbackSelector()) {  // dropped, not re-routed, when its target is gone
        useCallback(engine::String::create(m_path));
        return;
    }
    engine::NotificationCenter::getInstance()->postNotification(RES_LOAD_COMPLETE, m_completionObject.get());
}
