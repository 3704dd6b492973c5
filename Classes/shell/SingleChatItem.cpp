/*
 * Builds the three kinds of chat row: a line of a channel, a line of a private conversation and a
 * contact with the last message. In all three a portrait from ImageSlot stands beside a bubble,
 * and the record behind the row is stored before finishCreate because the layout code reads it.
 * Portrait taps are registered in onEnter and dropped in onExit, so a row off the stage does not
 * listen through them. A tap passes tapShown first, then opens the other-player panel or, on an
 * invitation's bubble, answers the invitation. A channel row can also be refilled in place, which
 * rebuilds its children around a new record.
 */
#include "shell/SingleChatItem.h"

#include <cctype>
#include <cstdlib>

#include "core/CStringUtil.h"
#include "core/DateUtil.h"
#include "core/Global.h"
#include "core/GlobalData.h"
#include "core/Render.h"
#include "core/RootServices.h"
#include "core/TextManager.h"
#include "core/WQEvent.h"
#include "core/events/ChatEvent.h"
#include "data/PlayerInfo.h"
#include "data/UserData.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "net/CNetWorkManager.h"
#include "net/CommandNames.h"
#include "net/ReplyReader.h"
#include "shell/ChatDefine.h"
#include "shell/ChatMsgItem.h"
#include "ui/ImageSlot.h"
#include "ui/List.h"
#include "ui/MainDialog.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQLabel.h"
#include "ui/WQScale9Image.h"

namespace {

// Top of the bubble in each row kind; the name, date and text of a contact row are offset from it
// as well.
constexpr float kBubbleTop = 5;

// Looks the text up at each call and returns a copy.
std::string text(const char* id) { return TextManager::getInstance()->getTextByTid(id); }

/// "http://host[:port]" of an address in lower case, or "" when it is no http or https address
/// or names a user (an "@" before the path).
std::string originOf(const std::string& address) {
    // Scheme and host compare without regard to case, so the whole address is lowered first. The
    // cast to unsigned char keeps std::tolower defined for bytes above 127, which may be negative
    // as plain char.
    std::string lower;
    for (char c : address) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    // Becomes the length of the matched scheme prefix, 7 or 8, and so the index where the
    // authority begins.
    std::size_t start = 0;
    if (lower.rfind("http://", 0) == 0) {
        start = 7;
    } else if (lower.rfind("https://", 0) == 0) {
        start = 8;
    } else {
        return "";
    }
    // The authority ends at the first slash, question mark, hash or backslash, or at the end of
    // the text. With start 7 and the next slash at 20, it is the 13 characters from 7 to 19. A
    // port stays part of it.
    const std::size_t end = lower.find_first_of("/?#\\", start);
    const std::string authority = lower.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // An "@" counts only inside the authority: it would put a user name in front of the real host.
    // One further on, in the path, was already cut away and does no harm.
    if (authority.empty() || authority.find('@') != std::string::npos) return "";
    return lower.substr(0, start) + authority;
}

/// The tapped widget shows inside its list (scrolled-away rows stay on stage).
bool tapShown(engine::Object* sender) {
    // A null sender or one that is no WQLayer gives null here, and the tap then counts as not
    // shown. The point tested is where the touch began, not where it ended.
    auto* layer = dynamic_cast<WQLayer*>(sender);
    return layer && List::isPointShown(layer, layer->getTouchStart());
}

// The priority is set before the registration, since a registration takes the priority valid at
// that moment. Swapping the two lines would leave the tap at the old priority.
void enablePortrait(ImageSlot* portrait, engine::Object* target, engine::SelCallFuncO selector) {
    if (!portrait) return;
    portrait->setTouchPriority(ChatPortrait::kTapPriority);
    portrait->addTargetWithActionForControlEvents(target, selector);
}

// Called with no arguments, so it names no single target or selector. It accepts null, which lets
// the rows call it whether or not their children were built.
void disable(WQLayer* layer) {
    if (layer) layer->removeTargetWithActionForControlEvents();
}

}  // namespace

// --- portraits ----------------------------------------------------------------------------------

