/*
 * Plays one of three movements of a single armature over the battlefield, with a matching sound,
 * and reports the end through a stored callback. playMagicMovie stores the callback and starts the
 * movement; onMovement hides the layer and fires it.
 */
#include "pve/JianghuMagicSpUI.h"

#include "core/SoundPlayer.h"
#include "core/WQCallbackContainer.h"
#include "data/EffDefine.h"
#include "engine/base/Log.h"
#include "engine/fx/Armature.h"
#include "engine/fx/ArmatureAnimation.h"
#include "pve/FightCallback.h"

JianghuMagicSpUI* JianghuMagicSpUI::create() { return finishCreate(new JianghuMagicSpUI()); }

JianghuMagicSpUI::~JianghuMagicSpUI() { engine::safeRelease(m_callback); }

void JianghuMagicSpUI::wqviewinit() {
    m_callback = WQCallbackContainer::create();
    m_callback->retain();
    m_armature = engine::Armature::create("bossdazhao");
    if (m_armature) {
        m_armature->getAnimation()->setMovementEventCallFunc(
            this, engine::movementEventSelector(&JianghuMagicSpUI::onMovement));
        m_armature->setPosition(320, 620);
        addChild(m_armature);
    }
    setVisible(false);
}

void JianghuMagicSpUI::playMagicMovie(int effectType, engine::Object* target, engine::SelCallFuncO selector) {
    // Set before anything plays, because without an armature the callback is fired before this
    // method returns.
    m_callback->setCallBackFunc(target, selector, nullptr);
    setVisible(true);
    const char* movement = "HB_jinzhandazhao";
    const char* sound = "bossatk_sol_dazhao";
    if (effectType == EffDefine::MAGIC) {
        movement = "HB_faxidazhao";
        sound = "bossatk_mb_dazhao";
    } else if (effectType == EffDefine::BOWMAN) {
        movement = "HB_yuanchengdazhao";
        sound = "bossatk_mb_dazhao";
    } else if (effectType != EffDefine::SOLDIER) {
        engine::log("JianghuMagicSpUI: effect type %d plays as close combat", effectType);
    }
    SoundPlayer::playYinXiaoWithSimpleName(sound);
    // With no armature the end is reported at once as Complete, so the fight that waits for this
    // callback goes on.
    if (m_armature)
        m_armature->getAnimation()->play(movement, 0);
    else
        onMovement(nullptr, engine::MovementEventType::Complete, movement);
}

void JianghuMagicSpUI::onMovement(engine::Armature* /*armature*/, engine::MovementEventType type,
                                  const std::string& /*name*/) {
    // The start event must not hide the layer. Either kind of completion counts as the end, and
    // stop() keeps a looping movement from reporting again.
    if (type == engine::MovementEventType::Start) return;
    if (m_armature) m_armature->getAnimation()->stop();
    setVisible(false);
    // Fired last, so a callback that starts the next effect finds the layer hidden and its
    // setVisible(true) is not undone.
    fireFightCallback(m_callback, this);
}
