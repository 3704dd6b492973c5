/*
 * Presents a poaching as a ranked list of competitors, a preview before a fight and a result after
 * it. The list asks for its records on creation and again on refresh, orders them by score and
 * builds new rows from each usable reply. Taps are turned into events for a listener to act on,
 * and both ways to attack check the inner energy first. Popups detach their buttons in onExit,
 * while rows keep theirs until destruction. The button handlers hold a RetainGuard, since a
 * listener may drop the view while its event is being handled.
 */
#include "pvp_social/QiangQinWaQiangJiaoUI.h"

#include <tuple>
#include <vector>

#include "core/DesignSize.h"
#include "core/GlobalData.h"
#include "core/TextManager.h"
#include "core/WQCallbackContainer.h"
#include "core/WQEvent.h"
#include "data/UserBaseData.h"
#include "data/UserData.h"
#include "data/UserNeiliData.h"
#include "data/UserWaQiangJiaoCanYuZheInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "net/CommandNames.h"
#include "net/ReplyReader.h"
#include "pvp_social/CouplesRules.h"
#include "pvp_social/DuelRequests.h"
#include "pvp_social/QiangQinWidgets.h"
#include "ui/ImageSlot.h"
#include "ui/List.h"
#include "ui/MainDialog.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"
#include "ui/WQScale9Image.h"

namespace {
using namespace qiangqin_widgets;

// Left edge, first top and step of the row's four text lines. Their tops fall at 10, 45, 80 and
// 115, so the last line ends at 150, inside the 164 high row.
constexpr float kLineX = 124;
constexpr float kLineY = 10;
constexpr float kLineHeight = 35;

}  // namespace

// --- competitor row -----------------------------------------------------------------------------

QiangQinWaQiangJiaoCanYuZheListItemUI* QiangQinWaQiangJiaoCanYuZheListItemUI::create(
    UserWaQiangJiaoCanYuZheInfo* record, int rank) {
    auto* row = new QiangQinWaQiangJiaoCanYuZheListItemUI();
    // A null record is replaced by a fresh one, so the other methods can read m_record without a
    // check.
    row->m_record.reset(record ? record : UserWaQiangJiaoCanYuZheInfo::create());
    row->m_rank = rank;
    return finishCreate(row);
}

// Rows move between the list's cells as it scrolls: the handler stays until the row is destroyed.
QiangQinWaQiangJiaoCanYuZheListItemUI::~QiangQinWaQiangJiaoCanYuZheListItemUI() { detachButton(this, m_button); }

// Builds the texts, the button and m_role once from m_record and m_rank. A later change to the
// record does not reach the labels; the list makes new rows instead.
void QiangQinWaQiangJiaoCanYuZheListItemUI::wqviewinit() {
    SetRealSize(engine::Size{kWidth, kHeight});
    const UserWaQiangJiaoCanYuZheInfo* r = m_record.get();
    if (WQScale9Image* bg = WQScale9Image::createScaleImage("scale_bg_6.png", kWidth, kHeight)) {
        bg->setxas3(0);
        bg->setyas3(0);
        addChild(bg);
    }
    m_head = ImageSlot::create("hero_h_" + std::to_string(r->getInt5()) + ".png", 0);
    // Without a head picture the row still appears, but it offers nothing to tap for the player's
    // details.
    if (m_head) {
        m_head->setxas3(25);
        m_head->setyas3(25);
        m_head->addTargetWithActionForControlEvents(this,
                                                    engine::callfuncO(&QiangQinWaQiangJiaoCanYuZheListItemUI::onHead));
        addChild(m_head, 1);
    }
    // The entry flagged as last in the reply gets the tqd_676 text after its name; the others get
    // their gender in brackets.
    const std::string name =
        r->isLastEntry() ? r->getName() + text("tqd_676") : r->getName() + "(" + r->getGender() + ")";
    struct Line {
        float width;
        std::string value;
    };
    const Line lines[] = {{250, name},
                          {200, text("tqd_409") + std::to_string(m_rank)},
                          {200, text("tqd_614") + std::to_string(r->getInt2())},
                          {250, text("tqd_677") + std::to_string(r->getInt6()) + "-" + std::to_string(r->getInt7())}};
    float y = kLineY;
    for (const Line& l : lines) {
        WQLabel* label = blackText(l.width, kLineHeight, l.value, 20, engine::TextHAlignment::Left);
        label->setxas3(kLineX);
        label->setyas3(y);
        addChild(label, 2);
        // Only the first label, the name line, is kept for getNameLine.
        if (!m_name) m_name = label;
        y += kLineHeight;
    }
    // m_role is a text id that also serves as the switch in onButton: tqd_615 for a rival, tqd_616
    // for the player's own entry. The own entry still gets a named button, but a hidden one.
    const bool own = r->getPlayerId() == ownId();
    m_role = own ? "tqd_616" : "tqd_615";
    m_button = WQButton::create(own ? "btn_chakan_0.png" : "btn_jingong_0.png");
    m_button->setName((own ? "chakan_" : "jingong_") + std::to_string(r->getPlayerId()));
    // Keeps the button's right edge 33 from the row's edge: one that is 100 wide starts at 596 -
    // 33 - 100 = 463.
    m_button->setxas3(kWidth - 33 - m_button->getwidth());
    m_button->setyas3((kHeight - m_button->getheight()) / 2);
    m_button->setVisible(!own);
    m_button->setOnlyWhereShown(true);
    m_button->addTargetWithActionForControlEvents(
        this, engine::controlSelector(&QiangQinWaQiangJiaoCanYuZheListItemUI::onButton),
        engine::ControlEvent::kTouchUpInside);
    addChild(m_button, 2);
}

