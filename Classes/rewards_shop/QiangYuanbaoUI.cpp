/*
 * Shows the player's counters for a mini-game, starts the game and counts down the wait before the
 * next play. The figures live in two records of GlobalData::user, not in the page: takeReply loads
 * them, writeLabels prints them and coolDownFunc lowers the remaining seconds in place. The first
 * reply builds the controls; after a game, refresh asks again and refreshFunc rewrites the same
 * labels. In both cases scheduleCoolDown runs last, since it needs the new records and the labels.
 */
#include "rewards_shop/QiangYuanbaoUI.h"

#include "core/CStringUtil.h"
#include "core/Global.h"
#include "core/GlobalData.h"
#include "core/Render.h"
#include "data/UserData.h"
#include "data/UserQiangyuanbaoInfo.h"
#include "data/UserYuanbaoReturn.h"
#include "engine/base/Log.h"
#include "net/CommandNames.h"
#include "net/ReplyReader.h"
#include "rewards_shop/HuodongCommon.h"
#include "rewards_shop/HuodongLinks.h"
#include "rewards_shop/JieYuanBaoUI.h"
#include "ui/ResLoader.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {
constexpr engine::Color3B kFigureColour{165, 53, 0};
// Player-record elements read here.
constexpr std::size_t kPlaysUsed = 1, kPlaysAllowed = 5, kE7 = 7, kE8 = 8, kE9 = 9, kCoolDown = 10;
constexpr std::size_t kU1 = 1, kU2 = 2, kU4 = 4;

// The page fits the hub's page space, between the strip and the tool bar, without a scroll: the
// empty band above the counters and the gap under the join button are taken out of the layout.
constexpr float kUpperRaise = 135, kLowerRaise = 182;
// Layout positions are written unshifted and moved up by these two: upper(255) gives 120 and
// lower(582) gives 400.
constexpr float upper(float y) { return y - kUpperRaise; }
constexpr float lower(float y) { return y - kLowerRaise; }

UserQiangyuanbaoInfo* record() { return GlobalData::user ? GlobalData::user->getUserQiangyuanbaoInfo() : nullptr; }
UserYuanbaoReturn* returns() { return GlobalData::user ? GlobalData::user->getUserYuanbaoReturn() : nullptr; }
// Reads 0 when there is no user or record, so the page shows zeros and offers no play instead of
// failing.
int e(std::size_t i) { return record() ? record()->getInt(i) : 0; }
int u(std::size_t i) { return returns() ? returns()->getInt(i) : 0; }
}  // namespace

QiangYuanbaoUI* QiangYuanbaoUI::create() {
    auto* page = new QiangYuanbaoUI();
    // Its size is known before the reply builds it: the hub sizes its list by it.
    page->SetRealSize({kWidth, kHeight});
    return finishCreate(page);
}

QiangYuanbaoUI::~QiangYuanbaoUI() {
    // The timer and the buttons hold this page as their target, so both are detached before it
    // goes. The buttons are null if no reply has built the controls, hence the test.
    unschedule(&QiangYuanbaoUI::coolDownFunc);
    for (WQButton* button : {m_join, m_more})
        if (button) button->removeTargetWithActionForControlEvents(this, nullptr, engine::ControlEvent::kTouchUpInside);
}

void QiangYuanbaoUI::wqviewinit() {
    ResLoader::create()->load("minigame", nullptr, nullptr);
    // The page stays empty until this reply arrives; the controls are made in its handler.
    huodong::send(this, QiangyuanbaoReq::GET_QIANGYUANBAOINFO, engine::Array::create(),
                  engine::callfuncO(&QiangYuanbaoUI::onGetMoneyReturnData));
}

// Clamped at zero: 5 allowed and 2 used leave 3, while 5 allowed and 6 used leave 0, not -1.
int QiangYuanbaoUI::playsLeft() { return std::max(0, e(kPlaysAllowed) - e(kPlaysUsed)); }

// Loads a reply of the form [code, return record, play record, game table]. All parts are checked
// before the first is stored, so a refused reply leaves the old figures and table in place. Both
// the first request and the refresh come through here.
bool QiangYuanbaoUI::takeReply(engine::Object* data, const char* what) {
    const ReplyReader reply(data, what);
    // Success reads both records and the game's drop table.
    if (!reply.succeeded() || !reply.hasArray(1) || !reply.hasArray(2) || !reply.hasArray(3)) {
        engine::log("QiangYuanbaoUI: %s refused (code %d, %zu elements)", what, reply.code(), reply.size());
        huodong::floatFailure(reply.code());
        return false;
    }
    if (returns()) returns()->loadFromServer(reply.at(1));
    if (record()) record()->loadFromPacket(reply.at(2));
    m_gameData.reset(reply.arrayAt(3));
    return true;
}

