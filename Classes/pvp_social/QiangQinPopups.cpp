/*
 * Four popups around a courtship contest: a preview, a result, the notice item and a gender
 * choice. They share one pattern: create() sets up the frame, wqviewinit() builds the controls and
 * hooks the buttons, onExit() unhooks them, and a choice leaves as a posted event. None of them
 * removes itself here, so closing is up to the listener of CLOSE or of the chosen action. Only the
 * notice item popup talks to the server, asking for the owned count when it opens and again for a
 * purchase, and its action button follows each count it gets.
 */
#include "pvp_social/QiangQinPopups.h"

#include <vector>

#include "core/CStringUtil.h"
#include "core/DesignSize.h"
#include "core/GlobalData.h"
#include "core/RootServices.h"
#include "core/TextManager.h"
#include "core/WQEvent.h"
#include "data/UserBaseData.h"
#include "data/UserCanYuQiangQinZheInfo.h"
#include "data/UserData.h"
#include "data/UserResourceExchangeInfo.h"
#include "data/UserZhaoQinBangInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "net/CommandNames.h"
#include "net/ReplyReader.h"
#include "pvp_social/CourtshipRules.h"
#include "pvp_social/DuelRequests.h"
#include "pvp_social/QiangQinWidgets.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"

namespace {
using namespace qiangqin_widgets;

// The purchase reply code that gets its own message; other non-zero codes end without one.
constexpr int kNoIngots = 18;

/// An icon centred on `centreX` at `y` followed by `value`.
void iconAmount(WQLayer* owner, const char* icon, float centreX, float y, const std::string& value) {
    WQImage* picture = WQImage::create(icon);
    // A missing picture counts as width 0, and the value is still shown.
    const float w = picture ? picture->getwidth() : 0;
    // Icon and label are centred as a pair: 56 is the gap of 6 plus the label's 50. An icon 30
    // wide at centre 480 starts at 437, its label at 473, and the pair ends at 523.
    const float x = centreX - (w + 56) / 2;
    if (picture) {
        picture->setxas3(x);
        picture->setyas3(y);
        owner->addChild(picture, 1);
    }
    WQLabel* label = blackText(50, 30, value, 22);
    label->sethAlign(engine::TextHAlignment::Left);
    label->setxas3(x + w + 6);
    label->setyas3(y);
    owner->addChild(label, 1);
}
}  // namespace

// --- contest preview ---------------------------------------------------------------------------------

QiangQinZhengDuoYuLanUI* QiangQinZhengDuoYuLanUI::create(UserCanYuQiangQinZheInfo* participant) {
    auto* popup = new QiangQinZhengDuoYuLanUI();
    // A null participant becomes an empty record, so the name can be read below and the attack
    // event has an object to carry.
    popup->m_participant.reset(participant ? participant : UserCanYuQiangQinZheInfo::create());
    popup->initType(0, true);
    return finishCreate(popup);
}

QiangQinZhengDuoYuLanUI::~QiangQinZhengDuoYuLanUI() = default;