// Starts an attack on this competitor by posting ZHENGDUO with the record as the only payload. A
// row with the own role returns before anything is posted.
void QiangQinWaQiangJiaoCanYuZheListItemUI::onButton(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    engine::RetainGuard keep(this);
    if (m_role != "tqd_615") return;
    // At zero energy no attack event goes out. The stamina popup opens instead, and its close
    // comes back to onEnergyPopupClosed.
    if (innerEnergy() < 1) {
        lackOfEnergy(this, engine::callfuncO(&QiangQinWaQiangJiaoCanYuZheListItemUI::onEnergyPopupClosed));
        return;
    }
    post(ZHENGDUO, engine::Array::createWith({m_record.get()}));
}

// The energy may have changed in the popup, so listeners are told to refresh it. The attack is not
// resumed; that takes another tap.
void QiangQinWaQiangJiaoCanYuZheListItemUI::onEnergyPopupClosed(engine::Object* /*data*/) {
    post(REFRESH_NEILI, engine::Array::create());
}

void QiangQinWaQiangJiaoCanYuZheListItemUI::onHead(engine::Object* /*sender*/) {
    WQLayer* screen = nullptr;
    // The walk does not stop at the first match, so with nested nodes of that name the outermost
    // one wins. Outside such a screen the pointer stays null.
    for (engine::Node* n = getParent(); n; n = n->getParent())
        if (n->getName() == "QiangQinUI") screen = dynamic_cast<WQLayer*>(n);
    if (MainDialog* hub = MainDialog::current())
        hub->showZhujiaoInfoDlgUI(m_record->getPlayerId(), nullptr, nullptr, nullptr, screen);
}

// --- competitor list ----------------------------------------------------------------------------

QiangQinWaQiangJiaoCanYuZheListUI* QiangQinWaQiangJiaoCanYuZheListUI::create(int coupleId) {
    auto* list = new QiangQinWaQiangJiaoCanYuZheListUI();
    list->m_coupleId = coupleId;
    // The container must exist before any reply, because onList reads it without a null check.
    list->m_callback.reset(WQCallbackContainer::create());
    return finishCreate(list);
}

QiangQinWaQiangJiaoCanYuZheListUI::~QiangQinWaQiangJiaoCanYuZheListUI() = default;

// Sends the first request itself, so the creator need not call refresh. No callback is stored yet,
// and the first reply just fills the list.
void QiangQinWaQiangJiaoCanYuZheListUI::wqviewinit() {
    SetRealSize(engine::Size{kListWidth, kListHeight});
    send();
}

// Stores the callback before sending, so that it is in place however soon the reply comes.
void QiangQinWaQiangJiaoCanYuZheListUI::refresh(engine::Object* target, engine::SelCallFuncO callback) {
    m_callback->setCallBackFunc(target, callback, nullptr);
    send();
}

void QiangQinWaQiangJiaoCanYuZheListUI::search(const std::string& /*name*/) {}

void QiangQinWaQiangJiaoCanYuZheListUI::send() {
    duel_rules::send(QiangQinReq::GET_WAQIANGJIAO_LIST_DATA,
                     engine::Array::createWith({engine::Integer::create(m_coupleId)}), this,
                     engine::callfuncO(&QiangQinWaQiangJiaoCanYuZheListUI::onList));
}

