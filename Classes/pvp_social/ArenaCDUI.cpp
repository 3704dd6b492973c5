/*
 * Shows the running arena cool-down in a ticking box and, in a separate dialog, asks whether to
 * pay for ending it. Both read the time from the user's arena record in GlobalData and keep no
 * counter of their own. The box only posts events: one when its button is pressed, one when the
 * time is up. The dialog sends the request, applies the server's new record and the payment, and
 * then posts whether the cool-down was cleared. Neither removes itself; that is left to whoever
 * listens for the close events.
 */
#include "pvp_social/ArenaCDUI.h"

#include <cstdint>
#include <string>

#include "core/Global.h"
#include "core/GlobalData.h"
#include "core/WQEvent.h"
#include "data/UserArenaRankInfo.h"
#include "data/UserData.h"
#include "data/UserResourceExchangeInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "net/CNetWorkManager.h"
#include "net/CommandNames.h"
#include "net/ReplyReader.h"
#include "pvp_social/ArenaText.h"
#include "ui/CommonTitleBgUI.h"
#include "ui/MaskImage.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQLabel.h"

using arena_text::text;

namespace {
// Reply code that selects its own message in onClear; other failures share the general one.
constexpr int kShortOfIngots = 18;
constexpr int kTimeout = 20;
constexpr engine::Color3B kBrown{95, 45, 2};

// Null before a user or an arena record is present, so callers test it on each use.
const UserArenaRankInfo* record() { return GlobalData::user ? GlobalData::user->getUserArenaRankInfo() : nullptr; }

// A missing record reads as 0, which onTick takes as run out, so the box then closes instead of
// showing a stale time.
int cooldownLeft() { return record() ? record()->getRemainCDTime() : 0; }

WQLabel* centred(float w, float h, const std::string& text, int size, const engine::Color3B& color, float x, float y) {
    WQLabel* label = arena_text::label(w, h, text, size, color, x, y);
    label->sethAlign(engine::TextHAlignment::Center);
    return label;
}
}  // namespace

// --- the cool-down box -------------------------------------------------------------------------

ArenaCDUI* ArenaCDUI::create() { return finishCreate(new ArenaCDUI()); }

void ArenaCDUI::wqviewinit() {
    if (MaskImage* plate = MaskImage::create("cardmask.png", kWidth, kHeight, 0.6f, false)) {
        // 0.8 of the full 255 gives an opacity of 204.
        plate->setOpacity(static_cast<std::uint8_t>(0.8f * 255));
        plate->setxas3(0);
        plate->setyas3(0);
        addChild(plate);
    }
    m_line = centred(kWidth, 40, "", 24, TextFieldManager::WHITE_TEXT_COLOR, 0, 25);
    addChild(m_line, 1);
    // Fills the line at once, since the first tick comes a second after the box enters; m_line
    // must exist by now.
    writeLine();
    m_clear = WQButton::create("btn_qingchu_0.png");
    m_clear->setName("qingchu");
    m_clear->setxas3(117);
    m_clear->setyas3(80);
    m_clear->addTargetWithActionForControlEvents(this, engine::controlSelector(&ArenaCDUI::onButton),
                                                 engine::ControlEvent::kTouchUpInside);
    addChild(m_clear, 1);
    SetRealSize({kWidth, kHeight});
}

// The tick is started on entering and stopped in onExit, so it runs only while the box is on stage
// and starts again if the box is put back.
void ArenaCDUI::onEnter() {
    WQLayer::onEnter();
    schedule(&ArenaCDUI::onTick, 1.0f);
}

void ArenaCDUI::onExit() {
    unschedule(&ArenaCDUI::onTick);
    WQLayer::onExit();
}

void ArenaCDUI::writeLine() { m_line->setString(text("tqd_394") + arena_text::timeLeft(cooldownLeft())); }

void ArenaCDUI::onTick(float /*dt*/) {
    // Ticks go on until onExit, so this flag keeps the close event from being posted again each
    // second while the box is still up.
    if (m_closing) return;
    if (cooldownLeft() <= 0) {
        m_closing = true;
        // Listeners may remove the box during the dispatch; the guard keeps it alive until the
        // call is over.
        engine::RetainGuard keep(this);
        WQEvent::dispatchEvent(WQEvent::create(CLOSE, engine::Array::create()));
        return;
    }
    writeLine();
}

// Only reports the press: the box stays up and keeps ticking, and no payment is made here.
void ArenaCDUI::onButton(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    engine::RetainGuard keep(this);
    WQEvent::dispatchEvent(WQEvent::create(CLEAR_CD, engine::Array::create()));
}

// --- the clear question ------------------------------------------------------------------------

ArenaClearCDUI* ArenaClearCDUI::create() { return finishCreate(new ArenaClearCDUI()); }

