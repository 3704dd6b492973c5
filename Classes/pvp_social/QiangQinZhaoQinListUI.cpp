/*
 * Shows a list of notices, each row with its publisher, a countdown and one button that depends on
 * how the player stands to the notice. A load is a chain of three requests: onList keeps the
 * notices, onTarget learns which one the player has joined and builds the rows, and onPartner
 * updates the player's data, posts two events and starts the countdowns. A refresh and a search
 * start with different requests and then share this path. A press on a row's button sends no
 * request here but posts an event that carries the row's record.
 */
#include "pvp_social/QiangQinZhaoQinListUI.h"

#include <vector>

#include "core/CStringUtil.h"
#include "core/GlobalData.h"
#include "core/TextManager.h"
#include "core/WQEvent.h"
#include "data/UserBaseData.h"
#include "data/UserData.h"
#include "data/UserZhaoQinInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "net/CommandNames.h"
#include "net/ReplyReader.h"
#include "pvp_social/CourtshipRules.h"
#include "pvp_social/DuelRequests.h"
#include "ui/ImageSlot.h"
#include "ui/List.h"
#include "ui/MainDialog.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"
#include "ui/WQScale9Image.h"

namespace {
constexpr engine::Color3B kNameColour{255, 245, 206};
constexpr engine::Color3B kLineColour{52, 13, 0};
constexpr float kLineX = 160;
constexpr float kLineY = 32;
constexpr float kLineHeight = 35;

std::string text(const char* tid) { return TextManager::getInstance()->getTextByTid(tid); }

int ownId() {
    const UserBaseData* base = GlobalData::user ? GlobalData::user->getUserBaseData() : nullptr;
    return base ? base->getPlayerId() : 0;
}

WQLabel* line(float w, const std::string& value, engine::Color3B colour) {
    WQLabel* label =
        TextFieldManager::createCommonText(w, kLineHeight, value, TextFieldManager::DEFAULT_FONT, 20, colour);
    label->sethAlign(engine::TextHAlignment::Left);
    label->setvAlign(engine::TextVAlignment::Center);
    return label;
}

void post(const std::string& name, engine::Array* data) { WQEvent::dispatchEvent(WQEvent::create(name, data)); }
}  // namespace

// --- row -------------------------------------------------------------------------------------------

QiangQinZhaoQinListItemUI* QiangQinZhaoQinListItemUI::create(UserZhaoQinInfo* record, const std::string& mode) {
    auto* row = new QiangQinZhaoQinListItemUI();
    // A null record is swapped for an empty one, because wqviewinit and the handlers use m_record
    // unchecked.
    row->m_record.reset(record ? record : UserZhaoQinInfo::create());
    row->m_mode = mode;
    return finishCreate(row);
}

