/*
 * Builds the row of one tower layer and turns a touch on its state button into a floating message
 * or a fight request. The static labels come first, then the boss row is requested through the
 * loader, and its answer arrives in onBossLoaded, which adds the picture, the defence range and
 * the skill. The state button is created before that request and joins the row through
 * addStateButton, from the answer or from the fallback behind it. Drawing and touching both ask
 * tower_rules::layerState, so the frame and the reaction follow the same rule.
 */
#include "pve/SingleLayerSlot.h"

#include <string>

#include "core/TextManager.h"
#include "core/events/ChuangGuanEvent.h"
#include "data/SysBossInfo.h"
#include "data/SysTowerLayerInfo.h"
#include "data/UserTowerInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "managers/PveDataLoader.h"
#include "pve/TowerLinks.h"
#include "pve/TowerRules.h"
#include "pve/TowerText.h"
#include "ui/BattleNumberBar.h"
#include "ui/ImageSlot.h"
#include "ui/ResLabel.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQLabel.h"

namespace {
using tower_text::styled;
using tower_text::text;

// The skill text in onBossLoaded starts at x 145 and is 270 wide, so it ends at 415, just left of
// this x. Moving one means checking the other.
constexpr float kStateX = 418;
constexpr float kStateY = 143;
constexpr int kCoinType = 1;
constexpr int kExpType = 31;
}  // namespace

SingleLayerSlot* SingleLayerSlot::create(UserTowerInfo* record, int floor, SysTowerLayerInfo* layer) {
    auto* slot = new SingleLayerSlot();
    slot->m_record.reset(record);
    slot->m_floor = floor;
    slot->m_layer.reset(layer);
    return finishCreate(slot);
}

void SingleLayerSlot::wqviewinit() {
    createBG(kWidth, kHeight);
    SetRealSize({kWidth, kHeight});
    // Without a layer row only the background is built and m_state stays null, which the other
    // methods have to allow for.
    if (!m_layer) return;
    WQLabel* number =
        styled(100, 50, TextManager::getInstance()->getTextByTid("dixju", m_layer->getId()), "subpaneltitle", 18, 10);
    number->setfontSize(24);  // "Layer 5" at the title size does not fit its box
    addChild(number);
    addChild(styled(250, 50, m_layer->getName(), "subpaneltitle", 250, 10));
    addChild(styled(140, 30, text("tqd_465"), "poptext", 480, 16));
    addChild(styled(400, 80, m_layer->getDesc(), "poptext", 150, 60, true));
    addChild(styled(400, 40, text("tqd_466"), "poptext", 70, 220));
    ResLabel* coins = ResLabel::create(kCoinType, 24);
    coins->setText("+" + std::to_string(m_layer->getRewardtongqian()));
    coins->setTextColor(TextFieldManager::DEFAULT_BLACK_TEXT_COLOR);
    coins->setxas3(145);
    coins->setyas3(225);
    addChild(coins);
    ResLabel* exp = ResLabel::create(kExpType, 24);
    exp->setText("+" + std::to_string(m_layer->getRewardexp()));
    exp->setTextColor(TextFieldManager::DEFAULT_BLACK_TEXT_COLOR);
    exp->setxas3(285);
    exp->setyas3(225);
    addChild(exp);

    // The state button is ready now; it joins the row with the boss, or without one (logged).
    const UserTowerInfo* record = m_record.get();
    // No record counts as floor 1, layer 1: on floor 1 the row with id 1 offers the attack and
    // higher ids are locked, and rows of floor 2 and up are locked as well. onStateButton must use
    // the same defaults.
    const tower_rules::LayerState state = tower_rules::layerState(
        record ? record->getInt1() : 1, record ? record->getLayer() : 1, m_floor, m_layer->getId());
    m_state = WQButton::create(tower_rules::layerButtonFrame(state));
    m_state->setName("layer_" + std::to_string(m_layer->getId()));
    m_state->setxas3(kStateX);
    m_state->setyas3(kStateY);
    m_state->addTargetWithActionForControlEvents(this, engine::controlSelector(&SingleLayerSlot::onStateButton),
                                                 engine::ControlEvent::kTouchUpInside);
    // The button must exist by now, because an answer that comes inside this call already adds it
    // through onBossLoaded.
    PveDataLoader loader;
    loader.loadBossData(this, m_layer->getNpcbossid(), PveDataLoader::bossCallback(&SingleLayerSlot::onBossLoaded));
    // The button's parent tells whether a boss row has arrived. Without one the button is added
    // here, so the layer can still be touched.
    if (!m_state->getParent()) {
        engine::log("SingleLayerSlot: no boss row %d for layer %d", m_layer->getNpcbossid(), m_layer->getId());
        addStateButton();
    }

    // An empty reward array does not open the wheel. Each row built for such a record makes this
    // call, which relies on the hook doing nothing while a wheel is open.
    if (m_record && m_record->getRewards() && m_record->getRewards()->count() > 0)
        TowerLinks::showWheel(m_record.get(), m_layer.get(), false);
}