std::string ChatPortrait::safeCustomPortrait(const PlayerInfo* player) {
    // Having no custom portrait is the normal case and returns without a log line; only a refused
    // address is logged.
    if (!player || player->getCustomPortrait().empty()) return "";
    const std::string allowed = originOf(Global::PortraiteUploadURL);
    const std::string origin = originOf(player->getCustomPortrait());
    // Both origins are compared from the "//" on, so http and https of one host match, while a
    // different port does not. The empty tests must come first: without a "//", find gives npos
    // and substr would throw.
    if (allowed.empty() || origin.empty() || origin.substr(origin.find("//")) != allowed.substr(allowed.find("//"))) {
        engine::log("chat: a custom portrait off the portrait host is not shown");
        return "";
    }
    // The address goes out as the player record holds it, not in the lowered form, because the
    // path may depend on case.
    return player->getCustomPortrait();
}

ImageSlot* ChatPortrait::forPlayer(const PlayerInfo* player) {
    // A missing player gets id 0 and therefore the picture "hero_h_0", so callers need no null
    // test of their own.
    const int portrait = player ? player->getPortraitId() : 0;
    return ImageSlot::create("hero_h_" + std::to_string(portrait), 0, safeCustomPortrait(player));
}

void ChatPortrait::openPlayerInfo(const PlayerInfo* player) {
    MainDialog* hub = RootServices::dialogHub();
    // Without a player or a dialog hub the tap has no effect.
    if (!player || !hub) return;
    hub->showZhujiaoInfoDlgUI(player->getPlayerId(), nullptr, nullptr, nullptr,
                              Global::render ? Global::render->getMainChat() : nullptr);
}

// --- channel row --------------------------------------------------------------------------------

SingleChatItem* SingleChatItem::create(const std::string& bubbleName, IChatInfo* record) {
    auto* row = new SingleChatItem();
    row->m_bubbleName = bubbleName;
    row->m_record.reset(record);
    // Fixed once per record: build picks the portrait by it and onPortraitTapped refuses taps by
    // it. setNewChatData must renew it together with the record.
    row->m_playerRecord = ChatBubble::isPlayerRecord(record);
    return finishCreate(row);
}

// Covers a row destroyed without passing through onExit; after an onExit it merely repeats the
// removal.
SingleChatItem::~SingleChatItem() { removeHandlers(); }

void SingleChatItem::wqviewinit() {
    SetRealSize(engine::Size{kRowWidth, kRowHeight});
    build();
}

void SingleChatItem::build() {
    // Null when the record is not a NormalChatInfo. Such a record gets the system portrait, as
    // does one that isPlayerRecord does not count as a player's.
    const auto* line = dynamic_cast<NormalChatInfo*>(m_record.get());
    m_portrait = m_playerRecord && line ? ChatPortrait::forPlayer(line->getSender())
                                        : ImageSlot::create(ChatPortrait::SYSTEM_PORTRAIT, 2);
    m_bubble = ChatMsgItem::create(m_bubbleName, m_record.get());
    const bool own = ChatBubble::isOwnRecord(m_record.get());
    m_portrait->setxas3(own ? 540 : 5);
    m_portrait->setyas3(0);
    // An own bubble is right-aligned: its right edge lies at 534, 6 short of the portrait at 540.
    // With a width of 300 it starts at 234. Another's bubble starts at 105 whatever its width, so
    // the bubble must exist before it can be placed.
    m_bubble->setxas3(own ? 534 - static_cast<float>(m_bubble->getRealWidth()) : 105);
    m_bubble->setyas3(kBubbleTop);
    addChild(m_portrait);
    addChild(m_bubble);
}

void SingleChatItem::onEnter() {
    WQLayer::onEnter();
    addHandlers();
}

void SingleChatItem::onExit() {
    removeHandlers();
    WQLayer::onExit();
}

// Registers without removing first, so each call has to be paired with removeHandlers, or one tap
// could be reported twice.
void SingleChatItem::addHandlers() {
    enablePortrait(m_portrait, this, engine::callfuncO(&SingleChatItem::onPortraitTapped));
    if (m_bubble) {
        m_bubble->setTouchPriority(ChatPortrait::kTapPriority);
        m_bubble->addTargetWithActionForControlEvents(this, engine::callfuncO(&SingleChatItem::onBubbleTapped));
    }
}

