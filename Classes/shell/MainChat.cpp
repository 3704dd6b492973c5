/*
 * Drives the chat screen: it shows one channel at a time as a list of rows and sends lines and
 * name searches to the server. Public rows are built from the records in `Global::chatdata`, with
 * events only saying that something changed; private lists arrive as event payloads. Taps, events
 * and search answers change the channel, the private mode and the partner, and these decide which
 * bars are visible, which rows are built and what back does. The controls are made only once the
 * sprite sheets are loaded, and the listeners after them.
 */
#include "shell/MainChat.h"

#include <algorithm>

#include "core/CStringUtil.h"
#include "core/Global.h"
#include "core/GlobalData.h"
#include "core/RootServices.h"
#include "core/TextManager.h"
#include "core/WQEvent.h"
#include "core/events/ChatEvent.h"
#include "data/PlayerInfo.h"
#include "data/UserData.h"
#include "data/UserZhuJiaoData.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/event/NotificationCenter.h"
#include "engine/widget/EditBox.h"
#include "net/CNetWorkManager.h"
#include "net/ChatReq.h"
#include "net/ReplyReader.h"
#include "shell/ChatChannelType.h"
#include "shell/ChatData.h"
#include "shell/ChatDefine.h"
#include "shell/ChatMsgItem.h"
#include "shell/ChatStringUtil.h"
#include "shell/ChatTabBtnUI.h"
#include "shell/IChatInfo.h"
#include "shell/PrivateChatData.h"
#include "shell/SingleChatItem.h"
#include "ui/FocusChain.h"
#include "ui/List.h"
#include "ui/MaskImage.h"
#include "ui/ResLoader.h"
#include "ui/ShowMoreUI.h"
#include "ui/TextFieldManager.h"
#include "ui/WQButton.h"
#include "ui/WQImage.h"
#include "ui/WQScale9Image.h"

namespace {

constexpr float kRowHeight = SingleChatItem::kRowHeight;
constexpr const char* kBackground = "ui/scene_background.png";
constexpr const char* kBoxBackground = "sousuobg.png";
constexpr float kBoxWidth = 638;
constexpr float kBoxHeight = 54;
constexpr float kBoxCentreX = 321;
constexpr float kBoxCentreY = 780;  // engine coordinates
constexpr int kBoxFontSize = 30;

std::string text(const char* id) { return TextManager::getInstance()->getTextByTid(id); }

void floatError(int code) { RootServices::floatingMsg(ChatStringUtil::getErrorMessage(code)); }

PrivateChatData* privateStore() { return Global::chatdata ? Global::chatdata->getPrivateChatData() : nullptr; }

void sendChat(const char* command, engine::Array* params, engine::Object* target = nullptr,
              engine::SelCallFuncO selector = nullptr) {
    // Without a network manager the command is dropped silently. Only the name search passes a
    // target and selector to get its answer.
    if (CNetWorkManager* network = Global::getNetworkManager())
        network->getChatManager()->sendCmd(command, params, target, selector);
}

/// The payload of a chat event, or null.
engine::Array* payloadOf(engine::Object* event) {
    // An object of another class gives null, which `firstInt` and the list handlers accept as "no
    // payload".
    auto* chat = dynamic_cast<WQEvent*>(event);
    return chat ? chat->getData() : nullptr;
}

int firstInt(engine::Array* payload, int fallback) {
    // The fallback covers a null payload, an empty one and a first element that is not a boxed
    // integer.
    const auto* value = payload && payload->count() > 0 ? engine::as<engine::Integer>(payload->objectAt(0)) : nullptr;
    return value ? value->getValue() : fallback;
}

void releaseEvent(engine::Object* event) {
    // The notification handlers call this as their last step, because they read the event's
    // payload until then.
    if (event) event->release();
}

bool isPlayer(const PlayerInfo* player) {
    // False while there is no user data; bubbles are then drawn as another player's.
    return player && GlobalData::user && player->getPlayerId() == GlobalData::user->getUserId();
}

}  // namespace

MainChat* MainChat::create(int channel, bool privateMode, const std::string& targetName) {
    auto* chat = new MainChat();
    chat->m_channel = channel;
    chat->m_privateMode = privateMode;
    chat->m_targetName = targetName;
    chat->m_rows = engine::Array::create();
    // This reference is dropped in the destructor. The array has to exist before any view is
    // built, since `clearRows` and `makeList` use it unchecked.
    chat->m_rows->retain();
    return finishCreate(chat);
}