void QiangQinZhengDuoYuLanUI::wqviewinit() {
    setTitle(text("qq_title"));
    setNeedClose(true);
    const UserBaseData* own = GlobalData::user ? GlobalData::user->getUserBaseData() : nullptr;
    constexpr float y = 220;
    WQLabel* mine = blackText(150, 40, own ? own->getName() : std::string(), 20);
    // Both names are 150 wide, so taking off 75 centres them on the columns at 160 and 480.
    mine->setxas3(160 - 75);
    mine->setyas3(y);
    addChild(mine, 1);
    WQLabel* theirs = blackText(150, 40, m_participant->getName(), 20);
    theirs->setxas3(480 - 75);
    theirs->setyas3(y);
    addChild(theirs, 1);
    // The rows below start under the picture if it loads, or under the 40 high names if not. A
    // picture 60 high gives 220 + 60 + 20 = 300 for the first header.
    float below = y + 40;
    if (WQImage* vs = WQImage::create("vs.png")) {
        vs->setxas3((design_size::kWidth - vs->getwidth()) / 2);
        vs->setyas3(y);
        addChild(vs, 1);
        below = y + vs->getheight();
    }
    float lineY = below + 20;
    // Two blocks of header, label and amount; each moves lineY on by 125, so a first block at 300
    // puts the second at 425.
    for (const auto& [header, label] : {std::pair{"tqd_424", "tqd_681"}, std::pair{"tqd_427", "tqd_682"}}) {
        WQLabel* h = TextFieldManager::createEdgeColorText(200, 40, 30, text(header), 0xffffff, 0x000000, 2);
        h->sethAlign(engine::TextHAlignment::Center);
        h->setxas3((design_size::kWidth - 200) / 2);
        h->setyas3(lineY);
        addChild(h, 1);
        WQLabel* l = blackText(200, 40, text(label), 20);
        l->setxas3(160 - 100);
        l->setyas3(lineY + 45);
        addChild(l, 1);
        iconAmount(this, "jingyan_icon.png", 480, lineY + 50, "+0");
        lineY += 45 + 40 + 40;
    }
    m_attack = button(this, "btn_jingong_0.png", "jingong", getLeftButtonX(), getBottomButtonPosY(),
                      &QiangQinZhengDuoYuLanUI::onButton);
    m_close = button(this, "btn_close_0.png", "guanbi", getRightButtonX(), getBottomButtonPosY(),
                     &QiangQinZhengDuoYuLanUI::onButton);
}

// The handlers name this popup as their target, so they are taken off before it leaves the scene.
void QiangQinZhengDuoYuLanUI::onExit() {
    detachButton(this, m_attack, &QiangQinZhengDuoYuLanUI::onButton);
    detachButton(this, m_close, &QiangQinZhengDuoYuLanUI::onButton);
    PopUI::onExit();
}

void QiangQinZhengDuoYuLanUI::onButton(engine::Object* sender, engine::ControlEvents /*event*/) {
    engine::RetainGuard keep(this);
    // Both buttons share this handler, and a sender other than the attack button counts as close.
    if (sender == m_attack)
        post(JINGONG, engine::Array::createWith({m_participant.get()}));
    else
        post(CLOSE, engine::Array::create());
}

void QiangQinZhengDuoYuLanUI::returnHandler() { post(CLOSE, engine::Array::create()); }

// --- contest result -------------------------------------------------------------------------------------

QiangQinZhanDouJieGuoUI* QiangQinZhanDouJieGuoUI::create(int value) {
    auto* popup = new QiangQinZhanDouJieGuoUI();
    popup->m_value = value;
    popup->initData(600, 300, true);
    return finishCreate(popup);
}

void QiangQinZhanDouJieGuoUI::wqviewinit() {
    setTitle(text("qq_title"));
    setNeedClose(true);
    const float midY = getPanelY() + getPanelHeight() / 2 - 40;
    iconAmount(this, "jingyan_icon.png", getPanelX() + getPanelWidth() / 4, midY, "+0");
    std::string line;
    // A loss brings its own minus sign from to_string, so -5 reads as the second text followed by
    // "-5". Zero matches neither case and leaves the label empty.
    if (m_value > 0) line = text("tqd_679") + std::to_string(m_value);
    if (m_value < 0) line = text("tqd_680") + std::to_string(m_value);
    m_valueLabel = blackText(200, 30, line, 22);
    // The label is 200 wide and centred on three quarters of the panel; the icon pair sits on one
    // quarter.
    m_valueLabel->setxas3(getPanelX() + getPanelWidth() * 3 / 4 - 100);
    m_valueLabel->setyas3(midY);
    addChild(m_valueLabel, 1);
    m_ok = button(this, "btn_queding_0.png", "queding", getLeftButtonX(), getBottomButtonPosY(),
                  &QiangQinZhanDouJieGuoUI::onButton);
    m_report = button(this, "btn_zhanbao_0.png", "zhanbao", getRightButtonX(), getBottomButtonPosY(),
                      &QiangQinZhanDouJieGuoUI::onButton);
}

