/*
 * Lets the user pick one of a player's two formations, or close the chooser. initData stores the
 * player and builds the view, and until it has run there are no buttons. A tap goes through
 * onButton, which either closes, shows a refusal, or hands over to the main dialog, which opens
 * the formation view and hides the chooser.
 */
#include "cards/SelFormationTypeUI.h"

#include "core/RootServices.h"
#include "core/TextManager.h"
#include "data/GameConfigManager.h"
#include "ui/CommonTitleBgUI.h"
#include "ui/MainDialog.h"
#include "ui/MaskImage.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQLabel.h"

namespace {

std::string text(const char* id) { return TextManager::getInstance()->getTextByTid(id); }

WQButton* button(WQLayer* parent, const char* picture, const char* name, float x, float y) {
    WQButton* made = WQButton::create(picture);
    made->setName(name);
    made->setxas3(x);
    made->setyas3(y);
    // Layer 2 keeps the buttons above the title board, which sits on layer 1.
    parent->addChild(made, 2);
    return made;
}

}  // namespace

SelFormationTypeUI* SelFormationTypeUI::create() { return finishCreate(new SelFormationTypeUI()); }

void SelFormationTypeUI::initData(int userId, bool defenceAllowed) {
    m_userId = userId;
    m_defenceAllowed = defenceAllowed;
    // Clears an earlier build, so initData can be called again for another player without stacking
    // a second set of buttons.
    removeAllChildrenWithCleanup(true);
    if (MaskImage* dim = MaskImage::create("cardmask.png", 640, 780, 0.6f, false)) {
        dim->setxas3(0);
        dim->setyas3(0);
        addChild(dim);
    }
    CommonTitleBgUI* board = CommonTitleBgUI::create(500, 280, 0);
    board->setxas3(70);
    board->setyas3(260);
    addChild(board, 1);
    m_title = TextFieldManager::createCommonText(640, 80, text("tqd_499"), TextFieldManager::DEFAULT_FONT, 36,
                                                 TextFieldManager::WHITE_TEXT_COLOR);
    m_title->setxas3(0);
    m_title->setyas3(260);
    addChild(m_title, 2);
    m_attackButton = button(this, "btn_gongjizhenrong_0.png", "gongjizhenrong", 100, 380);
    m_defenceButton = button(this, "btn_fangyuzhenrong_0.png", "fangyuzhenrong", 370, 380);
    m_closeButton = button(this, "btn_fanhui.png", "fanhui", 460, 250);
    // One handler serves all three buttons and tells them apart by comparing the sender with the
    // stored pointers.
    for (WQButton* each : {m_attackButton, m_defenceButton, m_closeButton})
        each->addTargetWithActionForControlEvents(this, engine::controlSelector(&SelFormationTypeUI::onButton),
                                                  engine::ControlEvent::kTouchUpInside);
}

void SelFormationTypeUI::onButton(engine::Object* sender, engine::ControlEvents /*event*/) {
    // Hiding the chooser may drop its last reference while this handler is still running; the
    // guard keeps it alive until the return.
    engine::RetainGuard keep(this);
    if (sender == m_closeButton) {
        onBackBarClicked(nullptr);
    } else if (sender == m_attackButton) {
        // The formation number is 1 for attack and 2 for defence.
        open(1);
    } else if (!m_defenceAllowed) {
        // Reached only by the defence button. The unlock level is placed between two texts, and
        // the chooser stays open so that attack can still be picked.
        RootServices::floatingMsg(text("tqd_500") + std::to_string(GameConfigManager::unlockDefFormationLv) +
                                  text("tqd_78"));
    } else {
        open(2);
    }
}

void SelFormationTypeUI::open(int formation) {
    MainDialog* hub = MainDialog::current();
    // With no main dialog nothing is opened and the chooser stays up.
    if (!hub) return;
    hub->showFormationViewDlgUI(m_userId, formation, getBackUI());
    // Hidden last, because the line above still reads the player and the back UI from this object.
    hub->hideSelFormationTypeUI(this);
}

void SelFormationTypeUI::onBackBarClicked(engine::Object* object) {
    // Needed here as well, since this method can be called without passing through onButton, and
    // this object is used again after the base call.
    engine::RetainGuard keep(this);
    FullScreenUI::onBackBarClicked(object);
    if (MainDialog* hub = MainDialog::current()) hub->hideSelFormationTypeUI(this);
}
