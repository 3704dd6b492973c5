/*
 * Tells the player how many ingots were returned and offers one button that opens the event page.
 * The amount is read once, while the view is built, and selects both the message and the button
 * picture. Tapping the button dispatches the page event first and the close event second.
 */
#include "ui/YuanBaoFanhuanDialog.h"

#include "core/CStringUtil.h"
#include "core/GlobalData.h"
#include "core/TextManager.h"
#include "core/events/DialogEvent.h"
#include "core/events/HuodongEvent.h"
#include "data/HuodongDefine.h"
#include "data/UserData.h"
#include "data/UserYuanbaoReturn.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQLabel.h"

namespace {
/// The timed-event notification that opens the event page at an event id.
const std::string kShowHuodongList = "showHuodongList";

std::string text(const char* id) { return TextManager::getInstance()->getTextByTid(id); }

// A missing user or record counts as 0, so the dialog can open before that data exists.
int returnedIngots() {
    const UserData* user = GlobalData::user;
    const UserYuanbaoReturn* record = user ? user->getUserYuanbaoReturn() : nullptr;
    return record ? record->getInt(0) : 0;
}
}  // namespace

YuanBaoFanhuanDialog* YuanBaoFanhuanDialog::create() {
    auto* box = new YuanBaoFanhuanDialog();
    // Must precede `finishCreate`, which builds the view.
    box->initData(500, 310, true);
    return finishCreate(box);
}

void YuanBaoFanhuanDialog::wqviewinit() {
    setTitle(text("tqd_263"));
    setNeedClose(true);
    const int ingots = returnedIngots();
    const bool nothingHeld = ingots < 1;
    // An amount of 50 gives text 264, then "50", then text 265; zero or a negative amount gives
    // text 266 alone.
    const std::string message =
        nothingHeld ? text("tqd_266") : text("tqd_264") + CStringUtil::int2String(ingots) + text("tqd_265");
    m_text = TextFieldManager::createCommonText(460, 60, message, TextFieldManager::DEFAULT_FONT, 22,
                                                TextFieldManager::BLACK_TEXT_COLOR);
    m_text->setxas3(90);
    m_text->setyas3(392);
    addChild(m_text);

    // Only the picture differs; both versions lead to the same handler and the same event page.
    m_actionButton = WQButton::create(nothingHeld ? "btn_chakan_0" : "btn_getreward_0");
    m_actionButton->setxas3(getCenterButtonX());
    m_actionButton->setyas3(getBottomButtonPosY());
    m_actionButton->addTargetWithActionForControlEvents(
        this, engine::controlSelector(&YuanBaoFanhuanDialog::closeHandler), engine::ControlEvent::kTouchUpInside);
    addChild(m_actionButton);
}

void YuanBaoFanhuanDialog::returnHandler() { WQEvent::dispatchEvent(DialogEvent::create(CLOSE)); }

void YuanBaoFanhuanDialog::closeHandler(engine::Object* sender, engine::ControlEvents /*event*/) {
    // Listeners to either event may release the dialog, so it is kept alive until the handler
    // ends.
    engine::RetainGuard keep(this);
    // Any other sender, or null, skips the event page and only closes.
    if (sender && sender == m_actionButton) {
        auto* eventId =
            engine::Array::createWith({engine::Integer::create(HuodongDefine::getHuodongId(kEventPosition))});
        WQEvent::dispatchEvent(HuodongEvent::create(kShowHuodongList, eventId));
    }
    returnHandler();
}
