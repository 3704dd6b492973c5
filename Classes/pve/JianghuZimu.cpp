/*
 * Plays the caption that announces a round or the boss, with its sound, and tells the caller when
 * it is over. The round's digit is put on a bone during set-up or by changeZimuImg; playzimu then
 * shows the layer and starts one of two movements. onMovement hides the layer and fires the stored
 * callback when that movement completes.
 */
#include "pve/JianghuZimu.h"

#include "core/ArrayFactory.h"
#include "core/ArtNumUtils.h"
#include "core/SoundPlayer.h"
#include "core/WQCallbackContainer.h"
#include "engine/base/Array.h"
#include "engine/fx/Armature.h"
#include "engine/fx/ArmatureAnimation.h"
#include "engine/fx/Bone.h"
#include "engine/scene/Sprite.h"
#include "pve/FightCallback.h"

JianghuZimu* JianghuZimu::create(int kind, engine::Array* round) {
    auto* caption = new JianghuZimu();
    // The kind and round id are stored before finishCreate because wqviewinit uses them to place
    // the first digit.
    caption->m_kind = kind;
    caption->m_roundId = ArrayFactory::getInt(round, 0);
    caption->m_roundCount = ArrayFactory::getInt(round, 1);
    return finishCreate(caption);
}

JianghuZimu::~JianghuZimu() { engine::safeRelease(m_callback); }

void JianghuZimu::wqviewinit() {
    m_callback = WQCallbackContainer::create();
    m_callback->retain();
    m_armature = engine::Armature::create("huihe");
    if (m_armature) {
        m_armature->getAnimation()->setMovementEventCallFunc(this,
                                                             engine::movementEventSelector(&JianghuZimu::onMovement));
        m_armature->setPosition(320, 580);
        addChild(m_armature);
    }
    setVisible(false);
    if (m_kind == 0) changeZimuImg(m_roundId);
}

void JianghuZimu::changeZimuImg(int roundId) {
    m_roundId = roundId;
    engine::Bone* bone = m_armature ? m_armature->getBone("shuzi") : nullptr;
    if (!bone) return;
    const std::string frame = ArtNumUtils::getArtNumImgUrl(ArtNumUtils::CHS_NUM, std::to_string(roundId));
    engine::Sprite* digit = frame.empty() ? nullptr : engine::Sprite::createWithSpriteFrameName(frame);
    // The sprite carries its frame's name so that getDigitFrame can report what is shown.
    if (digit) digit->setName(frame);
    bone->addDisplay(digit, 0);
}

std::string JianghuZimu::getDigitFrame() const {
    engine::Bone* bone = m_armature ? m_armature->getBone("shuzi") : nullptr;
    engine::Node* display = bone ? bone->getDisplay(0) : nullptr;
    return display && dynamic_cast<engine::Sprite*>(display) ? display->getName() : "";
}

// The `kind` given here picks sound and movement; m_kind from create only decides whether a digit
// is placed during set-up.
void JianghuZimu::playzimu(engine::Object* target, engine::SelCallFuncO selector, int kind) {
    m_callback->setCallBackFunc(target, selector, nullptr);
    setVisible(true);
    if (kind == 0) {
        SoundPlayer::playYinXiaoWithSimpleName("huihezhuangji");
        if (m_armature) m_armature->getAnimation()->play("huihe", 0);
    } else {
        SoundPlayer::playYinXiaoWithSimpleName("bosschumo");
        if (m_armature) m_armature->getAnimation()->play("bosschuxian", 0);
    }
    // With no animation there is no completion to wait for, so the callback fires at once.
    if (!m_armature) fireFightCallback(m_callback, this);
}

void JianghuZimu::onMovement(engine::Armature* /*armature*/, engine::MovementEventType type, const std::string& name) {
    // Other event types and other movements are ignored, so the callback fires only at the end of
    // a caption.
    if (type != engine::MovementEventType::Complete || (name != "huihe" && name != "bosschuxian")) return;
    setVisible(false);
    fireFightCallback(m_callback, this);
}
