/*
 * Shows one grid cell, either a card back or a face with two hidden copies under it, and plays its
 * light, flip and selection. A selection may first wait for the light to finish; it then runs the
 * after-image, whose end callback restores the front and posts SELECTED. When an animation cannot
 * be created, the code goes straight to the next stage, so SELECTED is still posted.
 */
#include "rewards_shop/JiuGongGeItemUI.h"

#include "core/WQEvent.h"
#include "data/SysCardInfo.h"
#include "engine/action/ActionInterval.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/fx/Armature.h"
#include "rewards_shop/JiuGongGeCanYing.h"
#include "rewards_shop/JiuGongGeCardUI.h"
#include "ui/WQImage.h"

namespace {
constexpr const char* kPassOver = "chouka";
constexpr float kGrowFrom = 0.05f;
constexpr int kRaise = 10;
}  // namespace

JiuGongGeItemUI* JiuGongGeItemUI::create(SysCardInfo* card, bool obtained, bool growIn) {
    auto* item = new JiuGongGeItemUI();
    item->m_card.reset(card);
    item->m_obtained = obtained;
    item->m_growIn = growIn;
    return finishCreate(item);
}

int JiuGongGeItemUI::getCardId() const { return m_card ? m_card->getId() : 0; }

void JiuGongGeItemUI::wqviewinit() {
    if (!m_card) {
        m_back = WQImage::create("fanpaibeimian.png");
        if (m_back) {
            m_back->setxas3(-m_back->getwidth() / 2);
            m_back->setyas3(-m_back->getheight() / 2);
            addChild(m_back);
        }
        return;
    }
    // Counting down adds copy 0 last, which puts it above the two hidden ones.
    for (int i = 2; i >= 0; --i) {  // the front on top
        JiuGongGeCardUI* face = JiuGongGeCardUI::create(m_card.get());
        face->setVisible(i == 0);
        addChild(face);
        m_copies[i] = face;
    }
    if (m_obtained) m_copies[0]->showDuiHao();
    if (m_growIn) {
        // Starts at the scale where playFanPaiEffect leaves the old card's width, so a flip seems
        // to carry on into the new card.
        m_copies[0]->setScale(kGrowFrom);
        m_copies[0]->runAction(engine::ScaleTo::create(kGrowSeconds, 1.0f));
    }
}

void JiuGongGeItemUI::playJingGuoDongHua() {
    // A light still running is ended first, so the cell never holds two armatures.
    if (m_passOver) endPassOver();
    m_passOver = engine::Armature::create(kPassOver);
    if (!m_passOver) {
        engine::log("JiuGongGeItemUI: no armature %s", kPassOver);
        // With no animation there is no end event to wait for, so a pending selection runs now.
        if (m_selectAfter) {
            m_selectAfter = false;
            selected();
        }
        return;
    }
    m_passOver->getAnimation()->setMovementEventCallFunc(this,
                                                         engine::movementEventSelector(&JiuGongGeItemUI::onPassOver));
    addChild(m_passOver, 20);
    m_passOver->getAnimation()->play(kPassOver);
}

void JiuGongGeItemUI::playJingGuoDongHuaAndSelected() {
    // Set before the call, because playJingGuoDongHua reads it at once when the armature is
    // missing.
    m_selectAfter = true;
    playJingGuoDongHua();
}

void JiuGongGeItemUI::onPassOver(engine::Armature* /*armature*/, engine::MovementEventType type,
                                 const std::string& /*name*/) {
    // The movement loops as exported: its first end, of either kind, ends the pass-over.
    if (type == engine::MovementEventType::Start) return;
    engine::RetainGuard keep(this);
    endPassOver();
    if (m_selectAfter) {
        // Cleared first, so a later plain pass of the light does not select the cell again.
        m_selectAfter = false;
        selected();
    }
}

void JiuGongGeItemUI::endPassOver() {
    if (!m_passOver) return;
    engine::Armature* armature = m_passOver;
    // Cleared before the stop, so a nested call finds nothing left to end.
    m_passOver = nullptr;
    armature->getAnimation()->stop();
    armature->removeFromParentAndCleanup(true);
}

void JiuGongGeItemUI::playFanPaiEffect() {
    engine::Node* shown = m_copies[0] ? static_cast<engine::Node*>(m_copies[0]) : m_back;
    if (shown) shown->runAction(engine::ScaleTo::create(kFlipSeconds, kGrowFrom, 1.0f));
}

void JiuGongGeItemUI::selected() {
    // Set before the animation, so the cell counts as drawn from this moment and not only once the
    // effect ends.
    m_obtained = true;
    // A face-down cell has no copies to animate but still posts SELECTED.
    if (!m_copies[0]) {
        onSelectEnd(nullptr);
        return;
    }
    // Lifts the cell above its neighbours while the copies grow to 1.6; onSelectEnd takes the same
    // amount off again.
    if (getParent()) getParent()->reorderChild(this, getZOrder() + kRaise);
    JiuGongGeCanYing::play(m_copies[0], m_copies[1], m_copies[2], this, engine::callfuncO(&JiuGongGeItemUI::onShowInfo),
                           this, engine::callfuncO(&JiuGongGeItemUI::onSelectEnd));
}

void JiuGongGeItemUI::onShowInfo(engine::Object* /*object*/) {
    engine::RetainGuard keep(this);
    JiuGongGeCardUI::showDetail(m_card.get(), this);
}

void JiuGongGeItemUI::onSelectEnd(engine::Object* /*object*/) {
    engine::RetainGuard keep(this);
    // The extra copies serve for one after-image only. If the cell is selected again, play finds
    // them null and calls the end callback at once.
    for (int i = 1; i < 3; ++i)
        if (m_copies[i]) {
            m_copies[i]->removeFromParentAndCleanup(true);
            m_copies[i] = nullptr;
        }
    if (JiuGongGeCardUI* front = m_copies[0]) {
        // The front was itself the first copy and ends at scale 1.6 and opacity 51. Its actions
        // stop before the reset, since a running one would overwrite these values.
        front->stopAllActions();
        front->setOpacity(255);
        front->setScale(1.0f);
        front->showDuiHao();
        if (getParent()) getParent()->reorderChild(this, getZOrder() - kRaise);
    }
    WQEvent::dispatchEvent(WQEvent::create(SELECTED, engine::Array::create()));
}