void SingleChatItem::removeHandlers() {
    disable(m_portrait);
    disable(m_bubble);
}

void SingleChatItem::setNewChatData(const std::string& bubbleName, IChatInfo* record) {
    // Holds a reference to the row until the method returns, so that dropping the children cannot
    // end its life halfway through.
    engine::RetainGuard keep(this);
    // The handlers go while the old children still exist. After the removal both pointers may
    // dangle, hence they are cleared before anything else can read them.
    removeHandlers();
    removeAllChildrenWithCleanup(true);
    m_portrait = nullptr;
    m_bubble = nullptr;
    m_bubbleName = bubbleName;
    m_record.reset(record);
    m_playerRecord = ChatBubble::isPlayerRecord(record);
    build();
    // A row off the stage gets its handlers from onEnter later; registering here too would
    // register them twice.
    if (isRunning()) addHandlers();
}

void SingleChatItem::onPortraitTapped(engine::Object* sender) {
    // The system portrait is registered for taps like the others and is turned away here, as it
    // has no player to show.
    if (!m_playerRecord || !tapShown(sender)) return;
    if (const auto* line = dynamic_cast<NormalChatInfo*>(m_record.get()))
        ChatPortrait::openPlayerInfo(line->getSender());
}

void SingleChatItem::onBubbleTapped(engine::Object* sender) {
    if (!tapShown(sender)) return;
    // Bubbles of ordinary lines take the tap too, but without an InviteChatInfo there is nothing
    // to answer.
    if (const auto* invite = dynamic_cast<InviteChatInfo*>(m_record.get())) answerInvitation(*invite);
}

// Type 0 is the apprentice request and type 2 the team-tower invitation. Any other type falls
// through both branches without effect.
void SingleChatItem::answerInvitation(const InviteChatInfo& invite) {
    if (invite.getInviteType() == 0) {
        // The extra value means something different for each type: a boxed integer here, a text
        // with dashes for type 2. The cast gives null for a wrong kind, which the test below
        // refuses.
        const auto* id = engine::as<engine::Integer>(invite.getExtra());
        const int inviter = invite.getSender()->getPlayerId();
        const int me = GlobalData::user ? GlobalData::user->getUserId() : 0;
        // Only the sender's own request is answered: the id comes from another player's line.
        if (!id || id->getValue() != inviter || inviter == me) {
            engine::log("chat: an apprentice request that is not its sender's, or one's own, ignored");
            return;
        }
        CNetWorkManager* network = Global::getNetworkManager();
        if (!network) return;
        // Only the request goes out here. The result reaches the user through baishiCallBack,
        // which picks the message by the reply code.
        network->getDataManager()->sendCmd(
            ShejiaoOperateReq::BAISHI,
            engine::Array::createWith({engine::Integer::create(inviter), engine::Integer::create(1),
                                       engine::Integer::create(7), engine::String::create(text("tqd_238"))}),
            this, engine::callfuncO(&SingleChatItem::baishiCallBack));
        return;
    }
    if (invite.getInviteType() == 2) {
        const auto* extra = engine::as<engine::String>(invite.getExtra());
        // The extra text holds two numbers joined by a dash: "3-12" gives layer 3 and team 12.
        // Further parts are ignored, fewer than two are logged and refused.
        engine::Array* parts = extra ? CStringUtil::split(extra->getString(), "-") : nullptr;
        if (!parts || parts->count() < 2) {
            engine::log("chat: a team-tower invitation without its layer and team");
            return;
        }
        // A part that does not start with a number counts as 0, as std::atoi returns 0 for it.
        auto number = [parts](std::size_t i) {
            const auto* part = engine::as<engine::String>(parts->objectAt(i));
            return part ? std::atoi(part->getString().c_str()) : 0;
        };
        if (Global::render) Global::render->gotoZuduiChuangguanUI(number(0), number(1));
    }
}

