/*
 * Shows mail and gifts as a paged list under four tabs and carries out what the player chooses on
 * a message. The panel asks the server for one kind and page; the reply callback checks the data,
 * updates the shared mail or gift store and rebuilds the list through initUi. Tab taps, page turns
 * and gift claims reach the panel as notification events, which create subscribes to and the
 * destructor drops. A message row opens the reader and gets back the name of the button pressed
 * there, which mail_rules turns into an action.
 */
#include "pvp_social/UserMsgUI.h"

#include <vector>

#include "core/ArrayUtils.h"
#include "core/CStringUtil.h"
#include "core/ErrorStringUtil.h"
#include "core/Global.h"
#include "core/GlobalData.h"
#include "core/Render.h"
#include "core/WQEvent.h"
#include "core/events/MsgEvent.h"
#include "data/MsgDefine.h"
#include "data/UserBaseData.h"
#include "data/UserData.h"
#include "data/UserGiftData.h"
#include "data/UserGiftInfo.h"
#include "data/UserMsgData.h"
#include "data/UserMsgInfo.h"
#include "data/UserRankInfo.h"
#include "data/UserResourceExchangeInfo.h"
#include "data/UserSimpleInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "net/CNetWorkManager.h"
#include "net/CommandNames.h"
#include "net/ReplyReader.h"
#include "pvp_social/ArenaText.h"
#include "pvp_social/MailLinks.h"
#include "pvp_social/MsgInfoViewUI.h"
#include "ui/ImageSlot.h"
#include "ui/List.h"
#include "ui/MainDialog.h"
#include "ui/NotifyTabButton.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"
#include "ui/WQScale9Image.h"

using arena_text::text;

namespace {
constexpr engine::Color3B kRowColor{52, 13, 0};
constexpr int kListWidth = 640;
constexpr int kListHeight = 557;
constexpr float kTabBarY = 90;  // under the back bar

engine::NotificationCenter* centre() { return engine::NotificationCenter::getInstance(); }

// Releases a posted event when the handler's scope ends, so the early returns drop the reference
// too. The event must not be used once this guard is gone.
struct EventDone {
    engine::Object* event;
    ~EventDone() {
        if (event) event->release();
    }
};

// Reads one integer from an event's data. An object that is not a WQEvent, or an entry that hasInt
// turns down, gives the fallback, so a caller can pass a value it will then refuse.
int eventInt(engine::Object* event, std::size_t i, int fallback) {
    const auto* wq = dynamic_cast<WQEvent*>(event);
    const ReplyReader data(wq ? wq->getData() : nullptr, "mail event");
    return data.hasInt(i) ? data.intAt(i) : fallback;
}

// Builds the integer lists used both as event data and as request parameters. The receiver reads
// the values by position, so their order is part of the format.
engine::Array* ints(std::initializer_list<int> values) {
    engine::Array* list = engine::Array::create();
    for (int v : values) list->add(engine::Integer::create(v));
    return list;
}

// Both stores belong to GlobalData::user. Without a user these two give null, so callers test the
// result before using it.
UserMsgData* msgData() { return GlobalData::user ? GlobalData::user->getUserMsgData() : nullptr; }
UserGiftData* giftData() { return GlobalData::user ? GlobalData::user->getUserGiftData() : nullptr; }

/// A tab whose title keeps clear of its badge.
class MailTabButton : public NotifyTabButton {
public:
    // A failed initEmpty gives back the constructor's reference and returns null. On success the
    // tab is autoreleased, so it stays alive only if a parent retains it in time.
    static MailTabButton* make() {
        auto* tab = new MailTabButton();
        if (!initEmpty(tab)) {
            tab->release();
            return nullptr;
        }
        tab->autorelease();
        return tab;
    }
    void keepClearOfBadge() { setTitleImageShift(-16); }

private:
    MailTabButton() = default;
};

// The button is neither added to a parent nor wired to a tap; the caller does both.
WQButton* button(const std::string& frame, const std::string& name, float x, float y) {
    WQButton* b = WQButton::create(frame);
    b->setName(name);
    b->setxas3(x);
    b->setyas3(y);
    return b;
}
}  // namespace

// --- rules -------------------------------------------------------------------------------------

