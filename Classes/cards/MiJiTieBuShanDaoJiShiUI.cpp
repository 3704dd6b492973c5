/*
 * Builds two countdowns on ManualCountdown that share a label but differ in what their end
 * triggers. Each create hands start and now to valueinit before finishCreate. The truce countdown
 * dispatches its event through timeUp, which the synthesis countdown overrides with an empty body.
 */
#include "cards/MiJiTieBuShanDaoJiShiUI.h"

#include "core/WQEvent.h"
#include "engine/base/Array.h"
#include "ui/TextFieldManager.h"
#include "ui/WQLabel.h"

namespace {
constexpr float kLabelWidth = 100;
constexpr float kLabelHeight = 40;
}  // namespace

MiJiTieBuShanDaoJiShiUI* MiJiTieBuShanDaoJiShiUI::create(int start, int now) {
    auto* countdown = new MiJiTieBuShanDaoJiShiUI();
    countdown->valueinit(start, now);
    return finishCreate(countdown);
}

WQLabel* MiJiTieBuShanDaoJiShiUI::makeLabel() {
    SetRealSize({kLabelWidth, kLabelHeight});
    WQLabel* label = TextFieldManager::createCommonText(kLabelWidth, kLabelHeight, "", TextFieldManager::DEFAULT_FONT,
                                                        24, TextFieldManager::BLACK_TEXT_COLOR);
    label->sethAlign(engine::TextHAlignment::Left);
    return label;
}

void MiJiTieBuShanDaoJiShiUI::expiredAtStart() {
    // Zero is written first, so the label already shows its final reading when listeners receive
    // the event.
    showTime(0);
    timeUp();
}

void MiJiTieBuShanDaoJiShiUI::timeUp() { WQEvent::dispatchEvent(WQEvent::create(SHIJIANDAO, engine::Array::create())); }

MiJiHeChengDaoJiShiUI* MiJiHeChengDaoJiShiUI::create(int start, int now) {
    auto* countdown = new MiJiHeChengDaoJiShiUI();
    countdown->valueinit(start, now);
    return finishCreate(countdown);
}

void MiJiHeChengDaoJiShiUI::expiredAtStart() { showTime(0); }
