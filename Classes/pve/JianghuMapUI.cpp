/*
 * Shows the battlefield picture on the bone "ditu" of an armature and replaces it by sliding a
 * second sprite over it. initJianghuMapUI comes first and builds the armature. For a change,
 * initChangeMap prepares the hidden sprite, changeMapScoll slides it in, and mapScollEnd moves the
 * picture onto the bone and drops the sprite. Preparing, sliding and the warning share one
 * callback container, so each request replaces the callback of the one before.
 */
#include "pve/JianghuMapUI.h"

#include "core/ArrayFactory.h"
#include "core/WQCallbackContainer.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/fx/Armature.h"
#include "engine/fx/ArmatureAnimation.h"
#include "engine/fx/Bone.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "pve/FightCallback.h"

JianghuMapUI* JianghuMapUI::create(bool flag) {
    auto* map = new JianghuMapUI();
    map->m_flag = flag;
    map = finishCreate(map);
    // The container exists only once finishCreate has succeeded, so code that runs during creation
    // must not use m_callback.
    if (map) {
        map->m_callback = WQCallbackContainer::create();
        map->m_callback->retain();
    }
    return map;
}

JianghuMapUI::~JianghuMapUI() {
    auto* cache = engine::SpriteFrameCache::getInstance();
    // The sprite frame cache is shared and would keep the picture after the map is gone. An
    // incoming sprite needs no such step, as its picture is not entered under a frame name until
    // the slide ends.
    if (!m_frameName.empty()) cache->removeSpriteFrameByName(m_frameName);
    engine::safeRelease(m_frame);
    engine::safeRelease(m_callback);
}

// `picture` comes without folder or extension: "a" gives "scene/jianghumap/a.png" for fight type 0
// and "scene/map/a.png" for every other type.
std::string JianghuMapUI::fileOf(int fightType, const std::string& picture) {
    return (fightType == 0 ? "scene/jianghumap/" : "scene/map/") + picture + ".png";
}

void JianghuMapUI::initJianghuMapUI(int fightType, const std::string& picture) {
    m_armature = engine::Armature::create("ditu");
    if (!m_armature) {
        engine::log("JianghuMapUI: the battlefield animation is not registered");
        return;
    }
    m_armature->getAnimation()->setFrameEventCallFunc(this, engine::frameEventSelector(&JianghuMapUI::onFrameEvent));
    m_armature->setPosition(320, 480);
    m_armature->getAnimation()->play("ditu_jingzhi");
    addChild(m_armature);
    setVisible(false);
    // Also makes the layer visible again, so the map is showing when this method returns.
    changeMapBoneImg(fightType, picture);
}

// Puts `file` on the bone and caches it as `frameName`. If the file is missing, the old picture is
// taken off and the bone stays empty.
void JianghuMapUI::showFrame(const std::string& file, const std::string& frameName) {
    auto* cache = engine::SpriteFrameCache::getInstance();
    engine::SpriteFrame* frame = engine::FileUtils::getInstance()->isFileExist(file)
                                     ? engine::SpriteFrame::create(file, engine::Rect{0, 0, 640, 960})
                                     : nullptr;
    // The map holds its own reference to the current frame, taken before the old one is released,
    // so the frame does not depend on the cache entry alone.
    if (frame) frame->retain();
    engine::safeRelease(m_frame);
    m_frame = frame;
    engine::Bone* bone = m_armature ? m_armature->getBone("ditu") : nullptr;
    if (!frame) {
        engine::log("JianghuMapUI: no battlefield %s", file.c_str());
        if (bone) bone->removeDisplay(0);
        return;
    }
    cache->addSpriteFrame(frame, frameName);
    if (bone) bone->addDisplay(engine::Sprite::createWithSpriteFrame(frame), 0);
}

void JianghuMapUI::changeMapBoneImg(int fightType, const std::string& picture) {
    m_fightType = fightType;
    m_picture = picture;
    m_file = fileOf(fightType, picture);
    m_frameName = picture + ".png";
    showFrame(m_file, m_frameName);
    setVisible(true);
}