namespace mail_rules {

// Integer division rounds down and each limit already belongs to the larger unit: 59 stays 59
// "miaoqian", 60 becomes 1 "fenqian", 7199 gives 1 "xiaoshiqian" and 86400 gives 1 "tianqian".
// Days are the largest unit, so 864000 gives 10.
Age ageOf(int seconds) {
    if (seconds < 60) return {seconds, "miaoqian"};
    if (seconds < 3600) return {seconds / 60, "fenqian"};
    if (seconds < 86400) return {seconds / 3600, "xiaoshiqian"};
    return {seconds / 86400, "tianqian"};
}

std::string ageText(int seconds) {
    const Age age = ageOf(seconds);
    return std::to_string(age.number) + text(age.unit);
}

// Sets either one centre button or a left and right pair. A combination not listed, such as
// category 0 with subtype 7, keeps the defaults of ReaderButtons. The names given here come back
// to actionOf when a button is pressed, so a new button needs an entry in both functions.
ReaderButtons readerButtons(int category, int subtype) {
    // This button carries the cancel name, so pressing it ends in Action::Close. The second one
    // has its own picture and name but leads to the same action.
    const ReaderButton ok{"btn_queding_0.png", MsgDefine::BTN_Cancel};
    const ReaderButton letGo{"btn_renle_0.png", MsgDefine::BTN_RENLE};
    ReaderButtons b;
    switch (category) {
        case 0:
            if (subtype == 0) {
                b.left = {"btn_queding_0.png", MsgDefine::BTN_AGREE_HAOYOU};
                b.right = {"btn_jujue_0.png", MsgDefine::BTN_UNAGREE_HAOYOU};
            } else if (subtype >= 1 && subtype <= 3) {
                b.centre = ok;
            } else if (subtype == 4 || subtype == 6) {
                b.keepDescription = false;
                b.left = ok;
                b.right = {"btn_privatechat_0.png", MsgDefine::BTN_SILIAO};
            } else if (subtype == 5) {
                b.keepDescription = false;
                b.left = ok;
                b.right = {"btn_fasong_0.png", MsgDefine::BTN_SENDAGAIN};
            }
            break;
        case 1:
        case 2:
        case 4:
            b.keepDescription = false;
            // The three categories share the picture and differ only in the name, which later
            // picks the screen: 1 and 4 lead to DuelRevenge, 2 leads to ArenaRevenge.
            b.left = {"btn_baochou_0.png", category == 1   ? MsgDefine::BTN_BAOCHOU_BIWU
                                           : category == 2 ? MsgDefine::BTN_BAOCHOU_JINGJI
                                                           : MsgDefine::BTN_BAOCHOU_DUOJING};
            b.right = letGo;
            break;
        case 7:
            if (subtype == 0) {
                b.left = {"btn_tongyi_0.png", MsgDefine::BTN_AGREE_BAISHI};
                b.right = {"btn_jujue_0.png", MsgDefine::BTN_UNAGREE_BAISHI};
            } else {
                b.centre = ok;
            }
            break;
        case 8:
        case 9:
        case 12:
            b.centre = ok;
            break;
        default:
            break;
    }
    return b;
}

// Several names may share one action. A name that matches none, such as an empty one from a reply
// without text, gives Nothing, which the row's switch ignores.
Action actionOf(const std::string& name) {
    if (name == MsgDefine::BTN_Cancel || name == MsgDefine::BTN_RENLE) return Action::Close;
    if (name == MsgDefine::BTN_AGREE_HAOYOU) return Action::AgreeFriend;
    if (name == MsgDefine::BTN_UNAGREE_HAOYOU) return Action::RefuseFriend;
    if (name == MsgDefine::BTN_BAOCHOU_BIWU || name == MsgDefine::BTN_BAOCHOU_DUOJING) return Action::DuelRevenge;
    if (name == MsgDefine::BTN_BAOCHOU_JINGJI) return Action::ArenaRevenge;
    if (name == MsgDefine::BTN_SILIAO) return Action::PrivateChat;
    if (name == MsgDefine::BTN_SENDAGAIN) return Action::SendAgain;
    if (name == MsgDefine::BTN_AGREE_BAISHI) return Action::AgreeApprentice;
    if (name == MsgDefine::BTN_UNAGREE_BAISHI) return Action::RefuseApprentice;
    return Action::Nothing;
}

// The number is the third value of the control request, after the sender's id and the message id,
// so it has to stay what the server expects. Actions that send no such request give -1.
int controlCode(Action action) {
    switch (action) {
        case Action::AgreeFriend:
            return 4;
        case Action::RefuseFriend:
            return 3;
        case Action::RefuseApprentice:
            return 9;
        case Action::AgreeApprentice:
            return 10;
        default:
            return -1;
    }
}

// Only 0 and 33 have a text of their own; the other codes share tqd_242, which msgCallBack also
// shows when a successful reply lacks its message.
const char* controlReplyText(int code) {
    if (code == 0) return "tqd_572";
    if (code == 33) return "tqd_573";
    return "tqd_242";
}

// Pages count from 0, the caption from 1. With 3 pages, page 0 reads 1/3 and allows only next;
// page 2 reads 3/3 and allows only previous, because 2 + 1 < 3 is false. With a total of 0, page 0
// allows neither.
Pager pagerOf(int page, int totalPages) {
    return {text("tqd_244") + std::to_string(page + 1) + "/" + std::to_string(totalPages) + text("tqd_245"), page >= 1,
            page + 1 < totalPages};
}

// The common way out for the mail requests in this code. Without a network manager the request is
// dropped with a log line and the selector is not called, so callers must not count on a reply.
// Null parameters are sent as an empty list.
void send(const char* command, engine::Array* params, engine::Object* target, engine::SelCallFuncO selector) {
    CNetWorkManager* net = Global::getNetworkManager();
    if (!net) {
        engine::log("mail: no connection for %s", command);
        return;
    }
    net->getDataManager()->sendCmd(command, params ? params : engine::Array::create(), target, selector, kTimeout);
}

}  // namespace mail_rules

