#include "ui/MainDialog.h"

#include "data/GameConfigManager.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/event/NotificationCenter.h"
#include "ui/FloatingDialog.h"
#include "ui/WarningDialog.h"

namespace {
const engine::Point kFloatingStart{320, 580};
constexpr float kFloatingRise = 130;
constexpr float kFloatingRiseSeconds = 0.3f;

engine::WeakRef<MainDialog> s_current;
}  // namespace

MainDialog::MainDialog() {
    setTouchPriority(kTouchPriority);
    engine::NotificationCenter::getInstance()->addObserver(this, engine::callfuncO(&MainDialog::floatingEnd),
                                                           FloatingDialog::FLOATING_END);
}

MainDialog::~MainDialog() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    m_warningDialog.reset();
}

MainDialog* MainDialog::create() { return finishCreate(new MainDialog()); }

MainDialog* MainDialog::current() { return s_current.get(); }

void MainDialog::onEnter() {
    WQLayer::onEnter();
    s_current.reset(this);
    GameConfigManager::setFloatingMessage(&MainDialog::showDataLayerMessage);
}

void MainDialog::onExit() {
    // A hub built again (after a relogin) may have entered before this one leaves.
    if (s_current.get() == this) {
        s_current.reset();
        GameConfigManager::setFloatingMessage(nullptr);
    }
    WQLayer::onExit();
}

void MainDialog::showDataLayerMessage(const std::string& text, float seconds) {
    if (MainDialog* hub = current()) hub->startFloatingDialog(text, nullptr, nullptr, seconds);
}

// --- floating messages ---

void MainDialog::startFloatingDialog(const std::string& text, engine::Object* target, engine::SelCallFuncO selector,
                                     float seconds) {
    FloatingDialog* toast = FloatingDialog::create(text);
    toast->setCallback(target, selector, nullptr);
    toast->setStayTime(seconds);
    toast->setPosition(kFloatingStart);
    addChild(static_cast<engine::Node*>(toast));
    toast->runAction(engine::Sequence::create({
        engine::MoveTo::create(kFloatingRiseSeconds, {kFloatingStart.x, kFloatingStart.y + kFloatingRise}),
        engine::CallFuncN::create(this, engine::callfuncN(&MainDialog::floatingMoveEnd)),
    }));
}

void MainDialog::floatingMoveEnd(engine::Node* toast) {
    if (auto* floating = engine::as<FloatingDialog>(toast)) floating->startSuspend();
}

void MainDialog::floatingEnd(engine::Object* object) {
    auto* toast = engine::as<FloatingDialog>(object);
    if (!toast || toast->getParent() != this) return;
    engine::RetainGuard keep(toast);
    toast->useCallback();
    toast->removeFromParentAndCleanup(true);
}

// --- kinds ---

template <class T>
void MainDialog::closeDialog(engine::WeakRef<T>& slot, const std::string& closeName, engine::Object* sender) {
    T* open = slot.get();
    if (sender && sender != open) return;
    engine::NotificationCenter::getInstance()->removeObserver(this, closeName);
    slot.reset();
    if (open) open->removeFromParentAndCleanup(true);
}

template <class T>
void MainDialog::openDialog(engine::WeakRef<T>& slot, T* dialog, const std::string& closeName,
                            engine::SelCallFuncO onClose) {
    closeDialog(slot, closeName, nullptr);
    if (!dialog) return;
    dialog->setxas3(0);
    dialog->setyas3(0);
    addChild(dialog);
    slot.reset(dialog);
    engine::NotificationCenter::getInstance()->addObserver(this, onClose, closeName);
}

void MainDialog::showWarningDialog(engine::Object* target, const std::string& message, const std::string& title,
                                   int kind, engine::SelCallFuncO selector, engine::Array* userData, bool fullMask) {
    openDialog(m_warningDialog, WarningDialog::create(target, message, title, kind, selector, userData, fullMask),
               WarningDialog::CLOSE, engine::callfuncO(&MainDialog::hideWarningDialog));
}

void MainDialog::hideWarningDialog(engine::Object* sender) {
    closeDialog(m_warningDialog, WarningDialog::CLOSE, sender);
}

void MainDialog::cleanAllDialog() { hideWarningDialog(); }