void QiangYuanbaoUI::onGetMoneyReturnData(engine::Object* data) {
    engine::RetainGuard keep(this);
    // m_join doubles as the mark that the controls exist. It is tested first, so a second reply to
    // the opening request neither builds them twice nor touches the records.
    if (m_join || !takeReply(data, QiangyuanbaoReq::GET_QIANGYUANBAOINFO)) return;
    initControls();
    writeLabels();
    scheduleCoolDown();
}

// Creates the labels empty; writeLabels has to follow to fill them. The two cool-down labels start
// hidden and are shown by scheduleCoolDown.
void QiangYuanbaoUI::initControls() {
    const auto black = TextFieldManager::BLACK_TEXT_COLOR;
    const auto left = engine::TextHAlignment::Left;
    if (WQImage* background = huodong::addPicture(this, "tianjiangyuanbao_bg.png", 0, 0)) {
        background->setheight(kHeight);
        background->setyas3(0);
    }
    m_e8 = huodong::addLabel(this, 110, 30, "", 26, black, engine::TextHAlignment::Center, 130, upper(255));
    m_e7 = huodong::addLabel(this, 110, 30, "", 26, black, engine::TextHAlignment::Center, 280, upper(255));
    m_e9 = huodong::addLabel(this, 110, 30, "", 26, black, engine::TextHAlignment::Center, 440, upper(255));
    m_playsLeft =
        huodong::addLabel(this, 105, 60, "", 32, kFigureColour, engine::TextHAlignment::Center, 290, upper(294));
    m_playsUsed =
        huodong::addLabel(this, 105, 60, "", 32, kFigureColour, engine::TextHAlignment::Center, 466, upper(294));
    m_coolCaption = huodong::addLabel(this, 120, 30, huodong::text("tqd_378"), 22, black, left, 95, upper(369));
    // Starts 10 to the right of the caption's text, whatever its length: a caption 80 wide puts it
    // at 95 + 80 + 10 = 185.
    m_countdown =
        huodong::addLabel(this, 120, 30, "", 22, black, left, 95 + m_coolCaption->getTextWidth() + 10, upper(369));
    m_coolCaption->setVisible(false);
    m_countdown->setVisible(false);
    m_join = WQButton::create("btnCanjia.png");
    m_join->setName("canjia");
    m_join->setxas3(252);
    m_join->setyas3(upper(394));
    m_join->addTargetWithActionForControlEvents(this, engine::controlSelector(&QiangYuanbaoUI::touchHandler),
                                                engine::ControlEvent::kTouchUpInside);
    addChild(m_join);
    // The ranking has no screen yet: hidden and inert.
    m_ranking = WQButton::create("btnPaihang.png");
    m_ranking->setxas3(252 + 280);
    m_ranking->setyas3(upper(394));
    m_ranking->setVisible(false);
    addChild(m_ranking);
    m_u4 = huodong::addLabel(this, 100, 30, "", 26, kFigureColour, left, 250, lower(582));
    m_u1 = huodong::addLabel(this, 100, 30, "", 26, kFigureColour, left, 250, lower(612));
    m_figure = huodong::addLabel(this, 100, 30, "", 26, kFigureColour, left, 270, lower(645));
    // The hint takes two whole lines below the figure, not a narrow box beside it that clips it.
    huodong::addLabel(this, 470, 60, huodong::text("tqd_379"), 22, black, left, 68, lower(682));
    m_more = WQButton::create("btnGengduo.png");
    m_more->setName("gengduo");
    m_more->setxas3(145);
    m_more->setyas3(lower(752));
    m_more->addTargetWithActionForControlEvents(this, engine::controlSelector(&QiangYuanbaoUI::onMore),
                                                engine::ControlEvent::kTouchUpInside);
    addChild(m_more);
}

void QiangYuanbaoUI::writeLabels() {
    // The refreshed page reads as the first build does: u2 / 50 with the suffix.
    const std::string suffix = huodong::text("tqd_341");
    if (m_e8) m_e8->setString(std::to_string(e(kE8)));
    if (m_e7) m_e7->setString(std::to_string(e(kE7)));
    if (m_e9) m_e9->setString(std::to_string(e(kE9)));
    if (m_playsLeft) m_playsLeft->setString(std::to_string(playsLeft()) + suffix);
    if (m_playsUsed) m_playsUsed->setString(std::to_string(e(kPlaysUsed)) + suffix);
    if (m_u4) m_u4->setString(std::to_string(u(kU4)));
    if (m_u1) m_u1->setString(std::to_string(u(kU1)));
    if (m_figure) m_figure->setString(std::to_string(u(kU2) / kFigureDivisor) + suffix);
    updateJoin();
}