// --- the tab bar -------------------------------------------------------------------------------

UserMsgTabBtn* UserMsgTabBtn::create() { return finishCreate(new UserMsgTabBtn()); }

// Clears the bar first, so a second call replaces the old buttons instead of stacking new ones on
// them. The title and name tables here and the event and kind tables in tabClicked are indexed by
// tab, so a new tab needs the same position in all four.
void UserMsgTabBtn::initShow(int kind) {
    m_kind = kind;
    removeAllChildrenWithCleanup(true);
    if (WQImage* bg = WQImage::create("tabtitle.png")) {
        bg->setxas3(0);
        bg->setyas3(0);
        addChild(bg);
    }
    static const char* const kTitles[kTabCount] = {"label_suoyou_", "label_zhandou_", "label_xitong_", "lable_lipin_"};
    static const char* const kNames[kTabCount] = {"tab_all", "tab_fight", "tab_sys", "tab_gift"};
    float width = 0;
    for (int i = 0; i < kTabCount; ++i) {
        std::vector<std::string> frames;
        std::vector<std::string> titles;
        CStringUtil::createTextureNameVector(frames, "tab_btn_", 1, 2);
        CStringUtil::createTextureNameVector(titles, kTitles[i], 1, 2);
        MailTabButton* tab = MailTabButton::make();
        tab->initView(frames, "", titles);
        tab->keepClearOfBadge();
        tab->setName(kNames[i]);
        // The first tab's width is the step for the row, so the tabs are taken to be equally wide.
        // At a width of 120 they stand at 0, 120, 240 and 360, and the delete button at 4 * 120 +
        // 40 = 520.
        if (i == 0) width = tab->getwidth();
        tab->setxas3(width * static_cast<float>(i));
        tab->setyas3(0);
        tab->addTargetWithActionForControlEvents(this, engine::controlSelector(&UserMsgTabBtn::onTab),
                                                 engine::ControlEvent::kTouchUpInside);
        addChild(tab, 1);
        m_tabs[i] = tab;
    }
    m_delete = button("btn_delete_0.png", "btn_delete", width * 4 + 40, 0);
    m_delete->addTargetWithActionForControlEvents(this, engine::controlSelector(&UserMsgTabBtn::delBtnClickHandler),
                                                  engine::ControlEvent::kTouchUpInside);
    addChild(m_delete, 1);
    SetRealSize(engine::Size{640, 60});
    // selTabState changes nothing for a kind it does not know, so the first tab is selected
    // beforehand as the fallback.
    m_tabs[kTabAll]->setselected(true);
    selTabState(kind);
}

// Moves the highlight without posting an event, unlike tabClicked, so calling it does not start a
// reload.
void UserMsgTabBtn::selTabState(int kind) {
    int tab = -1;
    if (kind == mail_rules::kAll) tab = kTabAll;
    if (kind == mail_rules::kFight) tab = kTabFight;
    if (kind == mail_rules::kSystem) tab = kTabSys;
    if (kind == mail_rules::kGift) tab = kTabGift;
    if (tab < 0) return;
    for (int i = 0; i < kTabCount; ++i)
        if (m_tabs[i]) m_tabs[i]->setselected(i == tab);
}

// A count below 1 hides the badge, so no 0 is drawn. A tab that is not built is skipped.
void UserMsgTabBtn::setCount(Tab tab, int count) {
    NotifyTabButton* button = m_tabs[tab];
    if (!button) return;
    if (count < 1)
        button->hideNotify();
    else
        button->showNotify(count);
}

// A tap on the selected tab is ignored, which saves a second request for the same list. The
// highlight moves before the event goes out, so its handlers find the new tab already selected.
void UserMsgTabBtn::tabClicked(Tab tab) {
    if (!m_tabs[tab] || m_tabs[tab]->getselected()) return;
    for (int i = 0; i < kTabCount; ++i)
        if (m_tabs[i]) m_tabs[i]->setselected(i == tab);
    static const char* const kEvents[kTabCount] = {ALL, Fight, SYS, GIFT};
    static const int kKinds[kTabCount] = {mail_rules::kAll, mail_rules::kFight, mail_rules::kSystem, mail_rules::kGift};
    WQEvent::dispatchEvent(WQEvent::create(kEvents[tab], ints({kKinds[tab]})));
}

// The guard keeps the bar alive until the tap is handled, since the handlers of the posted event
// may change the panel. The tab is found by comparing pointers, and a sender outside m_tabs does
// nothing.
void UserMsgTabBtn::onTab(engine::Object* sender, engine::ControlEvents /*event*/) {
    engine::RetainGuard keep(this);
    for (int i = 0; i < kTabCount; ++i)
        if (m_tabs[i] == sender) return tabClicked(static_cast<Tab>(i));
}

