/*
 * Plays the total damage of a strike by swapping digit sprites onto the bones of one animation.
 * playTotalShanghai stores the callback and fills the bones before the layer becomes visible and
 * the animation starts. A named frame event then hides the layer and hands the boxed kind back to
 * the caller.
 */
#include "pve/JianghuTotalShanghaiUI.h"

#include "core/ArrayFactory.h"
#include "core/ArtNumUtils.h"
#include "core/WQCallbackContainer.h"
#include "engine/fx/Armature.h"
#include "engine/fx/ArmatureAnimation.h"
#include "engine/fx/Bone.h"
#include "engine/scene/Sprite.h"
#include "pve/FightCallback.h"
#include "pve/FightReplay.h"

JianghuTotalShanghaiUI* JianghuTotalShanghaiUI::create() { return finishCreate(new JianghuTotalShanghaiUI()); }

JianghuTotalShanghaiUI::~JianghuTotalShanghaiUI() { engine::safeRelease(m_callback); }

void JianghuTotalShanghaiUI::wqviewinit() {
    m_callback = WQCallbackContainer::create();
    m_callback->retain();
    m_armature = engine::Armature::create("zongshanghai");
    if (m_armature) {
        m_armature->getAnimation()->setFrameEventCallFunc(
            this, engine::frameEventSelector(&JianghuTotalShanghaiUI::onFrameEvent));
        m_armature->setPosition(320, 730);
        addChild(m_armature);
    }
    setVisible(false);
}

// Display slot 0 of the bone holds the digit. An empty or unknown frame clears the slot, so a
// digit from an earlier strike does not linger. The sprite is named after its frame, which is what
// frameOn reads back.
void JianghuTotalShanghaiUI::put(const std::string& boneName, const std::string& frame) {
    engine::Bone* bone = m_armature ? m_armature->getBone(boneName) : nullptr;
    if (!bone) return;
    engine::Sprite* glyph = frame.empty() ? nullptr : engine::Sprite::createWithSpriteFrameName(frame);
    if (!glyph) {
        bone->removeDisplay(0);
        return;
    }
    glyph->setName(frame);
    bone->addDisplay(glyph, 0);
}

std::string JianghuTotalShanghaiUI::frameOn(const std::string& boneName) const {
    engine::Bone* bone = m_armature ? m_armature->getBone(boneName) : nullptr;
    engine::Node* display = bone ? bone->getDisplay(0) : nullptr;
    return display && dynamic_cast<engine::Sprite*>(display) ? display->getName() : "";
}

void JianghuTotalShanghaiUI::playTotalShanghai(int grade, int value, engine::Object* target,
                                               engine::SelCallFuncO selector, int kind) {
    m_grade = grade;
    m_value = value;
    m_kind = kind;
    m_callback->setCallBackFunc(target, selector, ArrayFactory::objectMake(kind));
    // The art digits show the last character: a grade of 10 shows 0.
    put("zhongwenshuzi", ArtNumUtils::getArtNumImgUrl(ArtNumUtils::CHS_NUM, std::to_string(grade)));
    const auto digits = fight_replay::digitsOnSix(value);
    // The index is shared with VALUE_BONES, so digitsOnSix must not return more than six entries,
    // highest place first.
    for (std::size_t i = 0; i < digits.size(); ++i)
        put(VALUE_BONES[i], digits[i].empty() ? "" : ArtNumUtils::getArtNumImgUrl(ArtNumUtils::RED_NUM, digits[i]));
    setVisible(true);
    // Without the animation no frame event would ever come, so the handler is called by hand and
    // the caller still gets its answer.
    if (m_armature)
        m_armature->getAnimation()->play("zongshanghai", 0);
    else
        onFrameEvent(nullptr, "N_zongshanghai", 0, 0);
}

void JianghuTotalShanghaiUI::onFrameEvent(engine::Bone* /*bone*/, const std::string& event, int /*keyFrame*/,
                                          int /*frame*/) {
    if (event != "N_zongshanghai") return;
    setVisible(false);
    engine::Object* kind = m_callback->callbackObject();
    // The listener may start another play and so replace the container's object; the guard holds
    // this kind until the call is over.
    engine::RetainGuard keep(kind);
    fireFightCallback(m_callback, kind);
}
