/*
 * Runs a meal page whose open flag, hour and eaten flag come from the server. Building the page
 * requests that state, and the reply creates the button and the two meal pictures. A press goes
 * through onEat(), perhaps a confirmation, then eat(), and onChifanResult() applies the outcome.
 * The methods share m_open, m_hour and m_eaten, which hold their closed defaults until the first
 * reply.
 */
#include "rewards_shop/EatUI.h"

#include "core/GlobalData.h"
#include "data/UserData.h"
#include "data/UserNeiliData.h"
#include "data/UserTiliData.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "net/CommandNames.h"
#include "net/ReplyReader.h"
#include "rewards_shop/HuodongCommon.h"
#include "ui/MainDialog.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"

EatUI* EatUI::create() { return finishCreate(new EatUI()); }

EatUI::~EatUI() {
    // The button exists only once a state reply has arrived, so a page destroyed earlier has
    // nothing to detach.
    if (m_eat)
        m_eat->removeTargetWithActionForControlEvents(this, engine::controlSelector(&EatUI::onEat),
                                                      engine::ControlEvent::kTouchUpInside);
}

void EatUI::wqviewinit() {
    huodong::addPicture(this, "chifan_title.png", 50, 25);
    huodong::addPicture(this, "chidacan.png", 235, 40);
    huodong::addPicture(this, "label_chifan.png", 95, 128);
    huodong::addPicture(this, "chifan_img.png", 10, 170);
    huodong::send(this, HuodongHandler::GET_CHIFANSTATE, engine::Array::create(),
                  engine::callfuncO(&EatUI::onGetChifanState));
}

// Needs both the open flag and the matching hour: open at 12 lights lunch and leaves supper
// closed, and open at any hour other than 12 or 18 lights neither.
const char* EatUI::getLunchFrame() const { return m_open && m_hour == kLunchHour ? "wufan_open" : "wufan_close"; }

const char* EatUI::getSupperFrame() const { return m_open && m_hour == kSupperHour ? "wanfan_open" : "wanfan_close"; }

void EatUI::onGetChifanState(engine::Object* data) {
    engine::RetainGuard keep(this);
    if (huodong::replaced(this, HuodongHandler::GET_CHIFANSTATE)) return;
    const ReplyReader reply(data, HuodongHandler::GET_CHIFANSTATE);
    // No code: [open, hour, eaten], a missing element read as closed, hour 0, not eaten.
    m_open = reply.intAt(0) == 1;
    m_hour = reply.intAt(1);
    m_eaten = reply.intAt(2) == 1;
    // Made on the first reply only; later replies reuse the button, which avoids a second one on
    // top with a second target.
    if (!m_eat) {
        m_eat = WQButton::create("btn_kaichi_0.png");
        m_eat->setName("kaichi");
        m_eat->setxas3(240);
        m_eat->setyas3(570);
        m_eat->addTargetWithActionForControlEvents(this, engine::controlSelector(&EatUI::onEat),
                                                   engine::ControlEvent::kTouchUpInside);
        addChild(m_eat);
    }
    // Depends on eaten alone. While the meal is closed the button still takes presses, and onEat()
    // answers them with kNotOpenCode.
    m_eat->setEnable(!m_eaten);
    showPictures();
}

void EatUI::showPictures() {
    // Both pointers are null on the first call. Later the old pictures must go first, as the new
    // ones take the same places and overwrite the pointers.
    for (WQImage* old : {m_lunch, m_supper})
        if (old) old->removeFromParentAndCleanup(true);
    m_lunch = huodong::addPicture(this, getLunchFrame(), 415, 200);
    m_supper = huodong::addPicture(this, getSupperFrame(), 415, 400);
}

void EatUI::onEat(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    if (!m_open) return huodong::floatCode(kNotOpenCode);
    if (m_eaten) return huodong::floatCode(kEatenCode);
    const UserData* user = GlobalData::user;
    const int stamina = user && user->getUserTiliData() ? user->getUserTiliData()->getCurrent() : 0;
    const int energy = user && user->getUserNeiliData() ? user->getUserNeiliData()->getCurrent() : 0;
    // Stamina is asked about first: 5 and 9 left gives "tqd_332", 0 and 9 gives "tqd_333", and 0
    // and 0 needs no question.
    const char* question = stamina > 0 ? "tqd_332" : energy > 0 ? "tqd_333" : nullptr;
    MainDialog* dialogs = MainDialog::current();
    // With nothing to ask, or no dialog hub to ask through, the meal is requested at once.
    if (!question || !dialogs) return eat();
    dialogs->showWarningDialog(this, huodong::text(question), huodong::text("tqd_237"), 1,
                               engine::callfuncO(&EatUI::onConfirm));
}

void EatUI::onConfirm(engine::Object* answer) {
    const auto* values = engine::as<engine::Array>(answer);
    const auto* choice = values && values->count() ? engine::as<engine::Integer>(values->objectAt(0)) : nullptr;
    // Only an Integer 0 in first place confirms; a null, empty or differently typed answer counts
    // as a cancel.
    if (choice && choice->getValue() == 0) eat();
}

void EatUI::eat() {
    huodong::send(this, HuodongHandler::CHIFAN, engine::Array::create(), engine::callfuncO(&EatUI::onChifanResult));
}

void EatUI::onChifanResult(engine::Object* data) {
    engine::RetainGuard keep(this);
    if (huodong::replaced(this, HuodongHandler::CHIFAN)) return;
    const ReplyReader reply(data, HuodongHandler::CHIFAN);
    // Success needs the code 0 and both new counters; anything else changes nothing.
    if (!reply.succeeded() || !reply.hasArray(1) || !reply.hasArray(2)) {
        engine::log("EatUI: the meal was refused (code %d, %zu elements)", reply.code(), reply.size());
        return huodong::floatFailure(reply.code());
    }
    // Recorded locally, so a further press is stopped by onEat() without asking the server for the
    // state again.
    m_eaten = true;
    if (m_eat) m_eat->setEnable(false);
    if (UserData* user = GlobalData::user) {
        if (user->getUserTiliData()) user->getUserTiliData()->loadFromServerData(reply.at(1));
        if (user->getUserNeiliData()) user->getUserNeiliData()->loadFromServerData(reply.at(2));
    }
    huodong::floatText(huodong::text("tqd_334"));
}
