/*
 * Fetches the participants of one courtship notice and shows them as rows, or as an invitation
 * when the player's own notice has none. The list sends its publisher id to the server, and onList
 * rebuilds the content from the reply: the old children go, readable entries become records and
 * rows, and the rows' clocks start last. Rows report through posted events instead of calling the
 * list: a tap on attack sends the record, and the player's own row says whether the cool-down lets
 * him contest. The player's id is read from GlobalData::user, which may be null.
 */
#include "pvp_social/QiangQinCanYuZheListUI.h"

#include "core/CStringUtil.h"
#include "core/GlobalData.h"
#include "core/MathUtil.h"
#include "core/RootServices.h"
#include "core/TextManager.h"
#include "core/WQEvent.h"
#include "data/UserBaseData.h"
#include "data/UserCanYuQiangQinZheInfo.h"
#include "data/UserData.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "net/ChatReq.h"
#include "net/CommandNames.h"
#include "net/ReplyReader.h"
#include "pvp_social/DuelRequests.h"
#include "ui/ImageSlot.h"
#include "ui/List.h"
#include "ui/MainDialog.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQLabel.h"
#include "ui/WQScale9Image.h"

namespace {
constexpr float kLineX = 160;
constexpr float kLineY = 20;
constexpr float kLineHeight = 35;

std::string text(const char* tid) { return TextManager::getInstance()->getTextByTid(tid); }

// Null while there is no user, so callers test it; ownId() then falls back to 0.
const UserBaseData* base() { return GlobalData::user ? GlobalData::user->getUserBaseData() : nullptr; }
int ownId() { return base() ? base()->getPlayerId() : 0; }

// Shared look of the row's text lines; the caller still has to position the label and add it.
WQLabel* line(float w, const std::string& value) {
    WQLabel* label = TextFieldManager::createCommonText(w, kLineHeight, value, TextFieldManager::DEFAULT_FONT, 20,
                                                        TextFieldManager::DEFAULT_BLACK_TEXT_COLOR);
    label->sethAlign(engine::TextHAlignment::Left);
    label->setvAlign(engine::TextVAlignment::Center);
    return label;
}

void post(const std::string& name, engine::Array* data) { WQEvent::dispatchEvent(WQEvent::create(name, data)); }
}  // namespace

// --- row -------------------------------------------------------------------------------------------

QiangQinCanYuZheListItemUI* QiangQinCanYuZheListItemUI::create(UserCanYuQiangQinZheInfo* record, int rowNumber) {
    auto* row = new QiangQinCanYuZheListItemUI();
    // A null record becomes an empty one, so the methods below can read m_record without checks.
    row->m_record.reset(record ? record : UserCanYuQiangQinZheInfo::create());
    row->m_row = rowNumber;
    return finishCreate(row);
}

