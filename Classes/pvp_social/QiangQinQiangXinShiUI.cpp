/*
 * Builds the two dialogs around seizing a couple's heart stones. The preview computes the
 * husband's and wife's shares once, shows them, and sends the same numbers out with the attack
 * event; the result dialog shows the number the server settled. Neither closes itself: taps become
 * events, and a listener decides what follows. Handlers attached in wqviewinit are detached in
 * onExit, and create fills the fields the view reads before it calls finishCreate.
 */
#include "pvp_social/QiangQinQiangXinShiUI.h"

#include "core/DesignSize.h"
#include "core/GlobalData.h"
#include "core/HashMap.h"
#include "core/TextManager.h"
#include "core/WQEvent.h"
#include "data/UserBaseData.h"
#include "data/UserData.h"
#include "data/UserNeiliData.h"
#include "data/UserXiaLvListDataInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Value.h"
#include "pvp_social/CouplesRules.h"
#include "pvp_social/QiangQinWidgets.h"
#include "ui/MainDialog.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

using namespace qiangqin_widgets;

// --- preview ------------------------------------------------------------------------------------

QiangQinQiangXinShiJieGuoYuLanUI* QiangQinQiangXinShiJieGuoYuLanUI::create(UserXiaLvListDataInfo* couple) {
    auto* popup = new QiangQinQiangXinShiJieGuoYuLanUI();
    // A null couple is replaced by an empty record, so wqviewinit and onButton can use m_couple
    // without a check.
    popup->m_couple.reset(couple ? couple : UserXiaLvListDataInfo::create());
    popup->initType(0, true);
    return finishCreate(popup);
}

// Defaulted here rather than in the header because this file includes the full couple type that
// the RetainPtr member releases.
QiangQinQiangXinShiJieGuoYuLanUI::~QiangQinQiangXinShiJieGuoYuLanUI() = default;

void QiangQinQiangXinShiJieGuoYuLanUI::wqviewinit() {
    setNeedClose(true);
    setTitle(text("tqd_625"));
    const UserXiaLvListDataInfo* c = m_couple.get();
    // The shares are kept in members so that onButton sends exactly the numbers the player has
    // read.
    const couples::Shares shares = couples::heartShares(c->getInt(4), c->getInt(10), c->getInt(14));
    m_husbandShare = shares.husband;
    m_wifeShare = shares.wife;

    // With no user loaded the name label stays blank instead of dereferencing null.
    const UserBaseData* own = GlobalData::user ? GlobalData::user->getUserBaseData() : nullptr;
    // Each name box is 160 wide and centred in its own half. If the width were 640, half is 320,
    // so the boxes start at 80 and at 400.
    constexpr float half = design_size::kWidth / 2;
    WQLabel* mine = blackText(160, 40, own ? own->getName() : std::string(), 20);
    mine->setxas3((half - 160) / 2);
    mine->setyas3(227);
    addChild(mine, 1);
    WQLabel* theirs = blackText(160, 40, "???", 20);
    theirs->setxas3(half + (half - 160) / 2);
    theirs->setyas3(227);
    addChild(theirs, 1);
    // The picture is optional: when it can't be created, the popup opens without it.
    if (WQImage* vs = WQImage::create("vs.png")) {
        vs->setxas3((design_size::kWidth - vs->getwidth()) / 2);
        vs->setyas3(227);
        addChild(vs, 1);
    }
    const std::string husband = std::to_string(m_husbandShare);
    const std::string wife = std::to_string(m_wifeShare);
    struct Line {
        std::string value;
        float width;
        float y;
        bool header;
    };
    // Headers get large outlined text and the others plain text. Each label is centred by its own
    // width, and the rows are 50 apart, from 277 to 477.
    for (const Line& l : {Line{text("tqd_424"), 200, 277, true},
                          Line{text("tqd_626") + husband + text("tqd_627") + wife, 440, 327, false},
                          Line{text("tqd_427"), 200, 377, true},
                          Line{text("tqd_628") + husband + text("tqd_629") + wife, 440, 427, false},
                          Line{text("tqd_630"), 440, 477, false}}) {
        WQLabel* label = l.header
                             ? TextFieldManager::createEdgeColorText(l.width, 40, 30, l.value, 0xffffff, 0x000000, 2)
                             : blackText(l.width, 40, l.value, 20);
        label->sethAlign(engine::TextHAlignment::Center);
        label->setxas3((design_size::kWidth - l.width) / 2);
        label->setyas3(l.y);
        addChild(label, 1);
    }
    m_attack = button(this, "btn_jingong_0.png", "jingong", getLeftButtonX(), getBottomButtonPosY());
    m_close = button(this, "btn_close_0.png", "guanbi", getRightButtonX(), getBottomButtonPosY());
}