void QiangQinZhanDouJieGuoUI::onExit() {
    detachButton(this, m_ok, &QiangQinZhanDouJieGuoUI::onButton);
    detachButton(this, m_report, &QiangQinZhanDouJieGuoUI::onButton);
    ScalePopUI::onExit();
}

// The report button also posts CLOSE, but with the string "true"; going back posts it with an
// empty array. A listener has to look at the payload to tell the two apart.
void QiangQinZhanDouJieGuoUI::onButton(engine::Object* sender, engine::ControlEvents /*event*/) {
    engine::RetainGuard keep(this);
    if (sender == m_ok)
        post(QUEDING, engine::Array::create());
    else
        post(CLOSE, engine::Array::createWith({engine::String::create("true")}));
}

void QiangQinZhanDouJieGuoUI::returnHandler() { post(CLOSE, engine::Array::create()); }

// --- notice items ------------------------------------------------------------------------------------------

QiangQinZhaoQinBangUI* QiangQinZhaoQinBangUI::create(int type, bool fullMask) {
    auto* popup = new QiangQinZhaoQinBangUI();
    popup->initType(type, fullMask);
    return finishCreate(popup);
}

void QiangQinZhaoQinBangUI::wqviewinit() {
    setTitle(text("qq_title"));
    setNeedClose(true);
    WQLabel* intro = blackText(380, 80, text("tqd_700"), 24);
    intro->setxas3((design_size::kWidth - 380) / 2);
    intro->setyas3(160 - 40);
    addChild(intro, 1);
    for (const auto& [frame, y] : {std::pair{"diban_xiao.png", 233.0f}, std::pair{"item_h_17011.png", 300.0f}}) {
        if (WQImage* picture = WQImage::create(frame)) {
            // Both pictures are centred across the screen, and y is the middle of the picture, not
            // its top.
            picture->setxas3((design_size::kWidth - picture->getwidth()) / 2);
            picture->setyas3(y - picture->getheight() / 2);
            addChild(picture, 1);
        }
    }
    WQLabel* owned = blackText(120, 40, text("tqd_701"), 22);
    owned->sethAlign(engine::TextHAlignment::Right);
    owned->setxas3(240);
    owned->setyas3(400);
    addChild(owned, 1);
    m_count = blackText(100, 40, "0", 22);
    m_count->sethAlign(engine::TextHAlignment::Left);
    m_count->setxas3(365);
    m_count->setyas3(400);
    addChild(m_count, 1);
    iconAmount(this, "yuanbao_icon.png", design_size::kWidth / 2, 510, "50");
    m_close = button(this, "btn_close_0.png", "guanbi", getRightButtonX(), getBottomButtonPosY(),
                     &QiangQinZhaoQinBangUI::onClose);
    // Shows 0 and the buy button until the server answers. It has to come after m_count is
    // created, since showCount() writes to that label.
    showCount(nullptr);
    duel_rules::send(QiangQinReq::GET_ZHAOQINBANG, engine::Array::create(), this,
                     engine::callfuncO(&QiangQinZhaoQinBangUI::onCount));
}

// Takes away the current action button so that showCount() can put up another with a different
// picture and name. The handler is detached while the pointer is still valid, and the pointer is
// cleared afterwards.
void QiangQinZhaoQinBangUI::dropAction() {
    if (!m_action) return;
    detachButton(this, m_action, &QiangQinZhaoQinBangUI::onAction);
    m_action->removeFromParentAndCleanup(true);
    m_action = nullptr;
}

void QiangQinZhaoQinBangUI::onExit() {
    detachButton(this, m_action, &QiangQinZhaoQinBangUI::onAction);
    detachButton(this, m_close, &QiangQinZhaoQinBangUI::onClose);
    PopUI::onExit();
}

