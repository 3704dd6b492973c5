/*
 * Plays the comic animation over the layer with a skip image on top, then hands control on through
 * the callback given to `create`. The road ends by the movement completing, by a tap on the skip
 * image, or by a scheduled call when the armature could not be made. All three meet in `finish`,
 * which lets just the first one through.
 */
#include "shell/ManHuaUI.h"

#include "core/RootServices.h"
#include "core/WQCallbackContainer.h"
#include "engine/fx/Armature.h"
#include "engine/fx/ArmatureDataManager.h"
#include "ui/WQImage.h"

ManHuaUI* ManHuaUI::create(engine::Object* target, engine::SelCallFuncO selector) {
    auto* comic = new ManHuaUI();
    comic->valueinit(target, selector);
    return finishCreate(comic);
}

// The container is retained here and released in the destructor, so the callback stays usable
// while the comic runs.
void ManHuaUI::valueinit(engine::Object* target, engine::SelCallFuncO selector) {
    m_callback = WQCallbackContainer::create();
    m_callback->retain();
    m_callback->setCallBackFunc(target, selector, nullptr);
}

ManHuaUI::~ManHuaUI() {
    // Both hold a pointer to this layer, so they are detached before it goes.
    if (m_skipImage) m_skipImage->removeTargetWithActionForControlEvents();
    if (m_armature) m_armature->getAnimation()->setMovementEventCallFunc(nullptr, nullptr);
    engine::safeRelease(m_callback);
    engine::ArmatureDataManager::getInstance()->removeArmatureFileInfo(EXPORT_JSON);
}

void ManHuaUI::wqviewinit() {
    RootServices::removeScreenMask();

    auto* armatures = engine::ArmatureDataManager::getInstance();
    // Each page pairs its own texture and plist (page 0: manhua0.png, manhua0.plist) with the same
    // EXPORT_JSON, so the destructor's single removal by that path is enough.
    for (int page = 0; page < ATLAS_PAGES; ++page) {
        const std::string base = "animate/manhua/manhua" + std::to_string(page);
        armatures->addArmatureFileInfo(base + ".png", base + ".plist", EXPORT_JSON);
    }
    m_armature = engine::Armature::create(ARMATURE);
    if (m_armature) {
        m_armature->setPosition(0.0f, 0.0f);
        addChild(m_armature);
        m_armature->getAnimation()->setMovementEventCallFunc(this,
                                                             engine::movementEventSelector(&ManHuaUI::onMovement));
        m_armature->getAnimation()->play(MOVEMENT, 0);
    }

    m_skipImage = WQImage::create(SKIP_IMAGE);
    if (m_skipImage) {
        m_skipImage->setName(SKIP_NAME);
        m_skipImage->setxas3(SKIP_X);
        m_skipImage->setyas3(SKIP_Y);
        addChild(m_skipImage);
        m_skipImage->addTargetWithActionForControlEvents(this, engine::callfuncO(&ManHuaUI::onSkip));
    }
    // Without the comic there is nothing to watch: the road goes on at once.
    if (!m_armature) scheduleOnce(&ManHuaUI::finishLater, 0.0f);
}

void ManHuaUI::onSkip(engine::Object* /*sender*/) { finish(); }

void ManHuaUI::onMovement(engine::Armature* /*armature*/, engine::MovementEventType type, const std::string& movement) {
    // Start and loop events are ignored.
    if (type == engine::MovementEventType::Complete && movement == MOVEMENT) finish();
}

// Runs from the scheduler, so the callback never fires inside `wqviewinit`.
void ManHuaUI::finishLater(float /*dt*/) { finish(); }

void ManHuaUI::finish() {
    if (m_finished) return;
    // Set before the callback, so a skip tap followed by the movement's end calls it once, even if
    // the callback re-enters.
    m_finished = true;
    // The callback usually removes this layer; the dispatcher that called us keeps it alive.
    if (m_callback && m_callback->getCallbackTarget()) m_callback->useCallback(nullptr);
}