void QiangQinZhaoQinListItemUI::wqviewinit() {
    SetRealSize(engine::Size{kWidth, kHeight});
    const UserZhaoQinInfo* r = m_record.get();
    if (WQScale9Image* bg = WQScale9Image::createScaleImage("scale_bg_6.png", kWidth, kHeight)) {
        bg->setxas3(0);
        bg->setyas3(0);
        addChild(bg);
    }
    m_head = ImageSlot::create("hero_h_" + std::to_string(r->getInt6()) + ".png", 0, r->getText8());
    if (m_head) {
        m_head->setxas3(25);
        m_head->setyas3(25);
        m_head->addTargetWithActionForControlEvents(this, engine::callfuncO(&QiangQinZhaoQinListItemUI::onHead));
        addChild(m_head, 1);
    }
    if (WQImage* plate = WQImage::create("diban_moji.png")) {
        plate->setxas3(140);
        plate->setyas3(25);
        addChild(plate, 1);
    }
    WQLabel* name = line(250, r->getName() + "(" + r->getGender() + ")", kNameColour);
    name->setxas3(kLineX);
    name->setyas3(kLineY);
    addChild(name, 2);
    WQLabel* wanted = line(300, text("tqd_208") + text(courtship::wantedGenderTid(r->getInt1())), kLineColour);
    wanted->setxas3(kLineX);
    wanted->setyas3(kLineY + kLineHeight);
    addChild(wanted, 2);
    WQLabel* number = line(120, text("tqd_704") + std::to_string(r->getInt2()), kLineColour);
    number->setxas3(kLineX);
    number->setyas3(kLineY + 2 * kLineHeight);
    addChild(number, 2);
    // The remaining time is worked out once, when the row is laid out; from then on tick counts it
    // down locally and the record's values are not read again.
    m_timeLeft = courtship::noticeTimeLeft(r->getInt3(), r->getInt7());
    m_timeLabel = line(200, "", kLineColour);
    m_timeLabel->setxas3(kLineX + 120 + 26);
    m_timeLabel->setyas3(kLineY + 2 * kLineHeight);
    addChild(m_timeLabel, 2);
    showTime();

    const char* frame = "btn_xuanyuan_hong_0.png";
    // Contesting is the default. Taking part is tested before ownership, so a row created in that
    // mode keeps its button and role even if the publisher is the player. Both special cases also
    // post an event as the row is laid out, before any button is pressed.
    m_role = courtship::ROLE_CONTEST;
    if (m_mode == courtship::ROLE_TAKING_PART) {
        frame = "btn_canyuzhong_0.png";
        m_role = courtship::ROLE_TAKING_PART;
        post(WANJIA_CANYUZHONG, engine::Array::create());
    } else if (r->getPlayerId() == ownId()) {
        frame = "btn_chakan_0.png";
        m_role = courtship::ROLE_VIEW;
        post(WANJIA_FABUZHONG, engine::Array::create());
    }
    m_button = WQButton::create(frame);
    m_button->setName("zhaoqin_" + std::to_string(r->getPlayerId()));
    m_button->setxas3(kWidth - 27 - m_button->getwidth());
    m_button->setyas3((kHeight - m_button->getheight()) / 2);
    m_button->setOnlyWhereShown(true);
    m_button->addTargetWithActionForControlEvents(this, engine::controlSelector(&QiangQinZhaoQinListItemUI::onButton),
                                                  engine::ControlEvent::kTouchUpInside);
    addChild(m_button, 2);
}

// The list moves its rows between cells as it scrolls (each move an exit and an entry): the
// handlers and the countdown stay until the row is destroyed.
QiangQinZhaoQinListItemUI::~QiangQinZhaoQinListItemUI() {
    unschedule(&QiangQinZhaoQinListItemUI::tick);
    if (m_button)
        m_button->removeTargetWithActionForControlEvents(
            this, engine::controlSelector(&QiangQinZhaoQinListItemUI::onButton), engine::ControlEvent::kTouchUpInside);
}

void QiangQinZhaoQinListItemUI::showTime() {
    if (m_timeLabel) m_timeLabel->setString(text("tqd_356") + CStringUtil::makeTimeLeftString(m_timeLeft));
}

// Called by the list once its last reply is in. A row with no time left is not scheduled and keeps
// the text it got when laid out.
void QiangQinZhaoQinListItemUI::timerBegin() {
    if (m_timeLeft > 0) schedule(&QiangQinZhaoQinListItemUI::tick, 1.0f);
}

// Runs once a second. From 2 it shows 1, then 0, and at 0 it unschedules itself, so the count does
// not go below 0.
void QiangQinZhaoQinListItemUI::tick(float /*dt*/) {
    if (m_timeLeft > 0) --m_timeLeft;
    showTime();
    if (m_timeLeft < 1) unschedule(&QiangQinZhaoQinListItemUI::tick);
}

void QiangQinZhaoQinListItemUI::onButton(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    engine::RetainGuard keep(this);
    const std::string* name = &QIANGQIN;
    // m_role was fixed when the row was laid out, so the event matches the picture on the button.
    // The record sent along tells the listener which notice was pressed.
    if (m_role == courtship::ROLE_VIEW) name = &CHAKAN;
    if (m_role == courtship::ROLE_TAKING_PART) name = &CANYUZHONG;
    post(*name, engine::Array::createWith({m_record.get()}));
}