MainChat::~MainChat() {
    // Comes first, while the two buttons still exist, so that neither a tap nor an event can reach
    // a half-destroyed screen.
    removeListeners();
    engine::safeRelease(m_rows);
    engine::safeRelease(m_target);
    engine::safeRelease(m_sendFocus);
    engine::safeRelease(m_searchFocus);
}

void MainChat::wqviewinit() {
    FullScreenUI::wqviewinit();
    // The controls are made in `completeHandler`; until it runs, the box, button, list and title
    // pointers are not set up, which is why other methods test them.
    ResLoader::create()->load("main", this, engine::callfuncO(&MainChat::completeHandler));
}

void MainChat::completeHandler(engine::Object* /*object*/) {
    // The order matters: `initListeners` attaches tap handlers only to buttons that exist already,
    // and the search goes out once the observers are in place, so that the events following its
    // answer are heard.
    initControls();
    initListeners();
    showBackBar(TITLE_IMAGE);
    if (m_privateMode && !m_targetName.empty()) {
        sendSearch(m_targetName);
        m_searchedAtStart = m_targetName;
    }
}

void MainChat::updateChatView(int channel, bool privateMode, const std::string& targetName) {
    m_channel = channel;
    m_privateMode = privateMode;
    m_targetName = targetName;
    // The screen just made has looked this name up already.
    const bool lookedUp = !m_searchedAtStart.empty() && m_searchedAtStart == targetName;
    // Cleared after the comparison, so a lookup is skipped only once. A screen opened for "Bo" and
    // then updated with "Bo" sends no second search, but another update with "Bo" does.
    m_searchedAtStart.clear();
    if (privateMode && !targetName.empty() && !lookedUp) sendSearch(targetName);
}

void MainChat::initControls() {
    if (MaskImage* mask = MaskImage::create("cardmask.png", 640, 960, 1.0f, false)) {
        mask->setxas3(0);
        mask->setyas3(0);
        addChild(mask);
        mask->enableLock(true);
    }
    if (WQImage* background = WQImage::create(kBackground)) addChild(background);
    m_tabBar = ChatTabBtnUI::create(m_channel);
    m_tabBar->setyas3(kBarsY);
    addChild(m_tabBar);
    initSlotView();
    initPrivateSousuoBar();
    // The search and send boxes share one position, so only one of the two bars may be visible at
    // a time. Every change of view sets both.
    showSousuoBar(false);
    initSendBar();
    if (m_channel == ChatChannelType::PRIVATE) {
        // Opened on the private channel: the contacts, unless a name is looked up.
        showSendBar(false);
        showSousuoBar(true);
        // With a name to look up, the search answer fills the view, so the contacts are not asked
        // for as well.
        if (!(m_privateMode && !m_targetName.empty()))
            if (PrivateChatData* store = privateStore()) store->initLatestChatInfo();
    }
}

engine::EditBox* MainChat::makeBox(const std::string& placeholderId, const engine::Color3B& color, int maxLength) {
    engine::EditBox* box = engine::EditBox::create(
        engine::Size{kBoxWidth, kBoxHeight}, WQScale9Image::createScaleImage(kBoxBackground, kBoxWidth, kBoxHeight));
    box->setFont(TextFieldManager::DEFAULT_FONT, kBoxFontSize);
    box->setFontColor(color);
    box->setPlaceHolder(text(placeholderId.c_str()));
    box->setPlaceholderFont(TextFieldManager::DEFAULT_FONT, kBoxFontSize);
    // 0 sets no limit, as for the search box. The limit of the send box counts input characters;
    // the byte length is checked separately when the line is sent.
    if (maxLength > 0) box->setMaxLength(maxLength);
    box->setReturnType(engine::KeyboardReturnType::Done);
    box->setInputMode(engine::EditBoxInputMode::Any);
    box->setPosition(kBoxCentreX, kBoxCentreY);
    addChild(box);
    return box;
}

