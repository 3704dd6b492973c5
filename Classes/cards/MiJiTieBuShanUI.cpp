/*
 * Lays out the truce popup and turns its taps into requests and events. Buying and using go to the
 * inherited buy() and use(), while a cancel sends its own request, marks itself pending and then
 * asks for the state. The result comes back through confirmed(), which sets the pending action
 * against the running flag and either posts an event or floats a message. The popup does not
 * remove itself here: MiJiUI listens for its events and takes it down.
 */
#include "cards/MiJiTieBuShanUI.h"

#include "cards/MiJiCommon.h"
#include "cards/MiJiTieBuShanDaoJiShiUI.h"
#include "core/WQEvent.h"
#include "engine/base/Array.h"
#include "net/CommandNames.h"
#include "ui/ResLoader.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {
constexpr float kPanelLeft = 46;

WQLabel* blackText(float w, float h, const std::string& text, int size, bool left) {
    WQLabel* label = TextFieldManager::createCommonText(w, h, text, TextFieldManager::DEFAULT_FONT, size,
                                                        TextFieldManager::BLACK_TEXT_COLOR);
    if (left) label->sethAlign(engine::TextHAlignment::Left);
    return label;
}

// Centres on the panel, not on the screen: a picture 100 narrower than DIBAN_WIDTH lands at x 46 +
// 50 = 96. Returns null when the picture cannot be created, so a caller must test the result
// before it reads a size.
WQImage* centredPicture(WQLayer* parent, const std::string& name, float y) {
    WQImage* picture = WQImage::create(name);
    if (!picture) return nullptr;
    picture->setxas3(kPanelLeft + (PopUI::DIBAN_WIDTH - picture->getwidth()) / 2);
    picture->setyas3(y);
    parent->addChild(picture);
    return picture;
}
}  // namespace

MiJiTieBuShanUI* MiJiTieBuShanUI::create(bool truceRunning) {
    auto* popup = new MiJiTieBuShanUI();
    // Stored before finishCreate() so that it is in place whenever wqviewinit() picks the cancel
    // button's frame.
    popup->m_truceRunning = truceRunning;
    popup->initType(0, true);
    return finishCreate(popup);
}

void MiJiTieBuShanUI::wqviewinit() {
    startObserving();
    setTitle(miji::text("tqd_552"));

    WQLabel* timeText = blackText(150, 40, miji::text("tqd_542"), 24, false);
    const float textY = 193;
    timeText->setxas3(kPanelLeft + (DIBAN_WIDTH - 150) / 2 - 70);
    timeText->setyas3(textY);
    addChild(timeText);
    centredPicture(this, "diban_item.png", textY + 62);
    WQImage* frame = centredPicture(this, "hero_icon_bg_6.png", textY + 57);
    // The texts below hang from this edge. Without the frame picture it is 193 + 152 = 345, which
    // puts the description at 355 and the price line at 355 + 70 + 10 = 435.
    const float frameBottom = frame ? frame->getyas3() + frame->getheight() : textY + 152;

    WQLabel* about = blackText(408, 70, miji::text("tqd_544"), 24, true);
    about->setxas3(120);
    about->setyas3(frameBottom + 10);
    addChild(about);
    WQLabel* priceText = blackText(150, 30, miji::text("tqd_545"), 20, true);
    priceText->setxas3(120);
    priceText->setyas3(about->getyas3() + 70 + 10);
    addChild(priceText);
    // The price starts at 280, right of the 150 wide caption and a gap of 10. The coin moves it on
    // by its own width; if the coin picture is missing, the number takes its place.
    float priceX = 120 + 150 + 10;
    if (WQImage* coin = WQImage::create("tongqian_icon.png")) {
        coin->setxas3(priceX);
        coin->setyas3(priceText->getyas3());
        addChild(coin);
        priceX += coin->getwidth();
    }
    WQLabel* price = blackText(100, 30, std::to_string(miji::kTrucePrice), 22, true);
    price->setxas3(priceX);
    price->setyas3(priceText->getyas3());
    addChild(price);

    m_cancelButton = WQButton::create(std::vector<std::string>{"btn_chexiaomianzhan_0", "btn_chexiaomianzhan_1"});
    m_cancelButton->setName(CANCEL_BUTTON);
    m_cancelButton->setCurrentFrame(m_truceRunning ? 0 : 1);
    m_cancelButton->setxas3((640 - m_cancelButton->getwidth()) / 2);
    m_cancelButton->setyas3(getBottomButtonPosY());
    m_cancelButton->addTargetWithActionForControlEvents(this, engine::controlSelector(&MiJiTieBuShanUI::chexiaoHandler),
                                                        engine::ControlEvent::kTouchUpInside);
    addChild(m_cancelButton, 2);
    // Created only to measure the width that places the close button; it is not added to the
    // popup.
    WQButton* probe = WQButton::create("btn_close_0.png");
    addCloseButton(640 - probe->getwidth() - 70);

    addItemPicture(kPanelLeft, 246);
    m_nameLabel = TextFieldManager::createCommonText(150, 30, miji::text("tqd_33"), TextFieldManager::DEFAULT_FONT, 24,
                                                     TextFieldManager::WHITE_TEXT_COLOR);
    m_nameLabel->sethAlign(engine::TextHAlignment::Left);
    m_nameLabel->setxas3(kPanelLeft + 234);
    m_nameLabel->setyas3(320);
    addChild(m_nameLabel, 2);

    askState();
}

