/*
 * Builds the mail pop-ups and the gift row, and carries requests to the server and replies back.
 * The reader asks for its message first and fills itself only when the reply arrives; after that a
 * pressed button goes by name to the caller's callback. The compose box and the delete
 * confirmation are drawn at once, send on a press and act on the reply. The gift row sends no
 * request itself: it dispatches an event with the gift id. Callback targets are weak references,
 * so they are tested for null before use.
 */
#include "pvp_social/MsgInfoViewUI.h"

#include "core/DesignSize.h"
#include "core/ErrorStringUtil.h"
#include "core/RootServices.h"
#include "core/WQEvent.h"
#include "core/events/MsgEvent.h"
#include "data/UserBaseData.h"
#include "data/UserGiftInfo.h"
#include "data/UserMsgInfo.h"
#include "data/UserRankInfo.h"
#include "data/UserSimpleInfo.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/widget/EditBox.h"
#include "net/CommandNames.h"
#include "net/ReplyReader.h"
#include "pvp_social/ArenaText.h"
#include "pvp_social/MailLinks.h"
#include "pvp_social/UserMsgUI.h"
#include "ui/ImageSlot.h"
#include "ui/MainDialog.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQLabel.h"
#include "ui/WQScale9Image.h"

using arena_text::text;

namespace {
// Boxes plain integers, in the order given, into the array form that requests and events take as
// their data.
engine::Array* ints(std::initializer_list<int> values) {
    engine::Array* list = engine::Array::create();
    for (int v : values) list->add(engine::Integer::create(v));
    return list;
}

WQLabel* black(float w, float h, const std::string& s, int size, float x, float y) {
    return arena_text::label(w, h, s, size, TextFieldManager::BLACK_TEXT_COLOR, x, y);
}

// Without a dialog hub this does nothing and the box stays open.
void closeCompose() {
    if (MainDialog* dialogs = RootServices::dialogHub()) dialogs->hideSendMsgUI();
}
}  // namespace

// --- the reader --------------------------------------------------------------------------------

MsgInfoViewUI* MsgInfoViewUI::create() {
    auto* popup = new MsgInfoViewUI();
    // The base is named in full because this class declares an initData of its own, which hides
    // the base's version with the sizes.
    popup->ScalePopUI::initData(480, 340, true);
    return finishCreate(popup);
}

// Stores what the caller passed and asks for the message. Until the reply reaches initData the
// window has only its title and close button.
void MsgInfoViewUI::initShow(int msgId, engine::Array* data, engine::Object* target, engine::SelCallFuncO selector,
                             engine::Object* extra) {
    setTitle(text("tqd_561"));
    setNeedClose(true);
    if (WQButton* close = getCloseButton()) close->setName("guanbi");
    m_msgId = msgId;
    m_data.reset(data);
    m_extra.reset(extra);
    m_target.reset(target);
    m_selector = selector;
    // Goes last, so that the target, the callback and the message id are in place whenever the
    // reply is handled.
    mail_rules::send(MsgReq::READMSG, ints({msgId}), this, engine::callfuncO(&MsgInfoViewUI::initData));
}

