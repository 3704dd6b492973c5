/*
 * Puts the player's attack and defence formations on one screen, each as a panel under a bar with
 * its fight values. Building is guarded by one flag, because both the view's init and the sheet
 * callback can start it and the first to arrive does the work. The bars and panels are filled from
 * the player's data as it stands at each call, so a refresh only pushes current values into nodes
 * that already exist. A tap arrives as a notification and is handed on to the position view;
 * nothing here changes a formation.
 */
#include "cards/FormationUI.h"

#include "cards/FormationPanel.h"
#include "cards/FormationRoutes.h"
#include "core/GlobalData.h"
#include "core/WQEvent.h"
#include "data/GameConfigManager.h"
#include "data/UserData.h"
#include "data/UserFormationData.h"
#include "data/UserFormationUnit.h"
#include "data/UserZhuJiaoData.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "engine/event/Scheduler.h"
#include "ui/BattleNumberBar.h"
#include "ui/MainGuide.h"
#include "ui/ResLoader.h"
#include "ui/WQLabel.h"

namespace {

constexpr engine::Color3B kBarColor{254, 241, 206};
constexpr engine::Color3B kBarStroke{43, 19, 9};
constexpr int kBarFontSize = 26;
constexpr float kBarStrokeWidth = 6;
constexpr float kPanelY = 135;

/// Fight value `index`, 0 when the list lacks it.
long long valueAt(const engine::Array* values, std::size_t index) {
    // A missing list, an index past the end and an element that is not a boxed integer all end in
    // 0, so callers can add the result to a bonus without checks.
    const auto* boxed =
        values && index < values->count() ? engine::as<engine::Integer>(values->objectAt(index)) : nullptr;
    return boxed ? boxed->getValue() : 0;
}

// Runs after each `setData`, so the style goes to the label the bar holds at that moment. A bar
// without a value label gets the font settings only.
void styleBar(BattleNumberBar* bar) {
    bar->setFontColor(kBarColor);
    bar->setFontSize(kBarFontSize);
    if (WQLabel* label = bar->getValueLabel()) label->setStrokeInfo(kBarStroke, 0, 0, kBarStrokeWidth, false);
}

UserFormationData* formations() { return GlobalData::user ? GlobalData::user->getUserFormationData() : nullptr; }

engine::Array* slotsOf(int formation) {
    UserFormationData* store = formations();
    return store ? store->getUserFormationData(formation) : nullptr;
}

bool defenceOpen() { return GameConfigManager::playerLevel() >= GameConfigManager::unlockDefFormationLv; }

void completeTutorialStep() {
    if (MainGuide* guide = MainGuide::current()) guide->todoTrigger();
}

}  // namespace

FormationUI* FormationUI::create() { return finishCreate(new FormationUI()); }

FormationUI::~FormationUI() {
    // The observer is added in `wqviewinit` and is not tied to entering the stage, so it lasts
    // until here. A timer still pending from `build` goes with it.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    engine::Scheduler::getInstance()->unscheduleAll(this);
}

void FormationUI::wqviewinit() {
    FullScreenUI::wqviewinit();
    engine::NotificationCenter::getInstance()->addObserver(this, engine::callfuncO(&FormationUI::onShowFormationView),
                                                           FormationPanel::SHOWFORMATIONVIEW);
    // Whether the sheet callback comes before or after the next line, `m_built` lets only one of
    // the two calls build.
    ResLoader::create()->load("main", this, engine::callfuncO(&FormationUI::onSheetLoaded));
    if (!m_built) build();
}

void FormationUI::onSheetLoaded(engine::Object* /*path*/) {
    if (!m_built) build();
}

