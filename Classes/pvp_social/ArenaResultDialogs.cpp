/*
 * Builds the two popups that end an arena fight, one for victory and one for defeat. In both,
 * create stores the fight's numbers in the new popup and wqviewinit turns them into labels,
 * pictures and buttons at fixed places. Button touches come back through onButton, which hands the
 * stored opponent id to ArenaLinks for the report. Closing only dispatches the popup's CLOSE
 * event; ArenaUI listens for it and takes the popup off the screen.
 */
#include "pvp_social/ArenaResultDialogs.h"

#include "core/WQEvent.h"
#include "engine/base/Array.h"
#include "pvp_social/ArenaLinks.h"
#include "pvp_social/ArenaText.h"
#include "ui/ResLabel.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

using arena_text::text;

namespace {
constexpr int kExpType = 31;
constexpr int kPrestigeType = 33;
constexpr float kBx = 46;  // the popup background's top-left corner
constexpr float kBy = 45;

// The event carries an empty array, as the close handlers in ArenaUI read no data from these two
// events. Those handlers release the event they receive.
void post(const char* name) { WQEvent::dispatchEvent(WQEvent::create(name, engine::Array::create())); }

// Only builds and places the label; the caller adds it to the popup.
ResLabel* amount(int type, const std::string& text, float x, float y) {
    ResLabel* label = ResLabel::create(type, 20);
    label->setTextColor(TextFieldManager::BLACK_TEXT_COLOR);
    label->setText(text);
    label->setxas3(x);
    label->setyas3(y);
    return label;
}

// The popup supplies the height, so its buttons share one bottom line and only x differs. The
// caller still has to connect the touch handler and add the button.
WQButton* bottomButton(PopUI* popup, const char* frame, const char* name, float x) {
    WQButton* button = WQButton::create(frame);
    button->setName(name);
    button->setxas3(x);
    button->setyas3(popup->getBottomButtonPosY());
    return button;
}
}  // namespace

// --- victory -----------------------------------------------------------------------------------

ArenaWinDialog* ArenaWinDialog::create(const std::string& text, int rank, int exp, int prestige, int opponentId) {
    auto* popup = new ArenaWinDialog();
    // The fields must be filled before wqviewinit runs, because it writes them straight into the
    // labels and does not update them later.
    popup->m_text = text;
    popup->m_rank = rank;
    popup->m_exp = exp;
    popup->m_prestige = prestige;
    popup->m_opponentId = opponentId;
    return finishCreate(popup);
}

void ArenaWinDialog::wqviewinit() {
    initType(0, true);
    setTitle(text("tqd_416"));
    setNeedClose(true);
    if (WQButton* close = getCloseButton()) close->setName("guanbi");
    // The picture is optional: if it cannot be created, the rest of the popup is still built. Its
    // x is 46 - 80 = -34, so it starts to the left of the popup's own origin.
    if (WQImage* hero = WQImage::create("icon/hero/hero_a_1003.png")) {
        hero->setxas3(kBx - 80);
        hero->setyas3(kBy + 150);
        addChild(hero);
    }
    // The sentence is put together from fixed texts around the two variable parts: the server's
    // text, then the new rank.
    m_textBox = TextFieldManager::createCommonText(
        250, 180, text("tqd_417") + m_text + text("tqd_418") + std::to_string(m_rank) + text("tqd_411"),
        TextFieldManager::DEFAULT_FONT, 24, TextFieldManager::BLACK_TEXT_COLOR);
    m_textBox->sethAlign(engine::TextHAlignment::Left);
    // Top alignment matters because this box runs from y 205 to 385, while the next label's box
    // already starts at 345. A short text therefore stays in the upper part.
    m_textBox->setvAlign(engine::TextVAlignment::Top);
    m_textBox->setxas3(kBx + 220);
    m_textBox->setyas3(kBy + 160);
    addChild(m_textBox, 1);
    // Within the popup: the line wraps there rather than running off the screen.
    addChild(arena_text::label(300, 80, text("tqd_419"), 24, TextFieldManager::BLACK_TEXT_COLOR, kBx + 220, kBy + 300),
             1);
    addChild(amount(kExpType, text("tqd_420") + std::to_string(m_exp), kBx + 220, kBy + 365), 1);
    addChild(amount(kPrestigeType, text("tqd_421") + std::to_string(m_prestige), kBx + 220, kBy + 395), 1);
    m_report = bottomButton(this, "btn_compareform_0.png", "zhanbao", getCenterButtonX());
    m_report->addTargetWithActionForControlEvents(this, engine::controlSelector(&ArenaWinDialog::onButton),
                                                  engine::ControlEvent::kTouchUpInside);
    addChild(m_report, 1);
}

