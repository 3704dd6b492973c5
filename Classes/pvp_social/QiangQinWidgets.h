/*
 * Supplies shared helpers for labels, buttons, events and the player's own state. A button made
 * here is wired to its owner's handler, so the owner must call detachButton with the same handler
 * before it goes away. The state helpers return 0 when the user data is not loaded, which spares
 * callers the null checks.
 */
#pragma once

#include <string>

#include "core/GlobalData.h"
#include "core/TextManager.h"
#include "core/WQEvent.h"
#include "data/UserBaseData.h"
#include "data/UserData.h"
#include "data/UserNeiliData.h"
#include "engine/base/Array.h"
#include "engine/widget/ControlButton.h"
#include "ui/MainDialog.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQLabel.h"

/// The small pieces the courtship popups and rows build from.
namespace qiangqin_widgets {

// Tells showTiliLackDialog that inner energy is what has run out.
inline constexpr int kInnerEnergyKind = 4;

inline std::string text(const char* tid) { return TextManager::getInstance()->getTextByTid(tid); }

// Centres the text vertically in its box in every case; only the horizontal alignment is open to
// the caller.
inline WQLabel* blackText(float w, float h, const std::string& value, int size,
                          engine::TextHAlignment align = engine::TextHAlignment::Center) {
    WQLabel* label = TextFieldManager::createCommonText(w, h, value, TextFieldManager::DEFAULT_FONT, size,
                                                        TextFieldManager::DEFAULT_BLACK_TEXT_COLOR);
    label->sethAlign(align);
    label->setvAlign(engine::TextVAlignment::Center);
    return label;
}

inline void post(const std::string& name, engine::Array* data) { WQEvent::dispatchEvent(WQEvent::create(name, data)); }

// Spells out the handler signature once, so that attaching and detaching take the same type.
template <class Owner>
using ButtonHandler = void (Owner::*)(engine::Object*, engine::ControlEvents);

/// A named button at (x, y) of `owner` (z 2) whose taps go to `handler`.
template <class Owner>
WQButton* button(Owner* owner, const char* frame, const char* name, float x, float y, ButtonHandler<Owner> handler) {
    WQButton* b = WQButton::create(frame);
    b->setName(name);
    b->setxas3(x);
    b->setyas3(y);
    b->addTargetWithActionForControlEvents(owner, engine::controlSelector(handler),
                                           engine::ControlEvent::kTouchUpInside);
    owner->addChild(b, 2);
    return b;
}

// Short form for owners whose handler is named onButton. With several buttons on one handler, the
// owner tells them apart by the sender.
template <class Owner>
WQButton* button(Owner* owner, const char* frame, const char* name, float x, float y) {
    return button(owner, frame, name, x, y, &Owner::onButton);
}

// Owner, handler and event must match those given to button. A null button is ignored, so it can
// be called on a half-built view.
template <class Owner>
void detachButton(Owner* owner, WQButton* b, ButtonHandler<Owner> handler) {
    if (b)
        b->removeTargetWithActionForControlEvents(owner, engine::controlSelector(handler),
                                                  engine::ControlEvent::kTouchUpInside);
}

template <class Owner>
void detachButton(Owner* owner, WQButton* b) {
    detachButton(owner, b, &Owner::onButton);
}

// 0 stands for no known player, so a caller that compares ids has to consider records whose id is
// 0 too.
inline int ownId() {
    const UserBaseData* base = GlobalData::user ? GlobalData::user->getUserBaseData() : nullptr;
    return base ? base->getPlayerId() : 0;
}

// Missing data counts as no energy, which sends an attack to the stamina popup instead of letting
// it through.
inline int innerEnergy() {
    const UserNeiliData* energy = GlobalData::user ? GlobalData::user->getUserNeiliData() : nullptr;
    return energy ? energy->getCurrent() : 0;
}

/// The stamina popup for inner energy; its close goes to `callback` of `target`.
inline void lackOfEnergy(engine::Object* target, engine::SelCallFuncO callback) {
    if (MainDialog* dialogs = MainDialog::current()) dialogs->showTiliLackDialog(target, callback, kInnerEnergyKind);
}

}  // namespace qiangqin_widgets