void ArenaClearCDUI::wqviewinit() {
    if (MaskImage* mask = MaskImage::create("cardmask.png", 640, 960, 0.6f, false)) {
        mask->setxas3(0);
        mask->setyas3(0);
        addChild(mask);
    }
    CommonTitleBgUI* background = CommonTitleBgUI::create(kWidth, kHeight, 0);
    background->setxas3(kX);
    background->setyas3(kY);
    addChild(background);
    // White as the other titles, outlined: the plate behind it is pale.
    WQLabel* title = TextFieldManager::createEdgeColorText(640, 60, 30, text("tqd_395"),
                                                           TextFieldManager::WHITE_TEXT_COLOR, kBrown, 2);
    title->sethAlign(engine::TextHAlignment::Center);
    title->setvAlign(engine::TextVAlignment::Center);
    title->setxas3(0);
    title->setyas3(kY);
    addChild(title, 1);
    // Price and time are read once while the dialog is built and do not tick on. Without a record
    // the price shows as 0.
    const int cost = record() ? record()->getClearCDCost() : 0;
    m_time = centred(440, 40, text("tqd_396") + arena_text::timeLeft(cooldownLeft()), 24, kBrown, kX + 30, kY + 85);
    addChild(m_time, 1);
    m_cost = centred(440, 40, text("tqd_397") + std::to_string(cost) + text("tqd_398"), 24, kBrown, kX + 30, kY + 125);
    addChild(m_cost, 1);
    m_ok = WQButton::create("btn_queding_0.png");
    m_ok->setName("queding");
    m_ok->setxas3(kX + 77);
    m_ok->setyas3(kY + 180);
    m_cancel = WQButton::create("btn_quxiao_0.png");
    m_cancel->setName("quxiao");
    // Puts the buttons side by side: OK at 70 + 77 = 147, cancel 188 further right at 335, both at
    // y 340 + 180 = 520.
    m_cancel->setxas3(kX + 77 + 188);
    m_cancel->setyas3(kY + 180);
    for (WQButton* button : {m_ok, m_cancel}) {
        button->addTargetWithActionForControlEvents(this, engine::controlSelector(&ArenaClearCDUI::onButton),
                                                    engine::ControlEvent::kTouchUpInside);
        addChild(button, 1);
    }
}

// Posts the outcome and touches no member, so it does not matter to this call whether a listener
// drops the dialog.
void ArenaClearCDUI::close(bool cleared) {
    WQEvent::dispatchEvent(WQEvent::create(CLOSE, engine::Array::createWith({engine::Bool::create(cleared)})));
}

void ArenaClearCDUI::onButton(engine::Object* sender, engine::ControlEvents /*event*/) {
    engine::RetainGuard keep(this);
    if (sender == m_cancel) return close(false);
    // While a request is out a second OK is dropped, so one question cannot send two payments.
    if (sender != m_ok || m_waiting) return;
    CNetWorkManager* net = Global::getNetworkManager();
    if (!net) {
        engine::log("ArenaClearCDUI: no connection for %s", ArenaReq::CLEAR_CD);
        return close(false);
    }
    // Set before sending, so that a reply handled inside sendCmd would find the flag up and clear
    // it for good.
    m_waiting = true;
    net->getDataManager()->sendCmd(ArenaReq::CLEAR_CD, engine::Array::create(), this,
                                   engine::callfuncO(&ArenaClearCDUI::onClear), kTimeout);
}

// Every outcome ends in close: a refusal or a broken reply shows a text and closes with false, a
// complete one closes with true.
void ArenaClearCDUI::onClear(engine::Object* data) {
    engine::RetainGuard keep(this);
    m_waiting = false;
    const ReplyReader reply(data, ArenaReq::CLEAR_CD);
    if (!reply.succeeded()) {
        arena_text::floatText(text(reply.code() == kShortOfIngots ? "tqd_147" : "tqd_366"));
        return close(false);
    }
    // Slot 1 must hold the new arena record and slot 2 the payment. Both are checked before either
    // is used, so a half-filled reply cannot end the cool-down without charging for it, or charge
    // without ending it.
    if (!reply.hasArray(1) || !reply.hasArray(2) || !GlobalData::user || !GlobalData::user->getUserArenaRankInfo()) {
        engine::log("ArenaClearCDUI: %s reply lacks its parts; nothing applied", ArenaReq::CLEAR_CD);
        arena_text::floatText(text("tqd_366"));
        return close(false);
    }
    // Record and payment are both applied before the close event, so its listeners already read
    // the new cool-down and the reduced resources.
    GlobalData::user->getUserArenaRankInfo()->loadFromServerData(reply.at(1));
    UserResourceExchangeInfo* payment = UserResourceExchangeInfo::create();
    payment->loadFromPack(reply.at(2));
    GlobalData::user->exchangeResource(payment);
    close(true);
}