void UserMsgTabBtn::delBtnClickHandler(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    MailLinks::showDelMsgDlg(m_kind);
}

// --- a row ---------------------------------------------------------------------------------------

UserMsgListGridUI* UserMsgListGridUI::create(int page) { return finishCreate(new UserMsgListGridUI(page)); }

// A row takes one of three shapes: with a message it shows that message, with null and the tag
// "more" it is the pager, and with null and another tag it is the notice for an empty list.
// totalPages is used by the pager alone.
void UserMsgListGridUI::initShow(int kind, UserMsgInfo* message, const std::string& tag, int totalPages) {
    m_kind = kind;
    m_message.reset(message);
    removeAllChildrenWithCleanup(true);
    SetRealSize(engine::Size{640, 180});
    if (!message && tag == "more") {
        const mail_rules::Pager pager = mail_rules::pagerOf(m_page, totalPages);
        m_prev = button("btn_prevpage_0.png", "msg_pre", 50, 50);
        m_prev->setEnable(pager.previous);
        m_next = button("btn_nextpage_0.png", "msg_next", 450, 50);
        m_next->setEnable(pager.next);
        for (WQButton* b : {m_prev, m_next}) {
            b->setOnlyWhereShown(true);
            b->addTargetWithActionForControlEvents(this, engine::controlSelector(&UserMsgListGridUI::btnClickFunc),
                                                   engine::ControlEvent::kTouchUpInside);
            addChild(b, 1);
        }
        m_pager = arena_text::label(200, 35, pager.caption, 26, kRowColor, 240, 70);
        m_pager->sethAlign(engine::TextHAlignment::Center);
        addChild(m_pager, 1);
        return;
    }
    if (!message) {
        WQLabel* empty = arena_text::label(200, 35, text("tqd_571"), 30, kRowColor, 220, 50);
        empty->sethAlign(engine::TextHAlignment::Center);
        addChild(empty, 1);
        return;
    }
    m_msgId = message->getMsgId();
    if (WQScale9Image* bg = WQScale9Image::createScaleImage("scale_bg_6.png", 640, 180)) {
        bg->setxas3(0);
        bg->setyas3(0);
        addChild(bg);
    }
    UserSimpleInfo* sender = message->getSender();
    // A message without a sender, or with a sender id of 0, gets no portrait, name or level.
    // Inside the block a missing profile gives portrait 0 and an empty name, and a missing ranking
    // gives level 0.
    if (sender && sender->getPlayerId() > 0) {
        UserBaseData* base = sender->getProfile();
        UserRankInfo* rank = sender->getRanking();
        ImageSlot* portrait = ImageSlot::create("hero_h_" + std::to_string(base ? base->getPortraitId() : 0), 0,
                                                base ? base->getCustomPortrait() : std::string());
        if (portrait) {
            portrait->setxas3(25);
            portrait->setyas3(18);
            addChild(portrait, 1);
        }
        m_name = arena_text::label(120, 30, base ? base->getName() : std::string(), 18, kRowColor, 25, 120);
        addChild(m_name, 1);
        addChild(arena_text::label(100, 30, "(Lv " + std::to_string(rank ? rank->getInt(8) : 0) + ")", 16, kRowColor,
                                   25, 140),
                 1);
    }
    const int category = message->getInt8();
    const int subtype = message->getInt6();
    std::string body = message->getText();
    // Category 0 replaces the message's own text for subtypes 0 to 5: subtype 2 shows tqd_569, 5
    // shows tqd_570, while 6 keeps what getText returned.
    if (category == 0 && subtype >= 0 && subtype <= 4) body = text("tqd_569");
    if (category == 0 && subtype == 5) body = text("tqd_570");
    m_text = arena_text::label(450, 55, body, 20, kRowColor, 130, 18);
    m_text->setvAlign(engine::TextVAlignment::Top);
    addChild(m_text, 1);
    m_age = arena_text::label(150, 35, mail_rules::ageText(message->getInt10()), 20, kRowColor, 180, 120);
    addChild(m_age, 1);
    // This label also serves as state: markRead compares it with tqd_29 to see whether the message
    // is still unread. Changing the keys here means changing them there.
    m_readMark =
        arena_text::label(150, 35, text(message->getRead() == 1 ? "tqd_28" : "tqd_29"), 20, kRowColor, 360, 120);
    addChild(m_readMark, 1);
    m_view = WQButton::create("btn_chakan_0.png");
    m_view->setName("msg_view_" + std::to_string(m_msgId));
    // Keeps a margin of 15 at the right edge whatever the picture's width: a button 100 wide
    // starts at 640 - 100 - 15 = 525.
    m_view->setxas3(640 - m_view->getwidth() - 15);
    m_view->setyas3(90);
    m_view->setOnlyWhereShown(true);
    m_view->addTargetWithActionForControlEvents(this, engine::controlSelector(&UserMsgListGridUI::btnClickHandler),
                                                engine::ControlEvent::kTouchUpInside);
    addChild(m_view, 1);
}