// Fills the window from the read reply. A failed reply, or one without a message packet, returns
// early: nothing is drawn and the list row is not marked read.
void MsgInfoViewUI::initData(engine::Object* reply) {
    // Keeps the window alive to the end of the handler, even if a call below lets go of it.
    engine::RetainGuard keep(this);
    const ReplyReader reader(reply, "read message");
    if (!reader.succeeded()) return;
    // The message is nested two deep: entry 0 of the record at index 1 of the reply.
    const ReplyReader packets = reader.recordAt(1);
    engine::Array* packet = packets.arrayAt(0);
    if (!packet) {
        engine::log("mail: a read reply without its message, nothing shown");
        return;
    }
    UserMsgInfo* message = UserMsgInfo::create();
    message->loadFromPacket(packet);
    m_message.reset(message);
    // Read on the server: the row and the badges follow whether a button or the close ends it.
    if (auto* row = dynamic_cast<UserMsgListGridUI*>(m_target.get())) row->markRead();

    // Sender, profile and ranking can each be missing. The portrait then falls back to "hero_h_0",
    // the name to an empty text and the numbers to 0, so the window is still drawn.
    UserSimpleInfo* sender = message->getSender();
    UserBaseData* base = sender ? sender->getProfile() : nullptr;
    UserRankInfo* rank = sender ? sender->getRanking() : nullptr;
    if (ImageSlot* portrait = ImageSlot::create("hero_h_" + std::to_string(base ? base->getPortraitId() : 0), 0,
                                                base ? base->getCustomPortrait() : std::string())) {
        portrait->setxas3(150);
        portrait->setyas3(380);
        addChild(portrait, 2);
    }
    addChild(black(250, 30, text("tqd_562") + (base ? base->getName() : std::string()), 20, 250, 380), 2);
    addChild(black(250, 30, text("tqd_563") + std::to_string(rank ? rank->getInt(8) : 0), 20, 250, 410), 2);
    // The same bonus is added to both ends of the range, whose low end is field 2 and high end
    // field 1. With field 2 = 100, field 1 = 150 and field 15 = 20 the line ends in "120 - 170";
    // without a ranking it ends in "0 - 0".
    const int bonus = rank ? rank->getInt(15) : 0;
    const int low = (rank ? rank->getInt(2) : 0) + bonus;
    const int high = (rank ? rank->getInt(1) : 0) + bonus;
    addChild(black(350, 35, text("tqd_564") + std::to_string(low) + " - " + std::to_string(high), 20, 250, 440), 2);
    // Under the portrait, which reaches below the spot of old.
    m_desc = black(450, 70, message->getText(), 26, 95, 478);
    m_desc->setvAlign(engine::TextVAlignment::Top);
    addChild(m_desc, 2);

    // Two fields of the message decide the buttons. An empty name means no button at that place,
    // and its member stays null.
    const mail_rules::ReaderButtons buttons = mail_rules::readerButtons(message->getInt8(), message->getInt6());
    // The text label was already added above, so a message that is to show none has it taken out
    // again here.
    if (!buttons.keepDescription) clearDesc();
    if (!buttons.left.name.empty()) m_left = addButton(buttons.left.frame, buttons.left.name, getLeftButtonX());
    if (!buttons.right.name.empty()) m_right = addButton(buttons.right.frame, buttons.right.name, getRightButtonX());
    if (!buttons.centre.name.empty())
        m_centre = addButton(buttons.centre.frame, buttons.centre.name, getCenterButtonX());
}

// Adds one button on the bottom line. Its name is more than a label: btnClickHandler hands exactly
// this string to the caller, so changing a name changes what the callback receives.
WQButton* MsgInfoViewUI::addButton(const std::string& frame, const std::string& name, float x) {
    WQButton* b = WQButton::create(frame);
    b->setName(name);
    b->setxas3(x);
    b->setyas3(getBottomButtonPosY());
    b->addTargetWithActionForControlEvents(this, engine::controlSelector(&MsgInfoViewUI::btnClickHandler),
                                           engine::ControlEvent::kTouchUpInside);
    addChild(b, 3);
    return b;
}

// Gives the caller an array whose single entry is the name of the pressed button. The window does
// not close itself here, and the press has no effect once the target is gone or when no callback
// was given.
void MsgInfoViewUI::btnClickHandler(engine::Object* sender, engine::ControlEvents /*event*/) {
    engine::RetainGuard keep(this);
    auto* button = dynamic_cast<WQButton*>(sender);
    engine::Object* target = m_target.get();
    if (!button || !target || !m_selector) return;
    engine::Array* data = engine::Array::create();
    data->add(engine::String::create(button->getName()));
    // The callback may drop the last reference to its own object; this holds that object until the
    // call returns.
    engine::RetainGuard keepTarget(target);
    (target->*m_selector)(data);
}

void MsgInfoViewUI::returnHandler() { MailLinks::hideMsgInfoView(); }

// Safe to call twice: the pointer is cleared after the removal, because it does not own the label
// and must not be used once the label has left the window.
void MsgInfoViewUI::clearDesc() {
    if (!m_desc) return;
    m_desc->removeFromParentAndCleanup(true);
    m_desc = nullptr;
}

// --- the compose box ---------------------------------------------------------------------------

SendMsgUI* SendMsgUI::create() {
    auto* popup = new SendMsgUI();
    popup->ScalePopUI::initData(480, 350, true);
    return finishCreate(popup);
}

SendMsgUI::~SendMsgUI() = default;

