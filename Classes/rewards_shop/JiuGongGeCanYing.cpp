/*
 * Grows and fades three card copies one after another, then reports back through two callbacks.
 * The play method fills a new effect node, puts it beside the first copy and starts it; from there
 * four independent delayed actions drive everything. No step waits for another, so their order
 * comes from the delays alone. The end callback has the longest delay and also takes the effect
 * off the stage.
 */
#include "rewards_shop/JiuGongGeCanYing.h"

#include "core/WQCallbackContainer.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/base/Log.h"

JiuGongGeCanYing* JiuGongGeCanYing::play(engine::Node* a, engine::Node* b, engine::Node* c, engine::Object* infoTarget,
                                         engine::SelCallFuncO showInfo, engine::Object* endTarget,
                                         engine::SelCallFuncO end) {
    auto* effect = finishCreate(new JiuGongGeCanYing());
    if (!effect) return nullptr;
    effect->m_nodes[0].reset(a);
    effect->m_nodes[1].reset(b);
    effect->m_nodes[2].reset(c);
    effect->m_info.reset(WQCallbackContainer::create());
    effect->m_info->setCallBackFunc(infoTarget, showInfo, nullptr);
    effect->m_end.reset(WQCallbackContainer::create());
    effect->m_end->setCallBackFunc(endTarget, end, nullptr);
    engine::Node* parent = a ? a->getParent() : nullptr;
    // The end callback still runs here, before play returns null, so a caller that waits for it is
    // never left hanging. The effect has no parent yet, so onEnd skips the removal.
    if (!parent || !b || !c) {
        engine::log("JiuGongGeCanYing: no stage for the after-image");
        effect->onEnd();
        return nullptr;
    }
    parent->addChild(effect);
    effect->start();
    return effect;
}

JiuGongGeCanYing::~JiuGongGeCanYing() = default;

void JiuGongGeCanYing::grow(engine::Node* node) {
    node->setVisible(true);
    node->setScale(kStartScale);
    node->runAction(engine::Spawn::create(
        {engine::ScaleTo::create(kGrowSeconds, kEndScale), engine::FadeTo::create(kGrowSeconds, kEndOpacity)}));
}

void JiuGongGeCanYing::start() {
    // Copies two and three stay hidden until their own grow call, which shows them again.
    m_nodes[1]->setVisible(false);
    m_nodes[2]->setVisible(false);
    grow(m_nodes[0].get());
    // The timing runs on the effect itself: removed early, it calls nobody.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kCopyDelay), engine::CallFunc::create([this] { grow(m_nodes[1].get()); })}));
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(2 * kCopyDelay), engine::CallFunc::create([this] { grow(m_nodes[2].get()); })}));
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(2 * kCopyDelay + kInfoAfterLast), engine::CallFunc::create([this] { onInfo(); })}));
    // The third copy starts at 0.25 s and grows for 0.375 s, so the end falls at 0.625 s.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(2 * kCopyDelay + kGrowSeconds), engine::CallFunc::create([this] { onEnd(); })}));
}

void JiuGongGeCanYing::onInfo() {
    // The callback may take this effect off the stage; the guard keeps it alive until the call
    // returns.
    engine::RetainGuard keep(this);
    m_info->useCallback(nullptr);
}

void JiuGongGeCanYing::onEnd() {
    engine::RetainGuard keep(this);
    m_end->useCallback(nullptr);
    // There is no parent if play failed or the callback already removed the effect.
    if (getParent()) removeFromParentAndCleanup(true);
}