// Hands the reader the list kind, category, read flag and subtype, in that order. The row passes
// itself as the target, so the button pressed in the reader comes back to btnClickCallBack. Pager
// and notice rows hold no message and open nothing.
void UserMsgListGridUI::btnClickHandler(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    if (!m_message) return;
    MailLinks::showMsgInfoView(m_msgId,
                               ints({m_kind, m_message->getInt8(), m_message->getRead(), m_message->getInt6()}), this,
                               engine::callfuncO(&UserMsgListGridUI::btnClickCallBack), nullptr);
}

// The row only says which way to turn; the panel knows the page and loads it. Just two buttons are
// wired to this handler, so a sender other than m_prev is the next button. The guard is there
// because handling the event may remove this row.
void UserMsgListGridUI::btnClickFunc(engine::Object* sender, engine::ControlEvents /*event*/) {
    engine::RetainGuard keep(this);
    WQEvent::dispatchEvent(WQEvent::create(sender == m_prev ? PRE_CLICK : NEXT_CLICK, engine::Array::create()));
}

// Label, message and stored count change together, and only once: after the first pass the label
// no longer reads tqd_29, so later button presses return at the test.
void UserMsgListGridUI::markRead() {
    if (!m_readMark || !m_message || m_readMark->getString() != text("tqd_29")) return;
    m_readMark->setString(text("tqd_28"));
    m_message->setRead(1);
    updataMsgNotReadCount();
}

// Runs when a button in the reader is pressed. markRead comes before the switch, so the message
// counts as read whichever button it was, even one that maps to Nothing. The sender's id falls
// back to 0 when there is no sender.
void UserMsgListGridUI::btnClickCallBack(engine::Object* data) {
    engine::RetainGuard keep(this);
    const ReplyReader reader(data, "reader button");
    const std::string name = reader.textAt(0);
    markRead();
    UserMsgInfo* message = m_message.get();
    UserSimpleInfo* sender = message ? message->getSender() : nullptr;
    const int senderId = sender ? sender->getPlayerId() : 0;
    const mail_rules::Action action = mail_rules::actionOf(name);
    switch (action) {
        case mail_rules::Action::Close:
            MailLinks::hideMsgInfoView();
            break;
        case mail_rules::Action::AgreeFriend:
        case mail_rules::Action::RefuseFriend:
        case mail_rules::Action::RefuseApprentice:
            // The reader stays open here; msgCallBack closes it once the server has accepted the
            // request.
            control(mail_rules::controlCode(action), MsgReq::CONTROLMSG);
            break;
        case mail_rules::Action::AgreeApprentice:
            // Agreeing goes out under a command of its own, while the refusal uses the general
            // one. Both share the parameters and the reply handler.
            control(mail_rules::controlCode(action), ShejiaoOperateReq::AGREE_BAISHI);
            break;
        case mail_rules::Action::DuelRevenge:
            // The reader outlives the hub's clean-up: left open it would cover the new screen.
            MailLinks::hideMsgInfoView();
            MailLinks::cleanAllUI();
            MailLinks::showBiWu(senderId);
            break;
        case mail_rules::Action::ArenaRevenge:
            MailLinks::hideMsgInfoView();
            MailLinks::showArena();
            break;
        // The chat is opened by the sender's name, not by the id, and the name is empty when there
        // is no profile.
        case mail_rules::Action::PrivateChat: {
            MailLinks::hideMsgInfoView();
            UserBaseData* base = sender ? sender->getProfile() : nullptr;
            if (Global::render) Global::render->showChatUI(3, true, base ? base->getName() : std::string(), nullptr);
            break;
        }
        // The dialog is given the message's getInt2 value rather than senderId, or 0 without a
        // message. Its result comes back to sendMsgCallBack on this row.
        case mail_rules::Action::SendAgain:
            MailLinks::hideMsgInfoView();
            if (MainDialog* dialogs = RootServices::dialogHub())
                dialogs->showSendMsgUI(message ? message->getInt2() : 0, ints({1, 0}), this,
                                       engine::callfuncO(&UserMsgListGridUI::sendMsgCallBack), nullptr);
            break;
        case mail_rules::Action::Nothing:
            break;
    }
}

void UserMsgListGridUI::control(int action, const char* command) {
    UserMsgInfo* message = m_message.get();
    UserSimpleInfo* sender = message ? message->getSender() : nullptr;
    mail_rules::send(command, ints({sender ? sender->getPlayerId() : 0, m_msgId, action}), this,
                     engine::callfuncO(&UserMsgListGridUI::msgCallBack));
}