void JianghuMapUI::initChangeMap(int fightType, const std::string& picture, engine::Object* target,
                                 engine::SelCallFuncO selector) {
    // Remembered so that mapScollEnd can drop the old cache entry; until then the old picture
    // stays on the bone.
    m_previousFrameName = m_frameName;
    m_fightType = fightType;
    m_picture = picture;
    m_incomingFile = fileOf(fightType, picture);
    m_incomingFrameName = picture + ".png";
    // A sprite left from an unfinished change goes first. The cleanup also stops its slide, so
    // that slide no longer reaches mapScollEnd.
    if (m_incoming) m_incoming->removeFromParentAndCleanup(true);
    m_incoming = engine::FileUtils::getInstance()->isFileExist(m_incomingFile) ? engine::Sprite::create(m_incomingFile)
                                                                               : nullptr;
    if (!m_incoming) {
        engine::log("JianghuMapUI: no battlefield %s", m_incomingFile.c_str());
        // An empty sprite stands in for a missing picture, so the slide and its callback still
        // take place.
        m_incoming = engine::Sprite::create();
    }
    m_incoming->setPosition(320, kSlideFromY);
    m_incoming->setVisible(false);
    addChild(m_incoming, 1);
    m_callback->setCallBackFunc(target, selector, nullptr);
    // Nothing is loaded in the background: the callback comes before this method returns.
    fireFightCallback(m_callback, this);
}

void JianghuMapUI::changeMapScoll(engine::Object* target, engine::SelCallFuncO selector) {
    m_callback->setCallBackFunc(target, selector, nullptr);
    // With no sprite prepared there is nothing to move, and the end step runs at once so the
    // caller still gets its callback.
    if (!m_incoming) {
        mapScollEnd();
        return;
    }
    m_incoming->setVisible(true);
    m_incoming->runAction(engine::Sequence::create(
        {engine::MoveTo::create(kSlideSeconds, {320, 480}), engine::CallFunc::create([this] { mapScollEnd(); })}));
}

void JianghuMapUI::mapScollEnd() {
    engine::RetainGuard keep(this);
    m_file = m_incomingFile;
    m_frameName = m_incomingFrameName;
    // The bone takes the new picture while the sprite still covers it at the same place, so
    // removing the sprite afterwards leaves no gap.
    showFrame(m_file, m_frameName);
    // Frame names carry no folder, so "a" from either folder is cached as "a.png". With equal
    // names, removal would throw out the entry showFrame has just added.
    if (!m_previousFrameName.empty() && m_previousFrameName != m_frameName)
        engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName(m_previousFrameName);
    m_previousFrameName.clear();
    if (m_incoming) m_incoming->removeFromParentAndCleanup(true);
    // m_incoming is a plain pointer to a child owned by the layer, so it has to be cleared once
    // the child is removed.
    m_incoming = nullptr;
    fireFightCallback(m_callback, this);
}

// This and the three effects below are movements of the same armature, so starting one replaces
// the one playing. None of them reports its end to a caller.
void JianghuMapUI::mapzhendong() {
    if (m_armature) m_armature->getAnimation()->play("ditudoudong");
}

void JianghuMapUI::showBossAtkDoudong() {
    if (m_armature) m_armature->getAnimation()->play("mapdadoudong");
}

void JianghuMapUI::showMapZhezhao() {
    if (m_armature) m_armature->getAnimation()->play("suduxian");
}

void JianghuMapUI::hideMapZhezhao() {
    if (m_armature) m_armature->getAnimation()->play("ditusuoxiao");
}

// Calls the selector at once with a wrapped 1. The later frame event passes the same object, so
// the receiver must tell the two calls apart itself.
void JianghuMapUI::showWarning(engine::Object* target, engine::SelCallFuncO selector) {
    m_callback->setCallBackFunc(target, selector, ArrayFactory::objectMake(1));
    engine::Object* one = m_callback->callbackObject();
    engine::RetainGuard keep(one);
    // The frame event "ditu_hongkuang" calls the same callback again: keep the pair.
    engine::Object* t = m_callback->getCallbackTarget();
    if (t) {
        engine::RetainGuard keepTarget(t);
        (t->*selector)(one);
    }
}

// Listens to every movement of the armature but reacts to one event name. The callback is read
// when the event arrives, so it is the one set last that gets called.
void JianghuMapUI::onFrameEvent(engine::Bone* /*bone*/, const std::string& event, int /*keyFrame*/, int /*frame*/) {
    if (event != "ditu_hongkuang") return;
    engine::Object* t = m_callback->getCallbackTarget();
    engine::SelCallFuncO s = m_callback->getCallbackSelector();
    if (t && s) {
        engine::RetainGuard keep(t);
        (t->*s)(m_callback->callbackObject());
    }
}
