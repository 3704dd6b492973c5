/*
 * Takes a number from an edit box and passes an accepted one on. okHandler checks the text with
 * parseAmount, stores the amount in Global::DEFAULT_CHARGE, runs the callback and posts CLOSE, in
 * that order; closeHandler only posts CLOSE. Neither handler removes the dialog itself, so closing
 * it depends on a listener for that notification.
 */
#include "ui/RealChargeDialog.h"

#include "core/CStringUtil.h"
#include "core/DesignSize.h"
#include "core/Global.h"
#include "core/TextManager.h"
#include "core/WQCallbackContainer.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "ui/CommonTitleBgUI.h"
#include "ui/MainDialog.h"
#include "ui/MaskImage.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"
#include "ui/WQScale9Image.h"

namespace {
constexpr float kPanelX = 70;
constexpr float kPanelY = 280;
constexpr float kPanelWidth = 500;
constexpr float kPanelHeight = 400;

std::string text(const char* id) { return TextManager::getInstance()->getTextByTid(id); }
}  // namespace

// The reference from new is the dialog's own, released in the destructor, so no retain is needed
// and setCallback works before the controls exist.
RealChargeDialog::RealChargeDialog() { m_callback = new WQCallbackContainer(); }

RealChargeDialog::~RealChargeDialog() {
    // Children are released by the base destructor, after this body, so the box is still valid
    // here and must stop pointing at a dialog that is going away.
    if (m_editBox) m_editBox->setDelegate(nullptr);
    engine::safeRelease(m_callback);
}

RealChargeDialog* RealChargeDialog::create() { return finishCreate(new RealChargeDialog()); }

void RealChargeDialog::wqviewinit() { initControls(); }

void RealChargeDialog::initControls() {
    MaskImage::addScreenDim(this, design_size::kHeight);
    // Added before the texts and buttons because children of equal z order are drawn in the order
    // they were added.
    if (WQScale9Image* panel =
            WQScale9Image::createScaleImage(CommonTitleBgUI::BACKGROUND_FRAME, kPanelWidth, kPanelHeight)) {
        panel->setxas3(kPanelX);
        panel->setyas3(kPanelY);
        addChild(panel);
    }
    WQLabel* title = TextFieldManager::createEdgeColorText(design_size::kWidth, 70, 70, text("tqd_259"),
                                                           {255, 238, 134}, engine::colors::kBlack, 2);
    title->setxas3(0);
    title->setyas3(kPanelY + 10);
    addChild(title);

    WQLabel* prompt = TextFieldManager::createCommonText(300, 40, text("tqd_260"), TextFieldManager::DEFAULT_FONT, 22,
                                                         TextFieldManager::BLACK_TEXT_COLOR);
    prompt->setxas3(kPanelX - 5);
    prompt->setyas3(kPanelY + 110);
    addChild(prompt);

    m_editBox = engine::EditBox::create({420, 80}, WQScale9Image::createScaleImage("scale_bg_1.png", 420, 80));
    // This position is in engine coordinates, the neighbours' in as3 ones; 480 is half the design
    // height, so it means the same in both.
    m_editBox->setPosition(320, 480);
    m_editBox->setFont(TextFieldManager::DEFAULT_FONT, 24);
    m_editBox->setFontColor(TextFieldManager::BLACK_TEXT_COLOR);
    m_editBox->setMaxLength(kMaxInputLength);
    m_editBox->setText(CStringUtil::int2String(Global::DEFAULT_CHARGE));
    m_editBox->setInputMode(engine::EditBoxInputMode::Numeric);
    m_editBox->setReturnType(engine::KeyboardReturnType::Default);
    m_editBox->setDelegate(this);
    addChild(m_editBox);

    WQLabel* note = TextFieldManager::createCommonText(kPanelWidth, 80, text("tqd_261"), TextFieldManager::DEFAULT_FONT,
                                                       22, TextFieldManager::BLACK_TEXT_COLOR);
    note->setxas3(kPanelX - 5);
    note->setyas3(kPanelY + 230);
    addChild(note);

    m_okButton = WQButton::create("btn_queding_0.png");
    // Half of what two buttons and 20 points leave of the panel, less 5. With buttons 150 wide the
    // gap is (500 - 320) / 2 - 5 = 85, which puts OK at x 155 and the close button at 366.
    const float gap = (kPanelWidth - (m_okButton->getwidth() * 2 + 20)) / 2 - 5;
    // The OK button's lower edge ends up 30 points above the panel's, at as3 y 650.
    const float rowY = kPanelY + kPanelHeight - 30 - m_okButton->getheight();
    m_okButton->setxas3(kPanelX + gap);
    m_okButton->setyas3(rowY);
    m_okButton->addTargetWithActionForControlEvents(this, engine::controlSelector(&RealChargeDialog::okHandler),
                                                    engine::ControlEvent::kTouchUpInside);
    addChild(m_okButton);

    m_closeButton = WQButton::create("btn_close_0.png");
    m_closeButton->setxas3(kPanelX + kPanelWidth - m_closeButton->getwidth() - gap + 31);
    m_closeButton->setyas3(rowY);
    m_closeButton->addTargetWithActionForControlEvents(this, engine::controlSelector(&RealChargeDialog::closeHandler),
                                                       engine::ControlEvent::kTouchUpInside);
    addChild(m_closeButton);
}

void RealChargeDialog::setCallback(engine::Object* target, engine::SelCallFuncO selector) {
    // No object is stored, since okHandler supplies the amount when it makes the call.
    m_callback->setCallBackFunc(target, selector, nullptr);
}

int RealChargeDialog::parseAmount(const std::string& entry) {
    if (entry.empty()) return 0;
    // Up to 16 digits can be typed: a number that does not fit is refused, never wrapped.
    const int amount = CStringUtil::string2int(entry);
    // The limit times 100 is 2147483600, which still fits a 32-bit int; one more would give
    // 2147483700 and overflow.
    return amount > 0 && amount <= kMaxAmount ? amount : 0;
}

void RealChargeDialog::okHandler(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    const int amount = parseAmount(m_editBox->getText());
    if (amount <= 0) {
        MainDialog::showFloatingMessage(text("tqd_262"));
        return;
    }
    // The callback or a CLOSE listener may drop the last reference to the dialog, and `this` is
    // still needed for the notification.
    engine::RetainGuard keep(this);
    // Saved before the callback runs, so code reached from there already reads the new amount.
    Global::DEFAULT_CHARGE = amount;
    if (m_callback->getCallbackTarget()) m_callback->useCallback(engine::Integer::create(amount));
    engine::NotificationCenter::getInstance()->postNotification(CLOSE, this);
}

void RealChargeDialog::closeHandler(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    engine::NotificationCenter::getInstance()->postNotification(CLOSE, this);
}

// Ending the text entry submits nothing; the amount is read only when OK is pressed.
void RealChargeDialog::editBoxReturn(engine::EditBox* /*box*/) { engine::log("editBoxReturn"); }