// With code 0 the updated message is the first entry of record 1; it replaces the stored one and
// the reader closes. Another code leaves message and reader as they are and only shows a text. A
// success without the message is handled like a failure, before anything has changed.
void UserMsgListGridUI::msgCallBack(engine::Object* reply) {
    engine::RetainGuard keep(this);
    const ReplyReader reader(reply, "mail control");
    const int code = reader.code();
    if (code == 0) {
        const ReplyReader packets = reader.recordAt(1);
        engine::Array* packet = packets.arrayAt(0);
        if (!packet) {
            engine::log("mail: a control reply without its message, nothing changed");
            arena_text::floatText(text("tqd_242"));
            return;
        }
        UserMsgInfo* fresh = UserMsgInfo::create();
        fresh->loadFromPacket(packet);
        m_message.reset(fresh);
        MailLinks::hideMsgInfoView();
    }
    arena_text::floatText(text(mail_rules::controlReplyText(code)));
}

void UserMsgListGridUI::sendMsgCallBack(engine::Object* /*object*/) { arena_text::floatText(text("tqd_574")); }

// The store must learn of the read message before the counts are fetched, or the badges would show
// the old numbers. The row has no pointer to the panel and reaches the tab bar through MailLinks;
// if no mail panel is open, the store is still updated and the badges are skipped.
void UserMsgListGridUI::updataMsgNotReadCount() {
    UserMsgData* mail = msgData();
    if (!mail || !m_message) return;
    mail->readMsg(m_msgId, m_message->getKind());
    auto* panel = dynamic_cast<UserMsgUI*>(MailLinks::mailPanel());
    UserMsgTabBtn* bar = panel ? panel->getTabBar() : nullptr;
    if (!bar) return;
    bar->setCount(UserMsgTabBtn::kTabAll, mail->getNotReadMsgCount(mail_rules::kAll));
    bar->setCount(UserMsgTabBtn::kTabSys, mail->getNotReadMsgCount(mail_rules::kSystem));
    bar->setCount(UserMsgTabBtn::kTabFight, mail->getNotReadMsgCount(mail_rules::kFight));
    bar->setCount(UserMsgTabBtn::kTabGift, mail->getNotReadMsgCount(mail_rules::kGift));
}

// --- the list ----------------------------------------------------------------------------------

UserMsgListUI* UserMsgListUI::create(int page) { return finishCreate(new UserMsgListUI(page)); }

// For kGift the items are UserGiftInfo objects, for other kinds raw message packets, so kind and
// items must belong together. A null or empty list gives a single notice row, with no pager and no
// scrolling.
void UserMsgListUI::initShow(int kind, engine::Array* items, int totalPages) {
    m_kind = kind;
    m_items.reset(items);
    m_rows.reset(engine::Array::create());
    removeAllChildrenWithCleanup(true);
    // The call above removed the old list from this layer, and the branch for empty items returns
    // without making a new one, so the pointer must not keep the old address.
    m_list = nullptr;
    if (!items || items->count() == 0) {
        UserMsgListGridUI* row = UserMsgListGridUI::create(m_page);
        row->initShow(kind, nullptr, "", 0);
        row->setxas3(0);
        row->setyas3(0);
        addChild(row);
        m_rows->add(row);
        return;
    }
    m_content.reset(WQLayer::create());
    // Grows only after a row has been added, so an entry skipped for its wrong type leaves no gap.
    float y = 0;
    for (std::size_t i = 0; i < items->count(); ++i) {
        WQLayer* row = nullptr;
        if (kind == mail_rules::kGift) {
            auto* gift = engine::as<UserGiftInfo>(items->objectAt(i));
            if (!gift) continue;
            row = GiftInfoViewUI::create(gift);
        } else {
            auto* packet = engine::as<engine::Array>(items->objectAt(i));
            if (!packet) {
                engine::log("mail: message %zu is no packet, skipped", i);
                continue;
            }
            UserMsgInfo* message = UserMsgInfo::create();
            message->loadFromPacket(packet);
            UserMsgListGridUI* grid = UserMsgListGridUI::create(m_page);
            grid->initShow(kind, message, "", 0);
            row = grid;
        }
        row->setxas3(0);
        row->setyas3(y);
        m_content->addChild(row);
        m_rows->add(row);
        y += mail_rules::kRowStep;
    }
    // The pager is the last row of the scrolled content, so it appears after the final message. It
    // takes a full step as well: 3 messages give a content height of 4 * kRowStep.
    UserMsgListGridUI* pager = UserMsgListGridUI::create(m_page);
    pager->initShow(kind, nullptr, "more", totalPages);
    pager->setxas3(0);
    pager->setyas3(y);
    m_content->addChild(pager);
    m_rows->add(pager);
    y += mail_rules::kRowStep;
    // Made last because the content height is only known now. The visible window stays 640 by 557,
    // however many rows there are.
    m_list = List::create(m_content.get(), kListWidth, kListHeight, 0, 0,
                          engine::Size{static_cast<float>(kListWidth), y}, nullptr, nullptr, false, true);
    m_list->setxas3(0);
    m_list->setyas3(0);
    addChild(m_list);
}

// --- the panel ---------------------------------------------------------------------------------