// Keeps the caller's data and builds the input and both buttons; nothing is sent yet. `extra`
// supplies two integers for the request, and `callbackObject` is what the callback receives after
// a successful send.
void SendMsgUI::initData(int userId, engine::Array* extra, engine::Object* target, engine::SelCallFuncO selector,
                         engine::Object* callbackObject) {
    m_userId = userId;
    m_extra.reset(extra);
    m_target.reset(target);
    m_selector = selector;
    m_callbackObject.reset(callbackObject);
    setTitle(text("tqd_565"));
    m_input =
        engine::EditBox::create(engine::Size{460, 105}, WQScale9Image::createScaleImage("scale_bg_1.png", 460, 105));
    m_input->setFont(TextFieldManager::DEFAULT_FONT, 30);
    m_input->setFontColor(TextFieldManager::COMMON_TEXT_COLOR);
    m_input->setPlaceHolder(text("tqd_566"));
    m_input->setPlaceholderFont(TextFieldManager::DEFAULT_FONT, 30);
    m_input->setReturnType(engine::KeyboardReturnType::Done);
    m_input->setInputMode(engine::EditBoxInputMode::Any);
    m_input->setName("msginput");
    // setPosition takes a height from the bottom, so the distance of 474 from the top is
    // subtracted from the design height. The buttons use setyas3, which needs no such step.
    m_input->setPosition(321, design_size::kHeight - 474);
    addChild(m_input, 2);
    m_send = WQButton::create("btn_fasong_0.png");
    m_send->setName("msg_send");
    m_send->setxas3(getLeftButtonX());
    m_send->setyas3(getBottomButtonPosY());
    m_send->addTargetWithActionForControlEvents(this, engine::controlSelector(&SendMsgUI::btnSendClickHandler),
                                                engine::ControlEvent::kTouchUpInside);
    addChild(m_send, 2);
    m_cancel = WQButton::create("btn_quxiao_0.png");
    m_cancel->setName("msg_cancel");
    m_cancel->setxas3(getRightButtonX());
    m_cancel->setyas3(getBottomButtonPosY());
    m_cancel->addTargetWithActionForControlEvents(this, engine::controlSelector(&SendMsgUI::btnCloseFunc),
                                                  engine::ControlEvent::kTouchUpInside);
    addChild(m_cancel, 2);
}

// The parameters have a fixed order: player id, the two integers of the pair, then the text.
// Player 7 with the pair 3, 5 and the text "hi" gives [7, 3, 5, "hi"].
void SendMsgUI::btnSendClickHandler(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    const ReplyReader pair(m_extra.get(), "message pair");
    engine::Array* params = ints({m_userId, pair.intAt(0), pair.intAt(1)});
    params->add(engine::String::create(m_input ? m_input->getText() : std::string()));
    mail_rules::send(MsgReq::SENDMSG, params, this, engine::callfuncO(&SendMsgUI::msgSendCallBack));
}

// Code 0 runs the caller's callback, or shows a success text when there is no callback or its
// target is gone. Code 44 has a text of its own, and other codes take theirs from the error
// strings. Each branch ends in closing the box, failures included.
void SendMsgUI::msgSendCallBack(engine::Object* reply) {
    // The box must outlive both the callback and the closing at the end, either of which may
    // release it.
    engine::RetainGuard keep(this);
    const ReplyReader reader(reply, "send message");
    const int code = reader.code();
    if (code == 0) {
        engine::Object* target = m_target.get();
        if (target && m_selector) {
            engine::RetainGuard keepTarget(target);
            (target->*m_selector)(m_callbackObject.get());
        } else {
            arena_text::floatText(text("tqd_567"));
        }
    } else if (code == 44) {
        arena_text::floatText(text("tqd_568"));
    } else {
        // Silence would read as success: the player learns why the message did not go.
        arena_text::floatText(ErrorStringUtil::getErrorString(code));
    }
    closeCompose();
}

void SendMsgUI::btnCloseFunc(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    engine::RetainGuard keep(this);
    closeCompose();
}

void SendMsgUI::returnHandler() { closeCompose(); }

// --- delete all --------------------------------------------------------------------------------

DelMsgDlgUI* DelMsgDlgUI::create() {
    auto* popup = new DelMsgDlgUI();
    popup->ScalePopUI::initData(480, 260, true);
    return finishCreate(popup);
}