// The three text lines sit kLineHeight apart, at y 20, 55 and 90 inside the 149 high row.
void QiangQinCanYuZheListItemUI::wqviewinit() {
    SetRealSize(engine::Size{kWidth, kHeight});
    const UserCanYuQiangQinZheInfo* r = m_record.get();
    if (WQScale9Image* bg = WQScale9Image::createScaleImage("scale_bg_6.png", kWidth, kHeight)) {
        bg->setxas3(0);
        bg->setyas3(0);
        addChild(bg);
    }
    // Field 6 of the record picks the picture: a value of 12 loads "hero_h_12.png".
    m_head = ImageSlot::create("hero_h_" + std::to_string(r->getInt6()) + ".png", 0);
    if (m_head) {
        m_head->setxas3(25);
        m_head->setyas3(25);
        m_head->addTargetWithActionForControlEvents(this, engine::callfuncO(&QiangQinCanYuZheListItemUI::onHead));
        addChild(m_head, 1);
    }
    WQLabel* name = line(250, r->getName() + "(" + r->getGender() + ")");
    name->setxas3(kLineX);
    name->setyas3(kLineY);
    addChild(name, 2);
    // The number shown is the row's place in this list, handed in by onList, not a field of the
    // record.
    WQLabel* rank = line(200, text("tqd_409") + std::to_string(m_row));
    rank->setxas3(kLineX);
    rank->setyas3(kLineY + kLineHeight);
    addChild(rank, 2);
    WQLabel* number = line(200, text("tqd_614") + std::to_string(r->getInt2()));
    number->setxas3(kLineX);
    number->setyas3(kLineY + 2 * kLineHeight);
    addChild(number, 2);

    // Only the player's own row looks at the cool-down. With time left it gets a countdown label
    // and loses the right to contest; otherwise m_mayContest keeps its default of true.
    const int self = ownId();
    if (r->getPlayerId() == self) {
        m_secondsLeft = courtship::coolDownLeft(r->getInt3());
        if (m_secondsLeft > 0) {
            m_mayContest = false;
            m_countdown = line(200, text("tqd_378") + CStringUtil::makeTimeLeftString(m_secondsLeft));
            m_countdown->setxas3(kLineX + 120 + 15);
            m_countdown->setyas3(kLineY + 2 * kLineHeight + 11);
            addChild(m_countdown, 2);
        }
        // The own row announces its state once while it is built; a later change from "not yet" to
        // "may contest" comes from tick().
        post(m_mayContest ? CAN_BATTLE : CAN_NOT_BATTLE, engine::Array::create());
    }
    // Attack is offered only if the row is not the player's own and field 1 of the record does not
    // hold his id either. With own id 7, a row of player 9 is open to attack unless its field 1 is
    // 7.
    const bool attack = r->getPlayerId() != self && r->getInt1() != self;
    m_role = attack ? courtship::ROLE_ATTACK : courtship::ROLE_VIEW;
    m_button = WQButton::create(attack ? "btn_jingong_0.png" : "btn_chakan_0.png");
    // The node name carries the participant's id, such as "jingong_9", which keeps the buttons of
    // different rows apart.
    m_button->setName((attack ? "jingong_" : "chakan_") + std::to_string(r->getPlayerId()));
    m_button->setxas3(kWidth - 33 - m_button->getwidth());
    m_button->setyas3((kHeight - m_button->getheight()) / 2);
    // The view variant is created but hidden, so getButton() has a button to return on either kind
    // of row.
    m_button->setVisible(attack);
    m_button->setOnlyWhereShown(true);
    m_button->addTargetWithActionForControlEvents(this, engine::controlSelector(&QiangQinCanYuZheListItemUI::onButton),
                                                  engine::ControlEvent::kTouchUpInside);
    addChild(m_button, 2);
}

// The list moves its rows between cells as it scrolls (each move an exit and an entry): the
// handlers and the countdown stay until the row is destroyed.
QiangQinCanYuZheListItemUI::~QiangQinCanYuZheListItemUI() {
    unschedule(&QiangQinCanYuZheListItemUI::tick);
    if (m_button)
        m_button->removeTargetWithActionForControlEvents(
            this, engine::controlSelector(&QiangQinCanYuZheListItemUI::onButton), engine::ControlEvent::kTouchUpInside);
}

// Called by onList once the list is in place. Rows without a cool-down have m_secondsLeft at 0 and
// schedule nothing.
void QiangQinCanYuZheListItemUI::delayTimerRun() {
    if (m_secondsLeft > 0) schedule(&QiangQinCanYuZheListItemUI::tick, 1.0f);
}