UserMsgUI* UserMsgUI::create() {
    // Observers are added only after creation has succeeded. They all name the panel as their
    // target, so the destructor can drop them with one call.
    UserMsgUI* panel = finishCreate(new UserMsgUI());
    if (!panel) return nullptr;
    engine::NotificationCenter* c = centre();
    for (const char* name : {UserMsgTabBtn::ALL, UserMsgTabBtn::Fight, UserMsgTabBtn::SYS, UserMsgTabBtn::GIFT})
        c->addObserver(panel, engine::callfuncO(&UserMsgUI::tabBtnClickHandler), name);
    c->addObserver(panel, engine::callfuncO(&UserMsgUI::prePageFunc), UserMsgListGridUI::PRE_CLICK);
    c->addObserver(panel, engine::callfuncO(&UserMsgUI::nextPageFunc), UserMsgListGridUI::NEXT_CLICK);
    c->addObserver(panel, engine::callfuncO(&UserMsgUI::onGetNewMsg), MsgEvent::GET_NEW_MSG);
    c->addObserver(panel, engine::callfuncO(&UserMsgUI::giftLingquHandler), MsgEvent::GIFT_LINGQU);
    return panel;
}

// Without this an event posted later could reach a destroyed panel. It also drops the reward
// popup's observer if the panel goes away while that popup is open.
UserMsgUI::~UserMsgUI() { centre()->removeAllObservers(this); }

void UserMsgUI::wqviewinit() {
    FullScreenUI::wqviewinit();
    showBackBar("label_xiaoxi");
}

// Records the wanted kind and page and sends the request; nothing is drawn until the reply
// arrives. Gifts have their own callback because their reply is laid out differently, with the
// list at entry 0 instead of entry 1.
void UserMsgUI::initShow(int kind, int page) {
    m_kind = kind;
    m_page = page;
    if (kind == mail_rules::kAll)
        mail_rules::send(MsgReq::GETALLMSG, ints({mail_rules::kAll, page}), this,
                         engine::callfuncO(&UserMsgUI::onGetDataCallBackFunc));
    else if (kind == mail_rules::kGift)
        mail_rules::send(MsgReq::UPDATE_GIFTINFO, ints({mail_rules::kGift, page}), this,
                         engine::callfuncO(&UserMsgUI::onGetGiftInfos));
    else
        mail_rules::send(MsgReq::GETMSGBYP_TYPE, ints({kind, page}), this,
                         engine::callfuncO(&UserMsgUI::onGetDataCallBackFunc));
}

// Expects the messages at entry 1, the unread list at 2 and the page count at 3, and checks all
// three before it changes anything, so a bad reply leaves the shown page alone. The unread store
// is cleared before loading, since the new list takes the place of the old one.
void UserMsgUI::onGetDataCallBackFunc(engine::Object* reply) {
    engine::RetainGuard keep(this);
    const ReplyReader reader(reply, "mail page");
    if (!reader.succeeded()) return;
    engine::Array* page = reader.arrayAt(1);
    engine::Array* unread = reader.arrayAt(2);
    if (!page || !unread || !reader.hasInt(3)) {
        engine::log("mail: a page reply without its lists or page count, nothing changed");
        return;
    }
    m_messages.reset(page);
    if (UserMsgData* mail = msgData()) {
        mail->ClearAllData();
        mail->loadFromServerData(unread);
    }
    m_totalPages = reader.intAt(3);
    initUi(page);
}

// The packets go into the gift store first and the list is then built from the store, because
// UserMsgListUI needs UserGiftInfo objects for this kind.
void UserMsgUI::onGetGiftInfos(engine::Object* reply) {
    engine::RetainGuard keep(this);
    const ReplyReader reader(reply, "gift list");
    engine::Array* gifts = reader.arrayAt(0);
    UserGiftData* store = giftData();
    if (!gifts || !store) {
        engine::log("mail: a gift reply without its list, nothing changed");
        return;
    }
    store->loadFromServerPacket(gifts);
    initUi(store->getGiftList());
}

// The tab bar is made with the first usable reply and then kept, so its selection outlives the
// lists, which are replaced each time. The list starts right below the bar, at 90 + 60 = 150.
// Counts are set last because they need the bar.
void UserMsgUI::initUi(engine::Array* items) {
    if (!m_tabBar) {
        m_tabBar = UserMsgTabBtn::create();
        m_tabBar->initShow(m_kind);
        m_tabBar->setxas3(0);
        m_tabBar->setyas3(kTabBarY);
        addChild(m_tabBar, 2);
    }
    if (m_list) m_list->removeFromParentAndCleanup(true);
    m_list = UserMsgListUI::create(m_page);
    m_list->initShow(m_kind, items, m_totalPages);
    m_list->setxas3(0);
    m_list->setyas3(kTabBarY + 60);
    addChild(m_list, 1);
    setMsgNotReadCount();
}