void MainChat::initSendBar() {
    m_sendBox = makeBox("tqd_231", engine::Color3B{254, 241, 206}, kMaxInputCharacters);
    m_sendBox->setName("chatinput");
    m_sendButton = WQButton::create(BTN_SEND);
    m_sendButton->setName(BTN_SEND);
    m_sendButton->setxas3(540);
    m_sendButton->setyas3(160);
    addChild(m_sendButton);
    // The chain is not a child of the screen, so nothing else here keeps it alive; the destructor
    // releases it.
    engine::assignRetained(m_sendFocus, FocusChain::create());
    m_sendFocus->addBox(m_sendBox);
    m_sendFocus->setSubmitButton(m_sendButton);
}

void MainChat::initPrivateSousuoBar() {
    m_searchBox = makeBox("tqd_232", engine::colors::kWhite, 0);
    m_searchBox->setName("chatsearch");
    m_searchButton = WQButton::create(BTN_SEARCH);
    m_searchButton->setName(BTN_SEARCH);
    m_searchButton->setxas3(550);
    m_searchButton->setyas3(160);
    addChild(m_searchButton);
    engine::assignRetained(m_searchFocus, FocusChain::create());
    m_searchFocus->addBox(m_searchBox);
    m_searchFocus->setSubmitButton(m_searchButton);
}

void MainChat::showSendBar(bool show) {
    if (m_sendBox) m_sendBox->setVisible(show);
    if (m_sendButton) m_sendButton->setVisible(show);
}

void MainChat::showSousuoBar(bool show) {
    if (m_searchBox) m_searchBox->setVisible(show);
    if (m_searchButton) m_searchButton->setVisible(show);
}

void MainChat::initListeners() {
    if (m_sendButton)
        m_sendButton->addTargetWithActionForControlEvents(this, engine::controlSelector(&MainChat::btnSendTouchHandler),
                                                          engine::ControlEvent::kTouchUpInside);
    if (m_searchButton)
        m_searchButton->addTargetWithActionForControlEvents(
            this, engine::controlSelector(&MainChat::btnsousuoTouchHandler), engine::ControlEvent::kTouchUpInside);
    auto* centre = engine::NotificationCenter::getInstance();
    centre->addObserver(this, engine::callfuncO(&MainChat::chatChannelChangedHandler), ChatEvent::CHAT_CHANNEL_CHANGED);
    centre->addObserver(this, engine::callfuncO(&MainChat::hasNewChatInfoHandler), ChatEvent::HASNEW_CHATINFO);
    centre->addObserver(this, engine::callfuncO(&MainChat::latestChatListReadyHandler),
                        ChatEvent::LATESTCHATLIST_READY);
    centre->addObserver(this, engine::callfuncO(&MainChat::targetChatListReadyHandler),
                        ChatEvent::TARGETCHATLIST_READY);
    centre->addObserver(this, engine::callfuncO(&MainChat::onSeePrivateRecords), ChatEvent::SEE_PRIVATERECORDS);
    centre->addObserver(this, engine::callfuncO(&MainChat::returnFromPrirecords), ChatEvent::RETURN_FROMPRIRECORDS);
    centre->addObserver(this, engine::callfuncO(&MainChat::deletePriChatListHandler), ChatEvent::DELETE_ALLPRICHATLIST);
}