// Runs once a second. Starting from 2, the first two ticks leave 1 and 0, and the third stops the
// timer and posts CAN_BATTLE; the event thus follows the tick that first shows zero.
void QiangQinCanYuZheListItemUI::tick(float /*dt*/) {
    if (!m_countdown) return;
    // A listener of CAN_BATTLE may rebuild the list and drop this row; the guard keeps it alive,
    // because the label is still written after the post.
    engine::RetainGuard keep(this);
    if (m_secondsLeft > 0) {
        --m_secondsLeft;
    } else {
        // The flag is set before the post, so a listener that asks mayContest() already gets the
        // new answer.
        m_mayContest = true;
        unschedule(&QiangQinCanYuZheListItemUI::tick);
        post(CAN_BATTLE, engine::Array::create());
    }
    m_countdown->setString(text("tqd_378") + CStringUtil::makeTimeLeftString(m_secondsLeft));
}

void QiangQinCanYuZheListItemUI::onButton(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    engine::RetainGuard keep(this);
    // The role decides, not the button's look: a row in the view role posts nothing.
    if (m_role != courtship::ROLE_ATTACK) return;
    post(ZHENGDUO, engine::Array::createWith({m_record.get()}));
}

// Opens the participant's info dialog through the hub, handing it the enclosing screen.
void QiangQinCanYuZheListItemUI::onHead(engine::Object* /*sender*/) {
    WQLayer* screen = nullptr;
    // The walk does not stop at a match, so the outermost ancestor named "QiangQinUI" wins.
    // Without one, or if it is no WQLayer, screen is null.
    for (engine::Node* n = getParent(); n; n = n->getParent())
        if (n->getName() == "QiangQinUI") screen = dynamic_cast<WQLayer*>(n);
    if (MainDialog* hub = MainDialog::current())
        hub->showZhujiaoInfoDlgUI(m_record->getPlayerId(), nullptr, nullptr, nullptr, screen);
}

// --- invitation row -----------------------------------------------------------------------------------

QiangQinCanYuZheListEmptyItemUI* QiangQinCanYuZheListEmptyItemUI::create() {
    return finishCreate(new QiangQinCanYuZheListEmptyItemUI());
}

void QiangQinCanYuZheListEmptyItemUI::wqviewinit() {
    // The same size as a participant row, so the invitation fills the place the first row would
    // take.
    constexpr float w = QiangQinCanYuZheListItemUI::kWidth;
    constexpr float h = QiangQinCanYuZheListItemUI::kHeight;
    SetRealSize(engine::Size{w, h});
    if (WQScale9Image* bg = WQScale9Image::createScaleImage("scale_bg_6.png", w, h)) {
        bg->setxas3(0);
        bg->setyas3(0);
        addChild(bg);
    }
    WQLabel* label = TextFieldManager::createCommonText(556, 40, text("tqd_610"), TextFieldManager::DEFAULT_FONT, 24,
                                                        TextFieldManager::DEFAULT_BLACK_TEXT_COLOR);
    label->sethAlign(engine::TextHAlignment::Center);
    label->setvAlign(engine::TextVAlignment::Center);
    label->setxas3(20);
    label->setyas3(20);
    addChild(label, 1);
    m_button = WQButton::create("btn_yaoqing_small_0.png");
    m_button->setName("yaoqing");
    m_button->setxas3((w - m_button->getwidth()) / 2);
    // The button ends 10 units short of the row's 149, at y 139.
    m_button->setyas3(h - 10 - m_button->getheight());
    m_button->addTargetWithActionForControlEvents(this,
                                                  engine::controlSelector(&QiangQinCanYuZheListEmptyItemUI::onInvite),
                                                  engine::ControlEvent::kTouchUpInside);
    addChild(m_button, 1);
}

// The list moves its rows between cells as it scrolls (each move an exit and an entry): the
// handlers and the countdown stay until the row is destroyed.
QiangQinCanYuZheListEmptyItemUI::~QiangQinCanYuZheListEmptyItemUI() {
    if (m_button)
        m_button->removeTargetWithActionForControlEvents(
            this, engine::controlSelector(&QiangQinCanYuZheListEmptyItemUI::onInvite),
            engine::ControlEvent::kTouchUpInside);
}

