/*
 * Drives the ticker as a loop of callbacks. A new-line event starts a cycle that pulls a line from
 * Global::chatdata, and each fade or pause ends in a callback that starts the next step, until the
 * store hands back an empty string. m_cycleRunning keeps a second event from starting a parallel
 * loop. connectChatServer has to run first: it creates the store and subscribes to the connection
 * event, whose handler in turn subscribes to new lines.
 */
#include "shell/ChatBarUI.h"

#include "core/Global.h"
#include "core/Render.h"
#include "core/events/ChatEvent.h"
#include "core/events/StreamEvent.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/event/NotificationCenter.h"
#include "engine/event/Touch.h"
#include "net/CNetWorkManager.h"
#include "shell/ChatData.h"
#include "ui/TextFieldManager.h"
#include "ui/WQLabel.h"

namespace {

constexpr engine::Color3B kTickerColor{255, 233, 158};
constexpr engine::Rect kStrip{0.0f, 912.0f, 640.0f, 50.0f};

// Measures with a throwaway label in the ticker's font and size. Returns 0 when no label could be
// made, which fitLine takes as fitting.
float lineWidth(const std::string& line) {
    WQLabel* probe = WQLabel::create(0, 0, line, TextFieldManager::DEFAULT_FONT, ChatBarUI::kFontSize);
    return probe ? probe->getTextWidth() : 0.0f;
}

/// The line cut at a character, with "...", where it would not fit the one-line ticker.
std::string fitLine(const std::string& line) {
    if (lineWidth(line) <= ChatBarUI::kLabelWidth) return line;
    std::vector<std::size_t> cuts;  // byte offsets where a character starts
    // UTF-8 continuation bytes have the top bits 10; skipping them keeps a cut from splitting a
    // character. Offset 0 is left out, so cuts[k - 1] is the byte length of the first k
    // characters.
    for (std::size_t i = 1; i < line.size(); ++i)
        if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) cuts.push_back(i);
    // Binary search for the most characters that fit together with the dots; low == 0 means the
    // dots alone. The midpoint rounds up because low = mid must make progress: with low 4 and high
    // 5, rounding down would give 4 again and never end.
    std::size_t low = 0;
    std::size_t high = cuts.size();
    while (low < high) {
        const std::size_t mid = (low + high + 1) / 2;
        if (lineWidth(line.substr(0, cuts[mid - 1]) + "...") <= ChatBarUI::kLabelWidth)
            low = mid;
        else
            high = mid - 1;
    }
    return (low == 0 ? std::string() : line.substr(0, cuts[low - 1])) + "...";
}

}  // namespace

ChatBarUI* ChatBarUI::create() { return finishCreate(new ChatBarUI()); }

ChatBarUI::~ChatBarUI() {
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    setTouchEnabled(false);
}

void ChatBarUI::wqviewinit() {
    m_label = TextFieldManager::createCommonText(kLabelWidth, kLabelHeight, "", TextFieldManager::DEFAULT_FONT,
                                                 kFontSize, kTickerColor);
    m_label->sethAlign(engine::TextHAlignment::Left);
    // Starts invisible, so that the first line has something to fade in from.
    m_label->setOpacity(0);
    m_label->setxas3(0);
    m_label->setyas3(0);
    addChild(m_label);
    setTouchMode(TouchMode::AllAtOnce);
    setTouchEnabled(true);
}

void ChatBarUI::connectChatServer() {
    CNetWorkManager* network = Global::getNetworkManager();
    // Handlers, observer and store are all in place before connect is called, so that an early
    // answer finds them ready.
    if (network) network->getChatManager()->initHandlers();
    engine::NotificationCenter::getInstance()->addObserver(this, engine::callfuncO(&ChatBarUI::onChatServerConnected),
                                                           StreamEvent::CHATSERVER_CONNECTED);
    ChatData* store = ChatData::create();
    if (store) store->retain();
    engine::safeRelease(Global::chatdata);
    Global::chatdata = store;
    if (network) network->getChatManager()->connect(Global::CHAT_SERVER_HOST, Global::CHAT_SERVER_PORT);
}

void ChatBarUI::onChatServerConnected(engine::Object* event) {
    // Lines filed before this point still wait at the store's cursor; the next new line starts a
    // cycle that shows them first.
    engine::NotificationCenter::getInstance()->addObserver(this, engine::callfuncO(&ChatBarUI::newChatTextNeedShow),
                                                           ChatEvent::NEWCHATTEXT_NEEDSHOW);
    if (event) event->release();
}

void ChatBarUI::newChatTextNeedShow(engine::Object* event) {
    // One cycle at a time: a running one takes this line when its own line has gone.
    if (!m_cycleRunning) beginShowChatText();
    if (event) event->release();
}

void ChatBarUI::beginShowChatText() {
    if (!Global::chatdata) {
        m_cycleRunning = false;
        return;
    }
    showChatText(Global::chatdata->getNextChatStr());
}

void ChatBarUI::showChatText(const std::string& text) {
    if (!m_label || text.empty()) {
        // Clearing the flag lets the next new-line event start a cycle again.
        m_cycleRunning = false;
        return;
    }
    m_cycleRunning = true;
    m_label->setString(fitLine(text));
    m_label->stopAllActions();
    m_label->runAction(
        engine::Sequence::create({engine::FadeTo::create(kFadeSeconds, 255),
                                  engine::CallFunc::create(this, engine::callfunc(&ChatBarUI::onShowedChattext))}));
}

void ChatBarUI::onShowedChattext() {
    if (!m_label) return;
    m_label->runAction(
        engine::Sequence::create({engine::DelayTime::create(kStaySeconds),
                                  engine::CallFunc::create(this, engine::callfunc(&ChatBarUI::beginHideChattext))}));
}

void ChatBarUI::beginHideChattext() {
    if (!m_label) return;
    m_label->runAction(
        engine::Sequence::create({engine::FadeTo::create(kFadeSeconds, 0),
                                  engine::CallFunc::create(this, engine::callfunc(&ChatBarUI::onHidedChattext))}));
}

// Closes the loop without waiting for an event, so lines that arrived meanwhile follow on. One
// full round takes 0.5 + 1.5 + 0.5 = 2.5 s.
void ChatBarUI::onHidedChattext() { beginShowChatText(); }

bool ChatBarUI::isPtInRange(const engine::Point& point) const {
    return kStrip.containsPoint(convertToNodeSpace(point));
}

void ChatBarUI::onTouchesEnded(const std::vector<engine::Touch*>& touches) {
    if (!NeedReactTouchesEnd(touches)) return;
    if (Global::render) Global::render->showChatUI(0, false, "", nullptr);
}