// The last call drops every observer of this screen, so a new chat event needs no change here. A
// new button handler does: its target has to be removed by name, with the same selector and
// control event as in `initListeners`.
void MainChat::removeListeners() {
    if (m_sendButton)
        m_sendButton->removeTargetWithActionForControlEvents(
            this, engine::controlSelector(&MainChat::btnSendTouchHandler), engine::ControlEvent::kTouchUpInside);
    if (m_searchButton)
        m_searchButton->removeTargetWithActionForControlEvents(
            this, engine::controlSelector(&MainChat::btnsousuoTouchHandler), engine::ControlEvent::kTouchUpInside);
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

void MainChat::onBackBarClicked(engine::Object* object) {
    // The events sent below can make others let go of the screen; the guard keeps it alive until
    // this method returns.
    engine::RetainGuard keep(this);
    // In a conversation, back only leads to the contacts: the screen hears this event itself, in
    // `returnFromPrirecords`. In any other view the layer behind is shown again and the closing is
    // announced.
    if (m_privateMode) {
        WQEvent::dispatchEvent(ChatEvent::create(ChatEvent::RETURN_FROMPRIRECORDS, engine::Array::create()));
    } else {
        if (WQLayer* back = getBackUI()) back->setVisible(true);
        WQEvent::dispatchEvent(ChatEvent::create(ChatEvent::CHAT_CLOSE, engine::Array::create()));
    }
    releaseEvent(object);
}

// --- bubbles ------------------------------------------------------------------------------------

std::string MainChat::getSelScale9Textures(const PlayerInfo* player) {
    // The player's own line with a style flag of 3 gives "chat_bg_self_1"; a null player gives
    // "chat_bg_other_0".
    const bool styled = player && player->getStyleFlag() != 0;
    return std::string(isPlayer(player) ? "chat_bg_self_" : "chat_bg_other_") + (styled ? "1" : "0");
}

std::string MainChat::bubbleFor(const IChatInfo* record) {
    if (!ChatBubble::isPlayerRecord(record)) return "chat_bg_other_1";
    // The cast is unchecked, so `isPlayerRecord` may be true only for `NormalChatInfo` and the
    // classes derived from it.
    return getSelScale9Textures(static_cast<const NormalChatInfo*>(record)->getSender());
}

// --- channel views ------------------------------------------------------------------------------

void MainChat::clearRows() {
    // The list was built on `m_rows`, so it goes before the rows do. The pointer is set to null
    // because `refreshSlotView` takes a non-null one for a live list.
    if (m_list) {
        m_list->removeFromParentAndCleanup(true);
        m_list = nullptr;
    }
    m_rows->clear();
    m_contentHeight = 0;
}

void MainChat::makeList(float y, int height) {
    // Callers fill `m_rows` and set `m_contentHeight` first: the list takes its rows here, and the
    // height then decides whether it has to be moved to its end.
    m_list = List::create(m_rows, 640, height, 0, 0, engine::Size{640, kRowHeight}, nullptr, nullptr, false, true);
    m_list->setyas3(y);
    addChild(m_list);
    // The end of a top-down table is offset 0.
    if (m_contentHeight > height) m_list->reset();
}

void MainChat::initSlotView() {
    clearRows();
    engine::Array* records = Global::chatdata ? Global::chatdata->getChatList(m_channel) : nullptr;
    if (records) {
        const std::size_t count = records->count();
        // Keeps the newest records: with 25 records and a limit of 20, the loop would start at
        // index 5. The comparison is needed because the counts are unsigned and a plain
        // subtraction would wrap around for short lists.
        const std::size_t first = count > ChatDefine::MAX_SHOWRECORDNUM ? count - ChatDefine::MAX_SHOWRECORDNUM : 0;
        for (std::size_t i = first; i < count; ++i) {
            auto* record = engine::as<IChatInfo>(records->objectAt(i));
            if (!record) continue;
            if (SingleChatItem* row = SingleChatItem::create(bubbleFor(record), record)) m_rows->add(row);
        }
    }
    // Counts rows rather than records, since elements of another type and rows that could not be
    // made are left out.
    m_contentHeight = static_cast<int>(m_rows->count()) * static_cast<int>(kRowHeight);
    makeList(kListY, ChatDefine::NORMAL_CHATLIST_HEIGHT);
}

// Updates the visible channel without rebuilding the list. Existing rows are refilled from the
// oldest shown record on, and rows are created only for what is left: with 3 rows and 4 records,
// rows 0 to 2 get new data and the fourth is made. Once the limit is reached, each new record
// moves the contents up by one row. The system tab is the exception, as its rows are made anew
// every time.
void MainChat::refreshSlotView() {
    if (m_channel == ChatChannelType::SYSTEM) m_rows->clear();
    engine::Array* records = Global::chatdata ? Global::chatdata->getChatList(m_channel) : nullptr;
    if (!records) return;
    const std::size_t count = records->count();
    const std::size_t first = count > ChatDefine::MAX_SHOWRECORDNUM ? count - ChatDefine::MAX_SHOWRECORDNUM : 0;
    // Counts the usable records, not array positions, so a skipped element leaves no gap between
    // the rows.
    std::size_t index = 0;
    for (std::size_t i = first; i < count; ++i) {
        auto* record = engine::as<IChatInfo>(records->objectAt(i));
        if (!record) continue;
        if (index < m_rows->count()) {
            if (auto* row = engine::as<SingleChatItem>(m_rows->objectAt(index)))
                row->setNewChatData(bubbleFor(record), record);
        } else if (SingleChatItem* row = SingleChatItem::create(bubbleFor(record), record)) {
            m_rows->add(row);
        }
        ++index;
    }
    m_contentHeight = static_cast<int>(m_rows->count()) * static_cast<int>(kRowHeight);
    // True after `clearRows`, for example when the system tab was opened and its history has just
    // come in.
    if (!m_list) {
        makeList(kListY, ChatDefine::NORMAL_CHATLIST_HEIGHT);
        return;
    }
    m_list->refresh(m_rows, true);
    if (m_contentHeight > ChatDefine::NORMAL_CHATLIST_HEIGHT) m_list->reset();
}

void MainChat::hasNewChatInfoHandler(engine::Object* event) {
    engine::RetainGuard keep(this);
    engine::log("get new chat info success");
    // -1 stands for an event without a channel number; neither branch below takes it, so nothing
    // is refreshed.
    const int channel = firstInt(payloadOf(event), -1);
    if (channel == ChatChannelType::PRIVATE) {
        // Only the private tab follows private lines: another tab keeps what it shows.
        if (m_channel == ChatChannelType::PRIVATE) {
            if (PrivateChatData* store = privateStore()) {
                // An open conversation reloads its partner's messages, otherwise the contacts are
                // reloaded. Nothing is drawn here: `initPriChatView` runs only from the two
                // list-ready handlers.
                if (m_privateMode && m_target)
                    store->initPrivateChatList(m_target->getPlayerId());
                else
                    store->initLatestChatInfo();
            }
        }
    } else if (channel >= 0) {
        // The all tab shows every line; the world tab also the all channel's.
        const bool shown = channel == m_channel || m_channel == ChatChannelType::ALL ||
                           (m_channel == ChatChannelType::WORLD && channel == ChatChannelType::ALL);
        // A guild line, for example, refreshes the guild and all tabs but leaves the world tab
        // alone.
        if (shown && m_channel != ChatChannelType::PRIVATE) refreshSlotView();
    }
    releaseEvent(event);
}

void MainChat::chatChannelChangedHandler(engine::Object* event) {
    engine::RetainGuard keep(this);
    m_channel = firstInt(payloadOf(event), m_channel);
    // Changing the tab ends an open conversation. The mode and the partner are reset before
    // anything is loaded, since later private events choose what to reload by them.
    m_privateMode = false;
    engine::safeRelease(m_target);
    const bool privateTab = m_channel == ChatChannelType::PRIVATE;
    showSendBar(!privateTab);
    showSousuoBar(privateTab);
    if (m_title) m_title->setVisible(false);
    if (privateTab) {
        clearRows();
        if (PrivateChatData* store = privateStore()) store->initLatestChatInfo();
    } else if (m_channel == ChatChannelType::SYSTEM) {
        // The list stays empty while the history is requested; `refreshSlotView` makes a new list
        // when the system channel is reported as changed.
        clearRows();
        sendChat(ChatReq::READ_GMCHAT, engine::Array::create());
    } else {
        initSlotView();
    }
    releaseEvent(event);
}

// --- private views ------------------------------------------------------------------------------

void MainChat::latestChatListReadyHandler(engine::Object* event) {
    engine::RetainGuard keep(this);
    // An answer that arrives after the player has left the private tab is ignored, so it cannot
    // replace the rows of another channel.
    if (m_channel == ChatChannelType::PRIVATE) {
        // Set before `initPriChatView`, which chooses between contact rows and message rows by
        // this flag.
        m_privateMode = false;
        if (m_tabBar) m_tabBar->setVisible(true);
        showSousuoBar(true);
        showSendBar(false);
        if (m_title) m_title->setVisible(false);
        engine::Array* payload = payloadOf(event);
        initPriChatView(payload && payload->count() > 0 ? engine::as<engine::Array>(payload->objectAt(0)) : nullptr);
    }
    releaseEvent(event);
}

void MainChat::targetChatListReadyHandler(engine::Object* event) {
    engine::RetainGuard keep(this);
    // A partner is enough on any tab: `onSeePrivateRecords` sets one without changing the channel,
    // and the switch to the private channel happens here. With neither a partner nor the private
    // tab, the list is out of date and is dropped.
    if (m_channel == ChatChannelType::PRIVATE || m_target) {
        m_channel = ChatChannelType::PRIVATE;
        m_privateMode = true;
        if (m_tabBar) m_tabBar->setVisible(false);
        showSousuoBar(false);
        showSendBar(true);
        // The title is made for the first conversation and then reused; the other views only hide
        // it.
        if (!m_title) {
            m_title = PrivateChatTitleUI::create(m_target);
            m_title->setyas3(kBarsY);
            addChild(m_title);
        } else {
            m_title->setTargetPlayer(m_target);
            m_title->setVisible(true);
        }
        engine::Array* payload = payloadOf(event);
        initPriChatView(payload && payload->count() > 0 ? engine::as<engine::Array>(payload->objectAt(0)) : nullptr);
    }
    releaseEvent(event);
}

void MainChat::initPriChatView(engine::Array* list) {
    clearRows();
    if (m_privateMode) {
        const std::size_t count = list ? list->count() : 0;
        const std::size_t first = count > ChatDefine::MAX_SHOWRECORDNUM ? count - ChatDefine::MAX_SHOWRECORDNUM : 0;
        for (std::size_t i = first; i < count; ++i) {
            // A message of another type is skipped. The bubble follows the sender, so both sides
            // of the conversation appear in one list.
            auto* message = engine::as<NormalChatInfo>(list->objectAt(i));
            if (!message) continue;
            if (auto* row = PrivateChatRecordItem::create(getSelScale9Textures(message->getSender()), message))
                m_rows->add(row);
        }
        m_contentHeight = static_cast<int>(m_rows->count()) * static_cast<int>(kRowHeight);
        // A conversation without messages gets one row with a note. The height was computed as 0
        // before that row was added, so one row height is added by hand.
        if (m_rows->count() == 0) {
            if (ShowMoreUI* more = ShowMoreUI::create("scale_bg_6", text("tqd_235"), 636, 100)) m_rows->add(more);
            m_contentHeight += static_cast<int>(kRowHeight);
        }
        makeList(kListY, ChatDefine::PRIVATE_CHATLIST_HEIGHT);
        return;
    }
    if (list) {
        for (engine::Object* element : *list) {
            // Contacts are not cut to the record limit as messages are. A null list simply leaves
            // the view empty.
            auto* contact = engine::as<PrivateLatestChatInfo>(element);
            if (!contact) continue;
            if (auto* row = SinglePrivateChatItem::create(getSelScale9Textures(contact->getPlayer()),
                                                          contact->getPlayer(), contact->getLastMessage()))
                m_rows->add(row);
        }
    }
    m_contentHeight = static_cast<int>(m_rows->count()) * static_cast<int>(kRowHeight);
    makeList(kContactListY, ChatDefine::PRIVATE_CHATLIST_HEIGHT);
}

void MainChat::setTarget(PlayerInfo* player) { engine::assignRetained(m_target, player); }

void MainChat::onSeePrivateRecords(engine::Object* event) {
    engine::RetainGuard keep(this);
    engine::Array* payload = payloadOf(event);
    auto* player = payload && payload->count() > 0 ? engine::as<PlayerInfo>(payload->objectAt(0)) : nullptr;
    if (player) {
        // The partner is set before the messages are asked for, because the handler of the
        // finished list passes `m_target` to the title.
        setTarget(player);
        if (PrivateChatData* store = privateStore()) store->initPrivateChatList(player->getPlayerId());
    }
    releaseEvent(event);
}

// Shared by going back and by deleting a conversation. The old rows are cleared at once, so the
// messages left behind are not on show until the contacts arrive.
void MainChat::showContactsView() {
    engine::safeRelease(m_target);
    m_channel = ChatChannelType::PRIVATE;
    // The contacts' view at once: while they load, back closes the screen.
    m_privateMode = false;
    if (m_tabBar) m_tabBar->setVisible(true);
    if (m_title) m_title->setVisible(false);
    showSendBar(false);
    showSousuoBar(true);
    clearRows();
    if (PrivateChatData* store = privateStore()) store->initLatestChatInfo();
}

void MainChat::returnFromPrirecords(engine::Object* event) {
    engine::RetainGuard keep(this);
    showContactsView();
    releaseEvent(event);
}

void MainChat::deletePriChatListHandler(engine::Object* event) {
    engine::RetainGuard keep(this);
    const int partner = firstInt(payloadOf(event), 0);
    PrivateChatData* store = privateStore();
    // The server is told only when the store reports a deletion. The view returns to the contacts
    // in either case.
    if (store && store->deletePrivateChatList(partner))
        sendChat(ChatReq::DEL_PRICHATLIST, engine::Array::createWith({engine::Integer::create(partner)}));
    showContactsView();
    releaseEvent(event);
}

// --- sending and searching ----------------------------------------------------------------------

void MainChat::btnSendTouchHandler(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    if (!m_sendBox) return;
    engine::RetainGuard keep(this);
    const std::string line = CStringUtil::escapeErrorChar(m_sendBox->getText());
    // Emptied before the checks, so a line refused below is gone from the box too and has to be
    // typed again.
    m_sendBox->setText("");
    engine::log("clearinputtext success");
    if (line.empty()) {
        RootServices::floatingMsg(text("tqd_234"));
        return;
    }
    // `size()` counts the bytes of the escaped text, not its characters: ten Chinese characters in
    // UTF-8 make 30.
    if (line.size() > static_cast<std::size_t>(ChatDefine::max_strlen)) {
        floatError(5);
        return;
    }
    switch (m_channel) {
        case ChatChannelType::GUILD: {
            const UserZhuJiaoData* hero = GlobalData::user ? GlobalData::user->getUserZhuJiaoData() : nullptr;
            // A guild id of 0, or a missing hero record, counts as having no guild and gives error
            // 11 instead of sending.
            if (hero && hero->getGuildId() != 0)
                sendChat(ChatReq::GUILD_CHAT,
                         engine::Array::createWith({engine::Integer::create(2), engine::String::create(line)}));
            else
                floatError(11);
            break;
        }
        case ChatChannelType::PRIVATE:
            // The null test has to come first: `isPlayer` answers false for null, and the last
            // branch would then read the id of a missing partner. Writing to oneself is refused
            // with error 8.
            if (!m_target) {
                floatError(9);
            } else if (isPlayer(m_target)) {
                floatError(8);
            } else {
                sendChat(ChatReq::PRIVATE_CHAT,
                         engine::Array::createWith({engine::Integer::create(m_target->getPlayerId()),
                                                    engine::Integer::create(3), engine::String::create(line)}));
            }
            break;
        case ChatChannelType::SYSTEM:
            // Lines typed on the system tab go to the game masters.
            ChatReq::gmChat(line);
            break;
        case ChatChannelType::WORLD:
        case ChatChannelType::ALL:
        case ChatChannelType::NOTICE:
            ChatReq::worldChat(m_channel, line);
            break;
        default:
            break;
    }
}

void MainChat::btnsousuoTouchHandler(engine::Object* /*sender*/, engine::ControlEvents /*event*/) {
    if (!m_searchBox) return;
    // Unlike a chat line, the name is sent as typed and stays in the box after the search.
    const std::string name = m_searchBox->getText();
    if (name.empty()) {
        RootServices::floatingMsg(text("tqd_233"));
        return;
    }
    sendSearch(name);
}

void MainChat::sendSearch(const std::string& name) {
    sendChat(ChatReq::PRIRECORDS_SOUSUO, engine::Array::createWith({engine::String::create(name)}), this,
             engine::callfuncO(&MainChat::onSousuoPriRecords));
}

void MainChat::onSousuoPriRecords(engine::Object* reply) {
    engine::RetainGuard keep(this);
    const ReplyReader answer(reply, ChatReq::PRIRECORDS_SOUSUO);
    // A refused search shows the server's code as a floating message and leaves the current view
    // and partner as they are.
    if (!answer.succeeded()) {
        floatError(answer.code());
        return;
    }
    // Both parts are checked before anything changes, so an incomplete answer cannot replace the
    // partner of an open conversation.
    if (!answer.hasArray(1) || !answer.hasArray(2)) {
        engine::log("MainChat: a search answer without its player or messages");
        floatError(12);
        return;
    }
    PlayerInfo* player = PlayerInfo::create();
    if (!player) return;
    player->loadBasePacket(answer.arrayAt(1));
    // The partner and the channel are set before the store gets the messages:
    // `targetChatListReadyHandler` accepts a finished list only with one of them in place, and it
    // needs the partner for the title.
    setTarget(player);
    m_channel = ChatChannelType::PRIVATE;
    PrivateChatData* store = privateStore();
    if (!store) return;
    store->putNewLianxiRen(player);
    store->putNewPriChatList(player->getPlayerId(), answer.arrayAt(2));
}