// The kind is only stored here; it goes to the server when the player confirms.
void DelMsgDlgUI::initShow(int kind) {
    m_kind = kind;
    setTitle(text("tqd_557"));
    addChild(black(470, 45, text("tqd_558"), 26, 100, 440), 2);
    WQButton* ok = WQButton::create("btn_queding_0.png");
    ok->setName("del_ok");
    ok->setxas3(getLeftButtonX());
    ok->setyas3(getBottomButtonPosY());
    ok->addTargetWithActionForControlEvents(this, engine::controlSelector(&DelMsgDlgUI::btnOkClickHandler),
                                            engine::ControlEvent::kTouchUpInside);
    addChild(ok, 2);
    WQButton* back = WQButton::create("btn_fanhui_0.png");
    back->setName("del_back");
    back->setxas3(getRightButtonX());
    back->setyas3(getBottomButtonPosY());
    back->addTargetWithActionForControlEvents(this, engine::controlSelector(&DelMsgDlgUI::btnCloseFunc),
                                              engine::ControlEvent::kTouchUpInside);
    addChild(back, 2);
}

void DelMsgDlgUI::btnOkClickHandler(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    // The box stays open while the request runs, and delMsgCallBack decides what follows.
    mail_rules::send(MsgReq::DELALLMSG, ints({m_kind}), this, engine::callfuncO(&DelMsgDlgUI::delMsgCallBack));
}

// A failure shows a text and leaves the confirmation open, so the player can press again or go
// back.
void DelMsgDlgUI::delMsgCallBack(engine::Object* reply) {
    engine::RetainGuard keep(this);
    const ReplyReader reader(reply, "delete messages");
    if (!reader.succeeded()) {
        arena_text::floatText(text("tqd_560"));
        return;
    }
    // The order matters: closing the panels after opening the list would close the new list too.
    // The list is opened anew on kAll, whichever kind was deleted.
    MailLinks::cleanAllUI();
    MailLinks::showUserMsg(mail_rules::kAll);
    arena_text::floatText(text("tqd_559"));
}

void DelMsgDlgUI::btnCloseFunc(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    engine::RetainGuard keep(this);
    MailLinks::hideDelMsgDlg();
}

void DelMsgDlgUI::returnHandler() { MailLinks::hideDelMsgDlg(); }

// --- a gift row --------------------------------------------------------------------------------

GiftInfoViewUI* GiftInfoViewUI::create(UserGiftInfo* gift) {
    auto* row = new GiftInfoViewUI();
    // Has to be set before the row is built, since wqviewinit reads it; without a gift only the
    // background is drawn.
    row->m_gift.reset(gift);
    return finishCreate(row);
}

void GiftInfoViewUI::wqviewinit() {
    SetRealSize(engine::Size{640, 180});
    if (WQScale9Image* bg = WQScale9Image::createScaleImage("scale_bg_6.png", 640, 180)) {
        bg->setxas3(0);
        bg->setyas3(0);
        addChild(bg);
    }
    UserGiftInfo* gift = m_gift.get();
    if (!gift) return;
    addChild(black(200, 30, gift->getText(), 22, 30, 10), 1);
    engine::Array* rewards = gift->getRewards();
    // Places follow the reward's index, not the number of cells made: rewards 0, 1 and 2 stand at
    // x = 30, 140 and 250, and a reward without a cell leaves a gap. A gift without a reward list
    // simply gets no cells.
    for (std::size_t i = 0; rewards && i < rewards->count(); ++i) {
        WQLayer* cell = MailLinks::giftCell(rewards->objectAt(i));
        if (!cell) continue;
        cell->setxas3(30 + 110 * static_cast<float>(i));
        cell->setyas3(40);
        addChild(cell, 1);
    }
    m_claim = WQButton::create("btn_getreward_0.png");
    m_claim->setName("gift_claim");
    // Centres the button on x = 465: a width of 130 puts its left edge at 400.
    m_claim->setxas3(465 - m_claim->getwidth() / 2);
    m_claim->setyas3(60);
    m_claim->setOnlyWhereShown(true);
    m_claim->addTargetWithActionForControlEvents(this, engine::controlSelector(&GiftInfoViewUI::btnLingquTouchHandler),
                                                 engine::ControlEvent::kTouchUpInside);
    addChild(m_claim, 2);
}

// Leaves the claim to the listeners of GIFT_LINGQU, which receive the gift id as the only entry.
// The guard covers a listener that removes this row while the event is being dispatched.
void GiftInfoViewUI::btnLingquTouchHandler(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    engine::RetainGuard keep(this);
    if (!m_gift) return;
    WQEvent::dispatchEvent(MsgEvent::create(MsgEvent::GIFT_LINGQU, ints({m_gift->getGiftId()})));
}