void QiangQinCanYuZheListEmptyItemUI::onInvite(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    // A refused try sends no chat line and only tells the player so; the limiter is asked before
    // anything else happens.
    if (!m_limiter.tryAt(MathUtil::GetMillisecondNow())) {
        RootServices::floatingMsg(text("tqd_611"));
        return;
    }
    // Without user data the line goes out with an empty name in front of the text.
    ChatReq::worldChat(0, (base() ? base()->getName() : std::string()) + text("tqd_612"));
    RootServices::floatingMsg(text("tqd_613"));
}

// --- list -----------------------------------------------------------------------------------------------

QiangQinCanYuZheListUI* QiangQinCanYuZheListUI::create(int publisherId) {
    auto* list = new QiangQinCanYuZheListUI();
    // The id is stored before finishCreate, since wqviewinit() ends in refresh(), which sends it.
    list->m_publisherId = publisherId;
    return finishCreate(list);
}

QiangQinCanYuZheListUI::~QiangQinCanYuZheListUI() = default;

void QiangQinCanYuZheListUI::wqviewinit() {
    SetRealSize(engine::Size{kListWidth, kListHeight});
    refresh();
}

// The rows on screen stay until the reply arrives; onList then replaces them.
void QiangQinCanYuZheListUI::refresh() {
    duel_rules::send(QiangQinReq::CHAKAN_QIANGQIN_CANYUZHE,
                     engine::Array::createWith({engine::Integer::create(m_publisherId)}), this,
                     engine::callfuncO(&QiangQinCanYuZheListUI::onList));
}

void QiangQinCanYuZheListUI::search(const std::string& /*name*/) {}

void QiangQinCanYuZheListUI::onList(engine::Object* data) {
    engine::RetainGuard keep(this);
    // Both possible contents are removed and their pointers cleared first, because the new reply
    // may call for the other one, or for neither.
    if (m_invitation) m_invitation->removeFromParentAndCleanup(true);
    m_invitation = nullptr;
    if (m_list) m_list->removeFromParentAndCleanup(true);
    m_list = nullptr;
    const ReplyReader reply(data, QiangQinReq::CHAKAN_QIANGQIN_CANYUZHE);
    m_reply.reset(reply.array() ? reply.array() : engine::Array::create());
    engine::Array* rows = engine::Array::create();
    for (std::size_t i = 0; i < reply.size(); ++i) {
        // A malformed entry is logged and skipped, and the rest of the reply is still shown.
        if (!reply.hasArray(i)) {
            engine::log("courtship: participant %zu is no record, skipped", i);
            continue;
        }
        UserCanYuQiangQinZheInfo* record = UserCanYuQiangQinZheInfo::create();
        record->loadFromPack(reply.at(i));
        // Numbering follows the accepted rows, not the reply's index: if entry 1 of 0, 1, 2 is
        // skipped, entries 0 and 2 become rows 1 and 2.
        rows->add(QiangQinCanYuZheListItemUI::create(record, static_cast<int>(rows->count()) + 1));
    }
    m_rows.reset(rows);
    if (rows->count() > 0) {
        m_list = List::create(rows, static_cast<int>(kListWidth), static_cast<int>(kListHeight), 0, 0,
                              engine::Size{kListWidth, kRowGap}, nullptr, nullptr, false, true);
        m_list->setxas3(0);
        m_list->setyas3(0);
        // The invitation is for the publisher alone; another player looking at an empty notice
        // sees neither list nor invitation.
        addChild(m_list);
    } else if (m_publisherId == ownId()) {
        m_invitation = QiangQinCanYuZheListEmptyItemUI::create();
        m_invitation->setxas3(0);
        m_invitation->setyas3(0);
        addChild(m_invitation);
    }
    // Clocks start here rather than in create(), after the rows have been handed to the list.
    for (std::size_t i = 0; i < rows->count(); ++i)
        if (auto* row = dynamic_cast<QiangQinCanYuZheListItemUI*>(rows->objectAt(i))) row->delayTimerRun();
}
