/*
 * Builds the popup shown over a started synthesis and decides what its taps do. `create` stores
 * the two times, `wqviewinit` lays out texts, countdown, price and item, and `askState` is called
 * once they are in place. The truce logic is shared with `TrucePopup`: this class supplies
 * positions through the overrides and gets the outcome of a purchase or use in `confirmed`. The
 * buy button's state text selects between `use` and `buy`.
 */
#include "cards/MiJiHeChengKaiShiUI.h"

#include "cards/MiJiCommon.h"
#include "cards/MiJiTieBuShanDaoJiShiUI.h"
#include "core/RootServices.h"
#include "core/WQEvent.h"
#include "engine/base/Array.h"
#include "ui/MainGuide.h"
#include "ui/ResLoader.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {
constexpr float kPanelLeft = 46;
constexpr float kTextX = 120;

WQLabel* blackText(WQLayer* parent, float w, float h, const std::string& text, float x, float y) {
    WQLabel* label = TextFieldManager::createCommonText(w, h, text, TextFieldManager::DEFAULT_FONT, 24,
                                                        TextFieldManager::BLACK_TEXT_COLOR);
    label->sethAlign(engine::TextHAlignment::Left);
    label->setxas3(x);
    label->setyas3(y);
    parent->addChild(label);
    return label;
}

// Centres by halving the free width: a picture 100 narrower than the panel starts 50 inside it, at
// x 46 + 50 = 96. Gives null, and adds nothing, when the picture cannot be made.
WQImage* centredPicture(WQLayer* parent, const std::string& name, float y) {
    WQImage* picture = WQImage::create(name);
    if (!picture) return nullptr;
    picture->setxas3(kPanelLeft + (PopUI::DIBAN_WIDTH - picture->getwidth()) / 2);
    picture->setyas3(y);
    parent->addChild(picture);
    return picture;
}

// The button is made only to be measured and is not added to the popup.
float closeWidth() { return WQButton::create("btn_close_0.png")->getwidth(); }
}  // namespace

MiJiHeChengKaiShiUI* MiJiHeChengKaiShiUI::create(int start, int now) {
    auto* popup = new MiJiHeChengKaiShiUI();
    // Stored before `finishCreate`, since `wqviewinit` hands both times to the synthesis
    // countdown.
    popup->m_start = start;
    popup->m_now = now;
    popup->initType(0, true);
    return finishCreate(popup);
}

void MiJiHeChengKaiShiUI::wqviewinit() {
    startObserving();
    setTitle(miji::text("tqd_540"));

    WQLabel* intro = blackText(this, 408, 130, miji::text("tqd_541"), kTextX, 130);
    intro->setvAlign(engine::TextVAlignment::Top);
    // This row is at y 260 and the synthesis row 30 lower at 290; `placeCountdown` later sets the
    // truce countdown beside this one.
    m_timeText = blackText(this, 150, 30, miji::text("tqd_542"), kTextX, 130 + 130);
    WQLabel* synthesisText = blackText(this, 150, 30, miji::text("tqd_543"), kTextX, 130 + 130 + 30);

    m_synthesisCountdown = MiJiHeChengDaoJiShiUI::create(m_start, m_now);
    if (m_synthesisCountdown) {
        m_synthesisCountdown->setxas3(kTextX + 150);
        m_synthesisCountdown->setyas3(synthesisText->getyas3() - 2);
        addChild(m_synthesisCountdown);
    }
    centredPicture(this, "diban_item.png", synthesisText->getyas3() + 60);
    centredPicture(this, "hero_icon_bg_6.png", synthesisText->getyas3() + 55);

    blackText(this, 408, 70, miji::text("tqd_544"), kTextX, 470);
    WQLabel* priceText = blackText(this, 150, 30, miji::text("tqd_545"), kTextX, 540);
    // The number follows the coin: it starts at 120 + 150 = 270 plus the coin's width, or at 270
    // itself when there is no coin picture.
    float priceX = kTextX + 150;
    if (WQImage* coin = WQImage::create("tongqian_icon.png")) {
        coin->setxas3(priceX);
        coin->setyas3(priceText->getyas3());
        addChild(coin);
        priceX += coin->getwidth();
    }
    blackText(this, 100, 30, std::to_string(miji::kTrucePrice), priceX, priceText->getyas3());

    // Close sits at three quarters of the free width and `buyButtonX` at one quarter: with 400
    // free they start at x 346 and 146.
    addCloseButton(kPanelLeft + (DIBAN_WIDTH - closeWidth()) * 0.75f);

    addItemPicture(kPanelLeft, 366);
    m_countLabel = makeCountLabel();
    addChild(m_countLabel, 3);
    // Wide enough for the styled name on one line.
    m_nameLabel = TextFieldManager::createCommonText(200, 30, miji::text("tqd_33"), TextFieldManager::DEFAULT_FONT, 24,
                                                     TextFieldManager::WHITE_TEXT_COLOR);
    TextFieldManager::initTextStyle(m_nameLabel, "subpaneltitle");
    m_nameLabel->sethAlign(engine::TextHAlignment::Left);
    m_nameLabel->setxas3(kPanelLeft + 234);
    m_nameLabel->setyas3(440);
    addChild(m_nameLabel, 2);

    // Asked after the layout, because `placeCountdown` lines the truce countdown up with
    // `m_timeText`.
    askState();
}

WQLabel* MiJiHeChengKaiShiUI::makeCountLabel() {
    WQLabel* label = TextFieldManager::createCommonText(50, 30, "", TextFieldManager::DEFAULT_FONT, 20,
                                                        TextFieldManager::WHITE_TEXT_COLOR);
    label->setxas3(kPanelLeft + 284);
    label->setyas3(364);
    return label;
}

float MiJiHeChengKaiShiUI::buyButtonX() const { return kPanelLeft + (DIBAN_WIDTH - closeWidth()) * 0.25f; }

void MiJiHeChengKaiShiUI::placeCountdown(MiJiTieBuShanDaoJiShiUI* countdown) {
    // The fallbacks equal the usual place, x 120 + 150 = 270 and y 260, so a countdown placed
    // without the text row still lands in the same spot.
    countdown->setxas3(m_timeText ? m_timeText->getxas3() + 150 : kTextX + 150);
    countdown->setyas3(m_timeText ? m_timeText->getyas3() : 260);
}

void MiJiHeChengKaiShiUI::onClose(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    // A listener may remove the popup while it handles the event; the guard keeps it alive until
    // the tutorial has been told.
    engine::RetainGuard guard(this);
    WQEvent::dispatchEvent(WQEvent::create(CLOSE, engine::Array::create()));
    if (MainGuide* guide = RootServices::tutorial()) guide->todoTrigger();
}

void MiJiHeChengKaiShiUI::goumaiHandler(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    // The state is the displayed text itself, so both sides must come from the same text ids. Any
    // text other than these two makes the tap do nothing.
    const std::string& state = getButtonState();
    if (state == miji::text("tqd_353")) {
        // Stops a second item from being used up while a truce is already on show.
        if (truceShown()) {
            miji::floatText("tqd_547");
            return;
        }
        use();
    } else if (state == miji::text("tqd_546")) {
        buy();
    }
}

void MiJiHeChengKaiShiUI::confirmed(Pending pending, bool running) {
    // Only a use that really began a truce posts `SHIYONG`; every other outcome just floats a text
    // and leaves the popup open.
    if (pending == Pending::Use && running) {
        WQEvent::dispatchEvent(WQEvent::create(SHIYONG, engine::Array::create()));
        return;
    }
    miji::floatText("tqd_134");
}