// Takes the packed item record, or null for "nothing known". Picture, role and count change
// together here, so the button cannot offer use while the label shows 0.
void QiangQinZhaoQinBangUI::showCount(engine::Object* pair) {
    dropAction();
    int count = 0;
    // Without an array the label shows 0 but the user's stored count stays as it was.
    if (engine::as<engine::Array>(pair)) {
        UserZhaoQinBangInfo* info = UserZhaoQinBangInfo::create();
        info->loadFromPack(pair);
        // A negative count is shown and stored as 0.
        count = std::max(0, info->getInt(1));
        if (GlobalData::user) GlobalData::user->setValue(courtship::kNoticeItem, count);
    }
    m_count->setString(std::to_string(count));
    // One item is enough to offer use: 0 gives the buy button, 1 or more the use button.
    const bool use = count >= 1;
    m_role = use ? courtship::ROLE_USE : courtship::ROLE_BUY;
    m_action = button(this, use ? "btn_use_0.png" : "btn_buy_0.png", use ? "shiyong" : "goumai", getLeftButtonX(),
                      getBottomButtonPosY(), &QiangQinZhaoQinBangUI::onAction);
}

void QiangQinZhaoQinBangUI::onCount(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader reply(data, QiangQinReq::GET_ZHAOQINBANG);
    showCount(reply.arrayAt(0));
}

// Using the item only posts an event and leaves the count alone; buying goes to the server and
// continues in onBought().
void QiangQinZhaoQinBangUI::onAction(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    engine::RetainGuard keep(this);
    if (m_role == courtship::ROLE_USE) {
        post(SHIYONG, engine::Array::create());
        return;
    }
    duel_rules::send(QiangQinReq::GOUMAI_ZHAOQINBANG, engine::Array::create(), this,
                     engine::callfuncO(&QiangQinZhaoQinBangUI::onBought));
}

// Expects a code, then the resource change, then the new item record. Nothing is applied unless
// the code is 0 and both records are there.
void QiangQinZhaoQinBangUI::onBought(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader reply(data, QiangQinReq::GOUMAI_ZHAOQINBANG);
    // A reply without a code is logged and dropped instead of being taken for success.
    if (!reply.hasInt(0)) {
        engine::log("courtship: %s reply without a code, nothing applied", QiangQinReq::GOUMAI_ZHAOQINBANG);
        return;
    }
    const int code = reply.intAt(0);
    if (code == kNoIngots) {
        RootServices::floatingMsg(text("tqd_147"));
        return;
    }
    if (code != 0) return;
    // Both records are checked before either is used, so the reward is never booked without the
    // new count.
    if (!reply.hasArray(1) || !reply.hasArray(2)) {
        engine::log("courtship: %s reply lacks its records, nothing applied", QiangQinReq::GOUMAI_ZHAOQINBANG);
        return;
    }
    if (GlobalData::user) {
        UserResourceExchangeInfo* change = UserResourceExchangeInfo::create();
        change->loadFromPack(reply.at(1));
        // The reward is booked before showCount(), which then writes the count from the item
        // record; that figure is the one that stays in the user's data.
        GlobalData::user->giveReward(change);
    }
    showCount(reply.at(2));
    RootServices::floatingMsg(text("tqd_549"));
}

void QiangQinZhaoQinBangUI::onClose(engine::Object* /*sender*/, engine::ControlEvents /*event*/) { returnHandler(); }

void QiangQinZhaoQinBangUI::returnHandler() { post(CLOSE, engine::Array::create()); }

// --- gender choice -------------------------------------------------------------------------------------------

namespace {
// These four tables run in parallel with m_radios and must keep the same order and length. The
// value is not the index: the first radio stands for 1, the second for 0, the third for 2.
constexpr int kValues[] = {1, 0, 2};
constexpr const char* kLabels[] = {"tqd_698", "tqd_699", "qq_any_gender"};
constexpr float kRadioY[] = {260, 360, 460};
constexpr const char* kRadioNames[] = {"male", "female", "any"};
}  // namespace

QiangQinXuanZeZhaoQinXingBieUI* QiangQinXuanZeZhaoQinXingBieUI::create(int type, bool fullMask) {
    auto* popup = new QiangQinXuanZeZhaoQinXingBieUI();
    popup->initType(type, fullMask);
    return finishCreate(popup);
}