void SingleChatItem::baishiCallBack(engine::Object* reply) {
    const ReplyReader answer(reply, ShejiaoOperateReq::BAISHI);
    // The text for every code the switch does not name; 0, 32 and 67 replace it.
    const char* id = "tqd_242";
    switch (answer.code()) {
        case 0:
            id = "tqd_239";
            break;
        case 32:
            id = "tqd_240";
            break;
        case 67:
            id = "tqd_241";
            break;
        default:
            break;
    }
    RootServices::floatingMsg(text(id));
}

// --- conversation row ---------------------------------------------------------------------------

PrivateChatRecordItem* PrivateChatRecordItem::create(const std::string& bubbleName, NormalChatInfo* message) {
    auto* row = new PrivateChatRecordItem();
    row->m_bubbleName = bubbleName;
    row->m_message.reset(message);
    return finishCreate(row);
}

PrivateChatRecordItem::~PrivateChatRecordItem() { disable(m_portrait); }

void PrivateChatRecordItem::wqviewinit() {
    SetRealSize(engine::Size{SingleChatItem::kRowWidth, SingleChatItem::kRowHeight});
    // Without a message the sender stays null: the row then shows portrait 0 on the left, and
    // onPortraitTapped does nothing.
    const PlayerInfo* sender = m_message ? m_message->getSender() : nullptr;
    m_portrait = ChatPortrait::forPlayer(sender);
    m_bubble = PrivateChatMsgItem::create(m_bubbleName, m_message.get());
    // Ownership is decided by comparing ids. While no user is loaded, each line counts as
    // another's and sits on the left.
    const bool own = sender && GlobalData::user && sender->getPlayerId() == GlobalData::user->getUserId();
    m_portrait->setxas3(own ? 540 : 5);
    // An own bubble ends at 535, one further right than in a channel row: a width of 300 starts it
    // at 235.
    m_bubble->setxas3(own ? 535 - static_cast<float>(m_bubble->getRealWidth()) : 105);
    m_bubble->setyas3(kBubbleTop);
    addChild(m_portrait);
    addChild(m_bubble);
}

void PrivateChatRecordItem::onEnter() {
    WQLayer::onEnter();
    enablePortrait(m_portrait, this, engine::callfuncO(&PrivateChatRecordItem::onPortraitTapped));
}

void PrivateChatRecordItem::onExit() {
    disable(m_portrait);
    WQLayer::onExit();
}

void PrivateChatRecordItem::onPortraitTapped(engine::Object* sender) {
    if (m_message && tapShown(sender)) ChatPortrait::openPlayerInfo(m_message->getSender());
}

// --- contact row --------------------------------------------------------------------------------

SinglePrivateChatItem* SinglePrivateChatItem::create(const std::string& bubbleName, PlayerInfo* contact,
                                                     PrivateChatInfo* lastMessage) {
    auto* row = new SinglePrivateChatItem();
    row->m_bubbleName = bubbleName;
    row->m_contact.reset(contact);
    row->m_lastMessage.reset(lastMessage);
    return finishCreate(row);
}

SinglePrivateChatItem::~SinglePrivateChatItem() {
    disable(m_portrait);
    // The view button is registered once, in wqviewinit, and stays so across onEnter and onExit.
    // Its removal therefore belongs here and has to name the same target, selector and event.
    if (m_view)
        m_view->removeTargetWithActionForControlEvents(
            this, engine::controlSelector(&SinglePrivateChatItem::onViewTapped), engine::ControlEvent::kTouchUpInside);
}