void QiangQinZhaoQinListItemUI::onHead(engine::Object* /*sender*/) {
    WQLayer* screen = nullptr;
    // The walk goes on to the root, so with several ancestors of that name the outermost counts;
    // with none, the hub gets a null screen.
    for (engine::Node* n = getParent(); n; n = n->getParent())
        if (n->getName() == "QiangQinUI") screen = dynamic_cast<WQLayer*>(n);
    if (MainDialog* hub = MainDialog::current())
        hub->showZhujiaoInfoDlgUI(m_record->getPlayerId(), nullptr, nullptr, nullptr, screen);
}

// --- empty row --------------------------------------------------------------------------------------

QiangQinZhaoQinListEmptyItemUI* QiangQinZhaoQinListEmptyItemUI::create() {
    return finishCreate(new QiangQinZhaoQinListEmptyItemUI());
}

void QiangQinZhaoQinListEmptyItemUI::wqviewinit() {
    SetRealSize(engine::Size{QiangQinZhaoQinListItemUI::kWidth, QiangQinZhaoQinListItemUI::kHeight});
    if (WQScale9Image* bg = WQScale9Image::createScaleImage("scale_bg_6.png", QiangQinZhaoQinListItemUI::kWidth,
                                                            QiangQinZhaoQinListItemUI::kHeight)) {
        bg->setxas3(0);
        bg->setyas3(0);
        addChild(bg);
    }
    WQLabel* label = TextFieldManager::createCommonText(556, 110, text("tqd_702"), TextFieldManager::DEFAULT_FONT, 20,
                                                        TextFieldManager::DEFAULT_BLACK_TEXT_COLOR);
    label->sethAlign(engine::TextHAlignment::Center);
    label->setvAlign(engine::TextVAlignment::Center);
    label->setxas3(20);
    label->setyas3(20);
    addChild(label, 1);
}

// --- list ---------------------------------------------------------------------------------------------

QiangQinZhaoQinListUI* QiangQinZhaoQinListUI::create() { return finishCreate(new QiangQinZhaoQinListUI()); }

QiangQinZhaoQinListUI::~QiangQinZhaoQinListUI() = default;

void QiangQinZhaoQinListUI::wqviewinit() {
    SetRealSize(engine::Size{kListWidth, kListHeight});
    refresh();
}

void QiangQinZhaoQinListUI::refresh() {
    // The rows on screen stay until build replaces them, two replies later.
    duel_rules::send(QiangQinReq::GET_ZHAOQIN_LIST, engine::Array::create(), this,
                     engine::callfuncO(&QiangQinZhaoQinListUI::onList));
}

void QiangQinZhaoQinListUI::search(const std::string& name) {
    // The flag lasts through this request and the next and is read in build, where it keeps the
    // empty row away: a search without a match leaves the area blank.
    m_searching = true;
    duel_rules::send(QiangQinReq::SEARCH_ZHAOQINZHE, engine::Array::createWith({engine::String::create(name)}), this,
                     engine::callfuncO(&QiangQinZhaoQinListUI::onList));
}

void QiangQinZhaoQinListUI::onList(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader reply(data, QiangQinReq::GET_ZHAOQIN_LIST);
    engine::Array* notices = engine::Array::create();
    for (std::size_t i = 0; i < reply.size(); ++i) {
        // One bad entry does not cost the others: of three entries with a bad second one, the
        // first and third are kept.
        if (!reply.hasArray(i)) {
            engine::log("courtship: notice %zu is no record, skipped", i);
            continue;
        }
        notices->add(reply.at(i));
    }
    // Kept in a member because the rows are built after the next reply: the joined publisher's id
    // affects their order and their buttons.
    m_notices.reset(notices);
    duel_rules::send(QiangQinReq::GET_QIANGQIN_TARGET_UID, engine::Array::create(), this,
                     engine::callfuncO(&QiangQinZhaoQinListUI::onTarget));
}