void QiangQinXuanZeZhaoQinXingBieUI::wqviewinit() {
    setTitle(text("tqd_697"));
    setNeedClose(true);
    std::vector<std::string> frames;
    CStringUtil::createTextureNameVector(frames, "radiobtn_", 0, 2);
    for (std::size_t i = 0; i < m_radios.size(); ++i) {
        WQButton* radio = WQButton::create(frames);
        radio->setName(kRadioNames[i]);
        radio->setxas3(245 - radio->getwidth() / 2);
        // kRadioY is the middle of the line; the label is 40 high, so taking off 20 centres it on
        // the same height, 240 to 280 for the first.
        radio->setyas3(kRadioY[i] - radio->getheight() / 2);
        radio->addTargetWithActionForControlEvents(this,
                                                   engine::controlSelector(&QiangQinXuanZeZhaoQinXingBieUI::onRadio),
                                                   engine::ControlEvent::kTouchUpInside);
        addChild(radio, 2);
        m_radios[i] = radio;
        WQLabel* label = blackText(150, 40, text(kLabels[i]), 20);
        label->sethAlign(engine::TextHAlignment::Left);
        label->setxas3(320);
        label->setyas3(kRadioY[i] - 20);
        addChild(label, 1);
    }
    // The opening choice is marked once the radios exist; frame 1 is the marked look, frame 0 the
    // plain one.
    for (std::size_t i = 0; i < m_radios.size(); ++i) m_radios[i]->setCurrentFrame(kValues[i] == m_value ? 1 : 0);
    m_ok = button(this, "btn_queding_0.png", "queding", getCenterButtonX(), getBottomButtonPosY(),
                  &QiangQinXuanZeZhaoQinXingBieUI::onOk);
}

void QiangQinXuanZeZhaoQinXingBieUI::onExit() {
    // Clears the radios first, then the confirm button, each with the handler it was given in
    // wqviewinit().
    for (WQButton* radio : m_radios) detachButton(this, radio, &QiangQinXuanZeZhaoQinXingBieUI::onRadio);
    detachButton(this, m_ok, &QiangQinXuanZeZhaoQinXingBieUI::onOk);
    PopUI::onExit();
}

// Looks up by value, not by position: getRadio(0) returns the second radio. An unknown value gives
// null, which choose() uses as its validity test.
WQButton* QiangQinXuanZeZhaoQinXingBieUI::getRadio(int value) const {
    for (std::size_t i = 0; i < m_radios.size(); ++i)
        if (kValues[i] == value) return m_radios[i];
    return nullptr;
}

void QiangQinXuanZeZhaoQinXingBieUI::choose(int value) {
    // Choosing the current value again, or one without a radio such as 5, changes nothing.
    if (value == m_value || !getRadio(value)) return;
    m_value = value;
    // Every radio is set again, so exactly one stays marked: going from 1 to 0 clears the first
    // and marks the second.
    for (std::size_t i = 0; i < m_radios.size(); ++i)
        if (m_radios[i]) m_radios[i]->setCurrentFrame(kValues[i] == value ? 1 : 0);
}

// Finds the tapped radio by its pointer and passes on its value; a tap only marks, and nothing is
// posted before onOk().
void QiangQinXuanZeZhaoQinXingBieUI::onRadio(engine::Object* sender, engine::ControlEvents /*event*/) {
    for (std::size_t i = 0; i < m_radios.size(); ++i)
        if (m_radios[i] == sender) choose(kValues[i]);
}

void QiangQinXuanZeZhaoQinXingBieUI::onOk(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    engine::RetainGuard keep(this);
    // The event carries the gender value, so confirming the second radio sends 0.
    post(XUANZEQUEDING, engine::Array::createWith({engine::Integer::create(m_value)}));
}

// Going back sends no value, so the marked choice is not passed on.
void QiangQinXuanZeZhaoQinXingBieUI::returnHandler() { post(CLOSE, engine::Array::create()); }