// May be called more than once: the parent check keeps a button that is already in the row from
// being added again.
void SingleLayerSlot::addStateButton() {
    if (!m_state || m_state->getParent()) return;
    addChild(m_state);
}

// A null answer changes nothing here and leaves the button to the fallback in wqviewinit.
void SingleLayerSlot::onBossLoaded(SysBossInfo* boss) {
    if (!boss) return;
    m_boss.reset(boss);
    ImageSlot* picture = ImageSlot::create(boss->getImageId(), 1);
    picture->setxas3(25);
    picture->setyas3(60);
    addChild(picture);
    BattleNumberBar* defence = BattleNumberBar::create();
    defence->setData(2, 1, boss->getMinDef(), boss->getMaxDef());
    defence->setFontSize(26);
    defence->setFontColor(TextFieldManager::DEFAULT_BLACK_TEXT_COLOR);
    defence->setxas3(153);
    defence->setyas3(135);
    addChild(defence);
    addChild(styled(80, 40, text("tqd_467"), "poptext", 70, 180));
    // The skill stops short of the state button.
    addChild(styled(270, 60, boss->getSkillDesc(), "poptext", 145, 170));
    addStateButton();
}

// Undoes the registration made in wqviewinit with the same target, selector and event, so the
// button no longer calls this row.
void SingleLayerSlot::onExit() {
    ScrollItemLarge::onExit();
    if (m_state)
        m_state->removeTargetWithActionForControlEvents(this, engine::controlSelector(&SingleLayerSlot::onStateButton),
                                                        engine::ControlEvent::kTouchUpInside);
}

void SingleLayerSlot::onStateButton(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    // Keeps the row alive to the end of the handler, even if a listener of the event drops it.
    engine::RetainGuard keep(this);
    if (!m_layer) return;
    const UserTowerInfo* record = m_record.get();
    const int n = m_layer->getId();
    // The state is worked out again at the touch, so a record changed in place since the row was
    // drawn counts with its present values.
    switch (tower_rules::layerState(record ? record->getInt1() : 1, record ? record->getLayer() : 1, m_floor, n)) {
        case tower_rules::LayerState::Passed:
            tower_text::floatText(text("tqd_468"));
            return;
        case tower_rules::LayerState::Locked:
            // Names the layer before this one: a touch on locked layer 4 shows 3.
            tower_text::floatText(text("tqd_469") + std::to_string(n - 1) + text("tqd_470"));
            return;
        case tower_rules::LayerState::Attack:
            break;
    }
    const int tower = record ? record->getTowerId() : 0;
    WQEvent::dispatchEvent(ChuangGuanEvent::create(
        ChuangGuanEvent::START_CHUANGGUAN,
        engine::Array::createWith({engine::Integer::create(m_layer->getNpcbossid()), engine::Integer::create(tower)})));
}