void SinglePrivateChatItem::wqviewinit() {
    SetRealSize(engine::Size{SingleChatItem::kRowWidth, SingleChatItem::kRowHeight});
    constexpr float kLeft = 105;
    constexpr float kTextWidth = 490;
    // The contact's portrait when there is no line yet (a contact found by a search).
    const PlayerInfo* writer =
        m_lastMessage && m_lastMessage->getSender()->getPlayerId() != 0 ? m_lastMessage->getSender() : m_contact.get();
    // A last message whose sender has id 0 counts as no line, so the contact's own portrait is
    // used for it too.
    m_portrait = ChatPortrait::forPlayer(writer);
    addChild(m_portrait);
    // Derived from the text width so that the text fits inside; the view button below is placed
    // from the same value.
    const float bubbleWidth = static_cast<float>(ChatBubble::bubbleWidth(kTextWidth));
    m_bubble = ChatBubble::makeBubble(m_bubbleName, bubbleWidth, ChatBubble::kBubbleHeight);
    if (m_bubble) {
        m_bubble->setxas3(kLeft);
        m_bubble->setyas3(kBubbleTop);
        addChild(m_bubble);
    }
    const std::string name = m_contact ? m_contact->getName() : "";
    m_name = TextFieldManager::createCommonText(
        200, 30, name, TextFieldManager::DEFAULT_FONT, 28,
        engine::Color3B::fromInt(ChatBubble::nameColor(m_contact ? m_contact->getStyleFlag() : 0)));
    m_name->sethAlign(engine::TextHAlignment::Left);
    m_name->setvAlign(engine::TextVAlignment::Center);
    m_name->setxas3(kLeft + 30);
    m_name->setyas3(kBubbleTop + 5);
    addChild(m_name);
    m_text = TextFieldManager::createCommonText(kTextWidth, ChatBubble::kTextBoxHeight,
                                                m_lastMessage ? m_lastMessage->getText() : "",
                                                TextFieldManager::DEFAULT_FONT, 24, TextFieldManager::BLACK_TEXT_COLOR);
    m_text->sethAlign(engine::TextHAlignment::Left);
    m_text->setvAlign(engine::TextVAlignment::Top);
    m_text->setxas3(kLeft + 30);
    m_text->setyas3(kBubbleTop + ChatBubble::kTextTop);
    addChild(m_text);
    // A time of 0 or less means no date, and the label stays empty.
    const std::string date =
        m_lastMessage && m_lastMessage->getTime() > 0 ? DateUtil::getDateFullStr(m_lastMessage->getTime()) : "";
    // Serves only to measure the text; it is never added to the row. The date field gets exactly
    // this width so that it can be right-aligned: a width of 100 puts it from 455 to 555.
    WQLabel* probe = WQLabel::create(0, 0, date, TextFieldManager::DEFAULT_FONT, 20);
    const float dateWidth = probe ? probe->getTextWidth() : 0;
    m_date = TextFieldManager::createCommonText(dateWidth, 30, date, TextFieldManager::DEFAULT_FONT, 20,
                                                TextFieldManager::DEFAULT_BLACK_TEXT_COLOR);
    // Its centre at 585 - width / 2 - 30: it ends 30 short of the bubble's right part.
    m_date->setxas3(585 - dateWidth - 30);
    m_date->setyas3(kBubbleTop + 5);
    addChild(m_date);
    m_view = WQButton::create(BTN_VIEW);
    m_view->setName(BTN_VIEW);
    m_view->setScale(0.9f);
    // Leaves 10 between the button's content width and the bubble's right edge. A bubble 520 wide
    // and a button 100 wide give 105 + 520 - 100 - 10 = 515.
    m_view->setxas3(kLeft + bubbleWidth - m_view->getContentSize().width - 10);
    m_view->setyas3(kBubbleTop + 38);
    m_view->addTargetWithActionForControlEvents(this, engine::controlSelector(&SinglePrivateChatItem::onViewTapped),
                                                engine::ControlEvent::kTouchUpInside);
    addChild(m_view);
}

void SinglePrivateChatItem::onEnter() {
    WQLayer::onEnter();
    if (m_view) m_view->setTouchPriority(ChatPortrait::kTapPriority);
    enablePortrait(m_portrait, this, engine::callfuncO(&SinglePrivateChatItem::onPortraitTapped));
}

void SinglePrivateChatItem::onExit() {
    disable(m_portrait);
    WQLayer::onExit();
}

void SinglePrivateChatItem::onPortraitTapped(engine::Object* sender) {
    // Opens the contact even when the portrait drawn is that of the last line's writer.
    if (m_contact && tapShown(sender)) ChatPortrait::openPlayerInfo(m_contact.get());
}

void SinglePrivateChatItem::onViewTapped(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    if (!m_contact) return;
    // The contact is the event's single element, which tells the receiver whose conversation to
    // open.
    WQEvent::dispatchEvent(
        ChatEvent::create(ChatEvent::SEE_PRIVATERECORDS, engine::Array::createWith({m_contact.get()})));
}