// The popup does not remove itself; ArenaUI::hideWinDialog does that when the event arrives.
void ArenaWinDialog::returnHandler() { post(CLOSE); }

void ArenaWinDialog::onButton(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    // Holds a reference until the handler returns, in case the call below leads to this popup
    // being removed.
    engine::RetainGuard keep(this);
    ArenaLinks::showZhanbao(m_opponentId, nullptr);
}

// --- defeat ------------------------------------------------------------------------------------

ArenaLoseDialog* ArenaLoseDialog::create(int exp, int prestige, int opponentId, WQLayer* arena) {
    auto* popup = new ArenaLoseDialog();
    popup->m_exp = exp;
    popup->m_prestige = prestige;
    popup->m_opponentId = opponentId;
    // Held weakly, so the popup does not keep the panel alive.
    popup->m_arena.reset(arena);
    return finishCreate(popup);
}

void ArenaLoseDialog::wqviewinit() {
    initType(0, true);
    setTitle(text("tqd_368"));
    setNeedClose(true);
    if (WQButton* close = getCloseButton()) close->setName("guanbi");
    if (WQImage* picture = WQImage::create("shibai.png")) {
        // Centres the picture on the 640 wide screen: a width of 400 gives x = 120.
        picture->setxas3((640 - picture->getwidth()) / 2);
        picture->setyas3(136);
        addChild(picture);
    }
    WQLabel* line =
        arena_text::label(380, 70, text("tqd_408"), 18, TextFieldManager::BLACK_TEXT_COLOR, kBx + 85, kBy + 400);
    addChild(line, 1);
    addChild(amount(kExpType, "+" + std::to_string(m_exp), kBx + 140, kBy + 480), 1);
    addChild(amount(kPrestigeType, "+" + std::to_string(m_prestige), kBx + 350, kBy + 480), 1);
    // Both buttons are kept in fields because onButton tells them apart by comparing the sender
    // with these pointers.
    m_report = bottomButton(this, "btn_zhanbao_0.png", "zhanbao", getLeftButtonX());
    m_enhance = bottomButton(this, "btn_goqianghua_0.png", "goqianghua", getRightButtonX());
    for (WQButton* button : {m_report, m_enhance}) {
        button->addTargetWithActionForControlEvents(this, engine::controlSelector(&ArenaLoseDialog::onButton),
                                                    engine::ControlEvent::kTouchUpInside);
        addChild(button, 1);
    }
}

void ArenaLoseDialog::returnHandler() { post(CLOSE); }

// Serves both buttons. The report button posts no close event, while the enhancement button opens
// its screen first and then asks to be closed; a sender that is neither is ignored.
void ArenaLoseDialog::onButton(engine::Object* sender, engine::ControlEvents /*event*/) {
    // Needed above all for the enhancement path: post(CLOSE) reaches ArenaUI::hideLoseDialog,
    // which removes this popup while its handler is still running.
    engine::RetainGuard keep(this);
    if (sender == m_report) return ArenaLinks::showZhanbao(m_opponentId, this);
    if (sender != m_enhance) return;
    ArenaLinks::showEnhance(0, m_arena.get());
    post(CLOSE);
}