WQLabel* MiJiTieBuShanUI::makeCountLabel() {
    // White: it sits on the red badge.
    WQLabel* label = TextFieldManager::createCommonText(50, 30, "", TextFieldManager::DEFAULT_FONT, 20,
                                                        TextFieldManager::WHITE_TEXT_COLOR);
    label->setxas3(332);
    label->setyas3(245);
    return label;
}

// The y of 194 matches the caption laid out at 193 in wqviewinit(), so a change to one needs the
// other.
void MiJiTieBuShanUI::placeCountdown(MiJiTieBuShanDaoJiShiUI* countdown) {
    countdown->setxas3(318);
    countdown->setyas3(194);
}

void MiJiTieBuShanUI::onClose(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    WQEvent::dispatchEvent(WQEvent::create(CLOSE));
}

void MiJiTieBuShanUI::goumaiHandler(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    // The button's caption is the state here: "tqd_546" means buy, and whatever else it shows
    // means use.
    if (getButtonState() == miji::text("tqd_546"))
        buy();
    else
        use();
}

void MiJiTieBuShanUI::chexiaoHandler(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    // The flag keeps the value given to create(), so a popup opened without a truce ignores this
    // button for its whole life.
    if (!m_truceRunning) return;
    miji::send(CardOperateReq::CHEXIAO_TIEBUSHAN, nullptr, this, engine::callfuncO(&MiJiTieBuShanUI::chexiaoCallBack));
}

// The reply itself is not read. The pending mark is set before the question so that confirmed()
// can tell what the new state answers.
void MiJiTieBuShanUI::chexiaoCallBack(engine::Object* /*data*/) {
    setPending(Pending::Cancel);
    askState();
}

// Success depends on both values: Use needs a running truce, Cancel needs none. A Cancel answered
// with running = true matches neither test and ends in the floating message. MiJiUI removes the
// popup in answer to either event, so return directly after posting.
void MiJiTieBuShanUI::confirmed(Pending pending, bool running) {
    if (pending == Pending::Use && running) {
        WQEvent::dispatchEvent(WQEvent::create(SHIYONG, engine::Array::create()));
        return;
    }
    if (pending == Pending::Cancel && !running) {
        WQEvent::dispatchEvent(WQEvent::create(CHEXIAO, engine::Array::create()));
        return;
    }
    miji::floatText("tqd_134");
}