void FormationUI::build() {
    // Set before any node is made, so a call that comes back here in the middle of building does
    // not add the nodes twice.
    m_built = true;
    m_attackBar = BattleNumberBar::create();
    m_attackBar->setxas3(55);
    m_attackBar->setyas3(95);
    addChild(m_attackBar, 1);
    m_defenceBar = BattleNumberBar::create();
    m_defenceBar->setxas3(380);
    m_defenceBar->setyas3(95);
    addChild(m_defenceBar, 1);
    // `setBars` uses both bars without null checks, so they have to exist by now.
    setBars();

    m_attackPanel = FormationPanel::create(1, slotsOf(1), false);
    m_attackPanel->setxas3(0);
    m_attackPanel->setyas3(kPanelY);
    addChild(m_attackPanel);
    // One of the two defence panels is created and the other pointer stays null; `refresh` relies
    // on that when it tests `m_defencePanel`.
    if (defenceOpen()) {
        m_defencePanel = FormationPanel::create(2, slotsOf(2), false);
        m_defencePanel->setxas3(323);
        m_defencePanel->setyas3(kPanelY);
        addChild(m_defencePanel);
    } else {
        m_lockedDefencePanel = FormationPanel::create(2, nullptr, true);
        m_lockedDefencePanel->setxas3(323);
        m_lockedDefencePanel->setyas3(kPanelY);
        addChild(m_lockedDefencePanel);
    }
    completeTutorialStep();
    showBackBar("buzhen");
    // Not a node's own timer: the opener may keep the screen off stage until it is ready.
    engine::Scheduler::getInstance()->schedule(this, engine::schedule(&FormationUI::postInitOk), 0.0f, 0, 0.0f, false);
}

void FormationUI::postInitOk(float /*dt*/) {
    // A listener may drop this screen while the notice is being posted; the guard holds it until
    // the method ends.
    engine::RetainGuard guard(this);
    engine::Scheduler::getInstance()->unscheduleAll(this);
    engine::NotificationCenter::getInstance()->postNotification(FormUIInitOKEvent);
}

// Both ends of a range get the same bonus: with an attack bonus of 50 and fight values 100 and 120
// at indexes 0 and 1, the attack bar gets 150 and 170. Defence takes indexes 2 and 3 of its own
// list.
void FormationUI::setBars() {
    UserFormationData* store = formations();
    const UserZhuJiaoData* hero = GlobalData::user ? GlobalData::user->getUserZhuJiaoData() : nullptr;
    const long long attackBonus = hero ? hero->getAttackBonus() : 0;
    const long long defenceBonus = hero ? hero->getDefenceBonus() : 0;
    engine::Array* attack = store ? store->getUserFormationDataFightValue(store->getUserFormationData(1)) : nullptr;
    m_attackBar->setData(1, 1, std::to_string(attackBonus + valueAt(attack, 0)),
                         std::to_string(attackBonus + valueAt(attack, 1)));
    styleBar(m_attackBar);
    engine::Array* defence = store ? store->getUserFormationDataFightValue(store->getUserFormationData(2)) : nullptr;
    // The bars treat a missing list differently: attack falls back to the bare bonus, while
    // defence is emptied.
    if (defence) {
        m_defenceBar->setData(2, 1, std::to_string(defenceBonus + valueAt(defence, 2)),
                              std::to_string(defenceBonus + valueAt(defence, 3)));
        styleBar(m_defenceBar);
    } else {
        m_defenceBar->clearControls();
    }
}

void FormationUI::refresh() {
    FormationRoutes::hideFormationView();
    // Before `build` the bars and the attack panel are null, so only the hiding above is done.
    if (!m_built) return;
    setBars();
    m_attackPanel->refresh(slotsOf(1));
    if (m_defencePanel) m_defencePanel->refresh(slotsOf(2));
}

void FormationUI::onShowFormationView(engine::Object* event) {
    engine::RetainGuard guard(this);
    auto* shown = engine::as<WQEvent>(event);
    engine::Array* data = shown ? shown->getData() : nullptr;
    // Each element is read only when the list is long enough and the type fits. Without a
    // formation nothing opens, yet the tutorial step and the release still follow.
    const auto* formation = data && data->count() > 0 ? engine::as<engine::Integer>(data->objectAt(0)) : nullptr;
    auto* slot = data && data->count() > 1 ? engine::as<UserFormationUnit>(data->objectAt(1)) : nullptr;
    const auto* position = data && data->count() > 2 ? engine::as<engine::Integer>(data->objectAt(2)) : nullptr;
    if (formation)
        FormationRoutes::showFormationView(formation->getValue(), slot, position ? position->getValue() : -1, this);
    completeTutorialStep();
    if (event) event->release();
}