void QiangYuanbaoUI::updateJoin() {
    // Joining needs a play left and no wait running: 2 plays with 30 seconds to go keep the button
    // off, and the end of the countdown calls this again to turn it on.
    if (m_join) m_join->setEnable(playsLeft() >= 1 && e(kCoolDown) < 1);
}

void QiangYuanbaoUI::scheduleCoolDown() {
    // Stopping the timer first lets a refresh call this during a countdown without two timers
    // lowering the same seconds.
    unschedule(&QiangYuanbaoUI::coolDownFunc);
    m_coolingDown = false;
    // With no plays left the button stays off whatever the wait, so no countdown is started.
    if (e(kCoolDown) <= 0 || playsLeft() <= 0) return;
    m_coolingDown = true;
    // The countdown shows with its caption, not a second later at the first tick.
    if (m_coolCaption) m_coolCaption->setVisible(true);
    if (m_countdown) {
        m_countdown->setString(CStringUtil::makeTimeLeftString(e(kCoolDown)));
        m_countdown->setVisible(true);
    }
    schedule(&QiangYuanbaoUI::coolDownFunc, 1.0f);
}

// Runs once a second and prints the seconds before lowering them. From 2 the first tick shows 2
// and stores 1, the second shows 1 and stores 0, and the third finds 0 and ends the countdown.
void QiangYuanbaoUI::coolDownFunc(float /*dt*/) {
    if (m_coolCaption) m_coolCaption->setVisible(true);
    if (m_countdown) m_countdown->setVisible(true);
    if (e(kCoolDown) < 1) {
        unschedule(&QiangYuanbaoUI::coolDownFunc);
        return coolDownFuncEnd();
    }
    if (m_countdown) m_countdown->setString(CStringUtil::makeTimeLeftString(e(kCoolDown)));
    // Written back to the player record, so updateJoin and a later scheduleCoolDown read the time
    // that is really left.
    if (record()) record()->setInt(kCoolDown, e(kCoolDown) - 1);
}

// Called once the stored seconds are below 1, which is what lets updateJoin enable the button if a
// play is left.
void QiangYuanbaoUI::coolDownFuncEnd() {
    m_coolingDown = false;
    if (m_coolCaption) m_coolCaption->setVisible(false);
    if (m_countdown) m_countdown->setVisible(false);
    updateJoin();
}

void QiangYuanbaoUI::touchHandler(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    if (playsLeft() <= 0) return huodong::floatText(huodong::text("tqd_380"));
    // Without a render, or when its layer is of another type, host is null and the tap ends before
    // the button or timer is touched.
    auto* host = Global::render ? dynamic_cast<MainLiteApp*>(Global::render->getMainLiteApp()) : nullptr;
    if (!host) {
        engine::log("QiangYuanbaoUI: no mini-game layer");
        return;
    }
    // Turned off so that a second tap cannot start another game; writeLabels sets it anew from the
    // refreshed records.
    m_join->setEnable(false);
    unschedule(&QiangYuanbaoUI::coolDownFunc);
    // Hands over the table from the latest accepted reply and names refresh as the callback.
    host->showJieYuanBao(m_gameData.get(), this, engine::callfuncO(&QiangYuanbaoUI::refresh));
}

void QiangYuanbaoUI::onMore(engine::Object* /*sender*/, engine::ControlEvents /*event*/) { HuodongLinks::showShop(); }

// The game's result is not taken from the argument; the page asks the server again, so plays and
// wait come from its records.
void QiangYuanbaoUI::refresh(engine::Object* /*unused*/) {
    huodong::send(this, QiangyuanbaoReq::GET_QIANGYUANBAOINFO, engine::Array::create(),
                  engine::callfuncO(&QiangYuanbaoUI::refreshFunc));
}

void QiangYuanbaoUI::refreshFunc(engine::Object* data) {
    engine::RetainGuard keep(this);
    // Differs from the first handler in not testing m_join: here the controls exist and just their
    // texts change. On refusal the labels keep their old figures.
    if (!takeReply(data, QiangyuanbaoReq::GET_QIANGYUANBAOINFO)) return;
    writeLabels();
    scheduleCoolDown();
}