// Mail badges show unread messages, while the gift badge shows gifts not yet claimed, taken from
// the separate gift store. A missing store counts as 0, which hides its badge.
void UserMsgUI::setMsgNotReadCount() {
    if (!m_tabBar) return;
    UserMsgData* mail = msgData();
    UserGiftData* gifts = giftData();
    m_tabBar->setCount(UserMsgTabBtn::kTabAll, mail ? mail->getNotReadMsgCount(mail_rules::kAll) : 0);
    m_tabBar->setCount(UserMsgTabBtn::kTabSys, mail ? mail->getNotReadMsgCount(mail_rules::kSystem) : 0);
    m_tabBar->setCount(UserMsgTabBtn::kTabFight, mail ? mail->getNotReadMsgCount(mail_rules::kFight) : 0);
    m_tabBar->setCount(UserMsgTabBtn::kTabGift, gifts ? gifts->getUngettedGiftNum() : 0);
}

// Only the badges follow new mail; the page on screen is not reloaded.
void UserMsgUI::onGetNewMsg(engine::Object* event) {
    EventDone done{event};
    setMsgNotReadCount();
}

// Accepts kAll or a kind from kFight to kGift and ignores other values. If the shown list already
// has that kind, no request is sent. Otherwise the new tab starts at page 0.
void UserMsgUI::tabBtnClickHandler(engine::Object* event) {
    EventDone done{event};
    engine::RetainGuard keep(this);
    const int kind = eventInt(event, 0, -1);
    if (kind != mail_rules::kAll && (kind < mail_rules::kFight || kind > mail_rules::kGift)) return;
    m_kind = kind;
    if (m_list && m_list->getKind() == kind) return;
    if (m_list) {
        m_list->removeFromParentAndCleanup(true);
        // initUi removes a list that m_list still points to, so the pointer is cleared to keep it
        // from touching the removed one when the reply comes.
        m_list = nullptr;
    }
    initShow(kind, 0);
}

// Pages start at 0, so there is nothing before page 0 and the event is dropped.
void UserMsgUI::prePageFunc(engine::Object* event) {
    EventDone done{event};
    if (m_page < 1) return;
    initShow(m_kind, m_page - 1);
}

// The upper end is kept by the pager row, whose next button is enabled only while page + 1 is
// below the page count it was given.
void UserMsgUI::nextPageFunc(engine::Object* event) {
    EventDone done{event};
    initShow(m_kind, m_page + 1);
}

// Only asks the server for the gift; the rewards are granted in onGiftLingqu once the claim is
// accepted. A missing id reads as -1 and is refused, while 0 and above are sent.
void UserMsgUI::giftLingquHandler(engine::Object* event) {
    EventDone done{event};
    const int giftId = eventInt(event, 0, -1);
    if (giftId < 0) {
        engine::log("mail: a gift claim without its gift id, refused");
        return;
    }
    mail_rules::send(MsgReq::GIFT_LINGQU, ints({giftId}), this, engine::callfuncO(&UserMsgUI::onGiftLingqu));
}

void UserMsgUI::onGiftLingqu(engine::Object* reply) {
    engine::RetainGuard keep(this);
    const ReplyReader reader(reply, "gift claim");
    const int code = reader.code();
    if (code != 0) {
        if (Global::render) Global::render->floatingMsg(ErrorStringUtil::getErrorString(code));
        return;
    }
    engine::Array* records = reader.arrayAt(2);
    UserGiftData* gifts = giftData();
    if (!reader.hasInt(1) || !records || !gifts || !GlobalData::user) {
        engine::log("mail: a gift claim reply without its gift or rewards, nothing changed");
        return;
    }
    // Every reward record is decoded before the gift is removed or anything is credited, so one
    // bad record ends the claim with the local data untouched.
    std::vector<UserResourceExchangeInfo*> changes;
    for (std::size_t i = 0; i < records->count(); ++i) {
        auto* record = engine::as<engine::Array>(records->objectAt(i));
        if (!record) {
            engine::log("mail: gift reward %zu is no record, nothing changed", i);
            return;
        }
        UserResourceExchangeInfo* change = UserResourceExchangeInfo::create();
        change->loadFromPack(record);
        changes.push_back(change);
    }
    gifts->removeGiftById(reader.intAt(1));
    engine::Array* rows = engine::Array::create();
    // Each change is used twice: merged into the rows the popup shows, and credited to the user.
    for (UserResourceExchangeInfo* change : changes) {
        ArrayUtils::mergeUserResourceDataArray(rows, change->makeUserResourceData());
        GlobalData::user->giveReward(change);
    }
    // Listens for the popup's closing only while a claim is being shown; onRewardUIClose takes the
    // observer off again. It is added before the popup opens so that its closing cannot be missed.
    centre()->addObserver(this, engine::callfuncO(&UserMsgUI::onRewardUIClose), "LianwuRewardUI.CLOSE");
    MailLinks::showRewardList(rows, text("tqd_346"));
    // Builds the list again from the store, which no longer holds the claimed gift, and so
    // refreshes the gift badge too.
    initUi(gifts->getGiftList());
}

// Unsubscribes before hiding the popup, so a close event posted while it is being hidden would not
// call this handler again.
void UserMsgUI::onRewardUIClose(engine::Object* event) {
    EventDone done{event};
    centre()->removeObserver(this, "LianwuRewardUI.CLOSE");
    MailLinks::hideRewardList();
}