// Takes back the handlers wqviewinit attached before the base class does its own exit work.
void QiangQinQiangXinShiJieGuoYuLanUI::onExit() {
    detachButton(this, m_attack);
    detachButton(this, m_close);
    PopUI::onExit();
}

void QiangQinQiangXinShiJieGuoYuLanUI::onButton(engine::Object* sender, engine::ControlEvents /*event*/) {
    // A listener may drop this popup while the event is being dispatched; the guard keeps the
    // object alive until the method returns.
    engine::RetainGuard keep(this);
    // A sender other than the attack button counts as close. This path sends null data while
    // returnHandler sends an empty array, so listeners of CLOSE must accept both.
    if (sender != m_attack) {
        post(CLOSE, nullptr);
        return;
    }
    // Without inner energy no attack event goes out; the shortage popup opens instead and calls
    // onEnergyPopupClosed when it is done.
    if (innerEnergy() <= 0) {
        lackOfEnergy(this, engine::callfuncO(&QiangQinQiangXinShiJieGuoYuLanUI::onEnergyPopupClosed));
        return;
    }
    // Shares are keyed by player id: the first id gets the husband's, the second the wife's.
    // Shares of 12 and 8 give {first: 12, second: 8}, sent after the couple as element 1.
    HashMap* values = HashMap::create();
    values->put(m_couple->getFirstPlayerId(), engine::Integer::create(m_husbandShare));
    values->put(m_couple->getSecondPlayerId(), engine::Integer::create(m_wifeShare));
    post(JINGONG, engine::Array::createWith({m_couple.get(), values}));
}

void QiangQinQiangXinShiJieGuoYuLanUI::onEnergyPopupClosed(engine::Object* /*data*/) {
    // The energy may have changed meanwhile, so listeners are told to refresh it; the attack is
    // not retried from here.
    post(REFRESH_NEILI, engine::Array::create());
}

void QiangQinQiangXinShiJieGuoYuLanUI::returnHandler() { post(CLOSE, engine::Array::create()); }

// --- result -------------------------------------------------------------------------------------

QiangQinQiangXinShiJieGuoUI* QiangQinQiangXinShiJieGuoUI::create(int value) {
    auto* popup = new QiangQinQiangXinShiJieGuoUI();
    // Stored before finishCreate so the label text built in wqviewinit has the real number.
    popup->m_value = value;
    popup->initData(600, 300, true);
    return finishCreate(popup);
}

void QiangQinQiangXinShiJieGuoUI::wqviewinit() {
    setNeedClose(true);
    setTitle(text("tqd_625"));
    m_valueLabel = blackText(300, 30, couples::signedLine(text("tqd_47") + " ", m_value), 22);
    m_valueLabel->setxas3((design_size::kWidth - 300) / 2);
    m_valueLabel->setyas3(design_size::kHeight / 2 - 25 - 15);
    addChild(m_valueLabel, 1);
    m_ok = button(this, "btn_queding_0.png", "queding", getLeftButtonX(), getBottomButtonPosY());
    m_report = button(this, "btn_zhanbao_0.png", "zhanbao", getRightButtonX(), getBottomButtonPosY());
}

void QiangQinQiangXinShiJieGuoUI::onExit() {
    detachButton(this, m_ok);
    detachButton(this, m_report);
    ScalePopUI::onExit();
}

void QiangQinQiangXinShiJieGuoUI::onButton(engine::Object* sender, engine::ControlEvents /*event*/) {
    engine::RetainGuard keep(this);
    // The report button shares the CLOSE event with returnHandler. The string "true" as element 0
    // marks a wish to see the report, whereas the back path sends an empty array.
    if (sender == m_ok)
        post(QUEDING, engine::Array::create());
    else
        post(CLOSE, engine::Array::createWith({engine::String::create("true")}));
}

void QiangQinQiangXinShiJieGuoUI::returnHandler() { post(CLOSE, engine::Array::create()); }