// Turns a reply into ranked rows. A waiting callback runs first, even if the reply then proves
// invalid, and at that moment the old list is still on screen.
void QiangQinWaQiangJiaoCanYuZheListUI::onList(engine::Object* data) {
    engine::RetainGuard keep(this);
    // Once per refresh: the stored callback goes before the list is rebuilt.
    if (m_callback->getCallbackSelector()) {
        // The local pointer keeps the old container alive while its callback runs. The new
        // container is already in place, so a callback that calls refresh again stores its target
        // there and does not lose it.
        RetainPtr<WQCallbackContainer> callback;
        callback.reset(m_callback.get());
        m_callback.reset(WQCallbackContainer::create());
        callback->useCallback(nullptr);
    }
    const ReplyReader reply(data, QiangQinReq::GET_WAQIANGJIAO_LIST_DATA);
    if (!reply.valid()) {
        engine::log("couples: %s reply is no list, list kept", QiangQinReq::GET_WAQIANGJIAO_LIST_DATA);
        return;
    }
    // The old list goes only after the reply has passed the check, so a bad reply leaves the
    // player's view as it was.
    if (m_list) m_list->removeFromParentAndCleanup(true);
    m_list = nullptr;
    m_reply.reset(reply.array());
    // Replaced before the records are read, so a valid reply without usable records leaves getRows
    // with an empty array rather than the old rows.
    m_rows.reset(engine::Array::create());
    std::vector<UserWaQiangJiaoCanYuZheInfo*> records;
    std::vector<int> scores;
    for (std::size_t i = 0; i < reply.size(); ++i) {
        if (!reply.hasArray(i)) {
            engine::log("couples: competitor %zu is no record, skipped", i);
            continue;
        }
        UserWaQiangJiaoCanYuZheInfo* record = UserWaQiangJiaoCanYuZheInfo::create();
        record->loadFromPack(reply.at(i));
        // The flag follows the place in the reply, not the rank: of 5 entries the one at index 4
        // gets it, wherever its score puts it. If that entry was skipped, no record is flagged.
        record->setLastEntry(i + 1 == reply.size());
        records.push_back(record);
        // Pushed together with the record, so that one index means the same competitor in both
        // vectors.
        scores.push_back(record->getInt2());
    }
    if (records.empty()) return;
    // The order holds indices into records. With {2, 0, 1}, records[2] becomes the first row and
    // gets rank 1, as ranks shown to the player start at 1.
    const std::vector<std::size_t> order = couples::competitorOrder(scores);
    for (std::size_t rank = 0; rank < order.size(); ++rank)
        m_rows->add(QiangQinWaQiangJiaoCanYuZheListItemUI::create(records[order[rank]], static_cast<int>(rank) + 1));
    m_list = List::create(m_rows.get(), static_cast<int>(kListWidth), static_cast<int>(kListHeight), 0, 0,
                          engine::Size{kListWidth, kRowGap}, nullptr, nullptr, false, true);
    m_list->setxas3(0);
    m_list->setyas3(0);
    addChild(m_list);
}

// --- preview ------------------------------------------------------------------------------------

QiangQinWaQiangJiaoJieGuoYuLanUI* QiangQinWaQiangJiaoJieGuoYuLanUI::create(UserWaQiangJiaoCanYuZheInfo* record) {
    auto* popup = new QiangQinWaQiangJiaoJieGuoYuLanUI();
    // Gives the preview a record to show and to post even when the caller passed null.
    popup->m_record.reset(record ? record : UserWaQiangJiaoCanYuZheInfo::create());
    popup->initType(0, true);
    return finishCreate(popup);
}

QiangQinWaQiangJiaoJieGuoYuLanUI::~QiangQinWaQiangJiaoJieGuoYuLanUI() = default;

void QiangQinWaQiangJiaoJieGuoYuLanUI::wqviewinit() {
    setNeedClose(true);
    setTitle(text("tqd_678"));
    // The two 200 wide name boxes mirror each other around the middle: the player's ends 60 left
    // of it, the opponent's starts 60 right of it. Right and left alignment pull both names
    // towards the picture between them.
    constexpr float half = design_size::kWidth / 2;
    float top = 170;
    if (WQImage* vs = WQImage::create("vs.png")) {
        vs->setxas3((design_size::kWidth - vs->getwidth()) / 2);
        vs->setyas3(top);
        addChild(vs, 1);
    }
    // Without user data the player's name is left empty and the popup still opens.
    const UserBaseData* own = GlobalData::user ? GlobalData::user->getUserBaseData() : nullptr;
    WQLabel* mine = blackText(200, 40, own ? own->getName() : std::string(), 24, engine::TextHAlignment::Right);
    mine->setxas3(half - 60 - 200);
    mine->setyas3(top);
    addChild(mine, 1);
    WQLabel* theirs = blackText(200, 40, m_record->getName(), 24, engine::TextHAlignment::Left);
    theirs->setxas3(half + 60);
    theirs->setyas3(top);
    addChild(theirs, 1);
    // Two blocks of a header with its text 45 below: headers at 285 and 400, texts at 330 and 445.
    for (const auto& [header, line, y] :
         {std::tuple{"tqd_424", "tqd_681", 285.0f}, std::tuple{"tqd_427", "tqd_682", 400.0f}}) {
        WQLabel* h = TextFieldManager::createEdgeColorText(200, 40, 30, text(header), 0xffffff, 0x000000, 2);
        h->sethAlign(engine::TextHAlignment::Center);
        h->setxas3((design_size::kWidth - 200) / 2);
        h->setyas3(y);
        addChild(h, 1);
        WQLabel* l = blackText(440, 40, text(line), 20, engine::TextHAlignment::Center);
        l->setxas3((design_size::kWidth - 440) / 2);
        l->setyas3(y + 45);
        addChild(l, 1);
    }
    m_attack = button(this, "btn_jingong_0.png", "jingong", getLeftButtonX(), getBottomButtonPosY());
    m_close = button(this, "btn_close_0.png", "guanbi", getRightButtonX(), getBottomButtonPosY());
}