void QiangQinZhaoQinListUI::onTarget(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader reply(data, QiangQinReq::GET_QIANGQIN_TARGET_UID);
    // A reply without an id counts as 0, which build takes as no joined notice. The partner
    // request follows the build because onPartner starts the timers of the rows made here.
    build(reply.intAt(0, 0));
    duel_rules::send(QiangQinReq::GET_XIALV, engine::Array::create(), this,
                     engine::callfuncO(&QiangQinZhaoQinListUI::onPartner));
}

void QiangQinZhaoQinListUI::build(int targetId) {
    // Clearing both first makes build repeatable: at most one of the two views is added below, and
    // neither is left over from the load before.
    if (m_list) m_list->removeFromParentAndCleanup(true);
    m_list = nullptr;
    if (m_empty) m_empty->removeFromParentAndCleanup(true);
    m_empty = nullptr;
    std::vector<UserZhaoQinInfo*> records;
    // publishers runs parallel to records, so an index from noticeOrder fits both. With publishers
    // 7 and 9 and target 9, the row for index 1 is made as taking part and the other gets an empty
    // mode.
    std::vector<int> publishers;
    engine::Array* notices = m_notices.get();
    for (std::size_t i = 0; notices && i < notices->count(); ++i) {
        UserZhaoQinInfo* record = UserZhaoQinInfo::create();
        record->loadFromPack(notices->objectAt(i));
        records.push_back(record);
        publishers.push_back(record->getPlayerId());
    }
    engine::Array* rows = engine::Array::create();
    for (std::size_t i : courtship::noticeOrder(publishers, ownId(), targetId)) {
        const bool joined = targetId > 0 && publishers[i] == targetId;
        rows->add(QiangQinZhaoQinListItemUI::create(records[i], joined ? courtship::ROLE_TAKING_PART : ""));
    }
    m_rows.reset(rows);
    if (rows->count() > 0) {
        // One cell per row: every notice can be scrolled to.
        m_list = List::create(rows, static_cast<int>(kListWidth), static_cast<int>(kListHeight), 0, 0,
                              engine::Size{kListWidth, kRowGap}, nullptr, nullptr, false, true);
        m_list->setxas3(0);
        m_list->setyas3(0);
        addChild(m_list);
    }
    // A finished search resets the flag, so that a later refresh with no notices shows the empty
    // row again.
    if (m_searching) {
        m_searching = false;
    } else if (rows->count() == 0) {
        m_empty = QiangQinZhaoQinListEmptyItemUI::create();
        m_empty->setxas3(0);
        m_empty->setyas3(0);
        addChild(m_empty);
    }
}

void QiangQinZhaoQinListUI::onPartner(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader reply(data, QiangQinReq::GET_XIALV);
    if (UserData* user = GlobalData::user) {
        // A reply led by a number stores it as the partner, an empty reply clears the partner to
        // 0, and anything else changes nothing. Ring level and luck keep their present values when
        // left out: a reply of 42 and 3 sets partner 42 and ring level 3 and leaves the luck
        // alone.
        if (reply.size() > 0 && reply.hasInt(0)) {
            user->setPartnerId(reply.intAt(0));
            user->setRingLevel(reply.intAt(1, user->getRingLevel()));
            user->setPartnerLuck(reply.intAt(2, user->getPartnerLuck()));
        } else if (reply.size() == 0) {
            user->setPartnerId(0);
        } else {
            engine::log("courtship: %s reply without a partner id, state kept", QiangQinReq::GET_XIALV);
        }
    }
    // Posted after the partner data is written, so a listener that reads it sees the new state.
    // Both events go out even when the reply was unusable.
    post(SHOW_XUAN_ZE_XING_BIE, engine::Array::create());
    post(SHOW_YONG_XIUSHU, engine::Array::create());
    engine::Array* rows = m_rows.get();
    for (std::size_t i = 0; rows && i < rows->count(); ++i)
        if (auto* row = dynamic_cast<QiangQinZhaoQinListItemUI*>(rows->objectAt(i))) row->timerBegin();
}