// Detaches both buttons before the base class handles the exit. detachButton accepts null, so this
// also works if the buttons were never built.
void QiangQinWaQiangJiaoJieGuoYuLanUI::onExit() {
    detachButton(this, m_attack);
    detachButton(this, m_close);
    PopUI::onExit();
}

// The attack button is the one special sender; a tap from elsewhere counts as closing.
void QiangQinWaQiangJiaoJieGuoYuLanUI::onButton(engine::Object* sender, engine::ControlEvents /*event*/) {
    engine::RetainGuard keep(this);
    if (sender != m_attack) {
        post(CLOSE, engine::Array::create());
        return;
    }
    // Checked at the tap and not when the popup opens, because the energy can change in between.
    if (innerEnergy() <= 0) {
        lackOfEnergy(this, engine::callfuncO(&QiangQinWaQiangJiaoJieGuoYuLanUI::onEnergyPopupClosed));
        return;
    }
    // Posts the record and leaves the popup open; closing it is up to the listener.
    post(JINGONG, engine::Array::createWith({m_record.get()}));
}

void QiangQinWaQiangJiaoJieGuoYuLanUI::onEnergyPopupClosed(engine::Object* /*data*/) {
    post(REFRESH_NEILI, engine::Array::create());
}

// Leaving by the return path posts the same event as the close button, so listeners need one
// handler for both.
void QiangQinWaQiangJiaoJieGuoYuLanUI::returnHandler() { post(CLOSE, engine::Array::create()); }

// --- result -------------------------------------------------------------------------------------

QiangQinWaQiangJiaoJieGuoUI* QiangQinWaQiangJiaoJieGuoUI::create(int value) {
    auto* popup = new QiangQinWaQiangJiaoJieGuoUI();
    popup->m_value = value;
    popup->initType(0, true);
    return finishCreate(popup);
}

void QiangQinWaQiangJiaoJieGuoUI::wqviewinit() {
    setNeedClose(true);
    setTitle(text("tqd_678"));
    // Top of the value line when the picture is missing. With a picture it moves 30 below it: a
    // height of 100 gives 170 + 100 + 30 = 300.
    float below = 200;
    if (WQImage* picture = WQImage::create("waqiangjiao.png")) {
        picture->setxas3((design_size::kWidth - picture->getwidth()) / 2);
        picture->setyas3(170);
        addChild(picture, 1);
        below = 170 + picture->getheight() + 30;
    }
    // The value picks the caption through poachingResultTid and is then appended with its sign, so
    // -5 reads as the caption followed by -5.
    m_valueLabel = blackText(400, 30, text(couples::poachingResultTid(m_value)) + std::to_string(m_value), 22,
                             engine::TextHAlignment::Center);
    m_valueLabel->setxas3((design_size::kWidth - 400) / 2);
    m_valueLabel->setyas3(below);
    addChild(m_valueLabel, 1);
    m_ok = button(this, "btn_queding_0.png", "queding", getLeftButtonX(), getBottomButtonPosY());
    m_report = button(this, "btn_zhanbao_0.png", "zhanbao", getRightButtonX(), getBottomButtonPosY());
}

void QiangQinWaQiangJiaoJieGuoUI::onExit() {
    detachButton(this, m_ok);
    detachButton(this, m_report);
    PopUI::onExit();
}

// The confirm button posts QUEDING alone and leaves closing to its listener. The report button
// posts two events, the report request first and the close after it.
void QiangQinWaQiangJiaoJieGuoUI::onButton(engine::Object* sender, engine::ControlEvents /*event*/) {
    engine::RetainGuard keep(this);
    if (sender == m_ok) {
        post(QUEDING, engine::Array::create());
        return;
    }
    post(ZHANBAO, engine::Array::create());
    // The "true" entry sets this close apart from the one in returnHandler, which carries an empty
    // array.
    post(CLOSE, engine::Array::createWith({engine::String::create("true")}));
}

void QiangQinWaQiangJiaoJieGuoUI::returnHandler() { post(CLOSE, engine::Array::create()); }
