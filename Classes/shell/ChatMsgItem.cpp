/*
 * Builds chat bubbles by measuring the text, clamping its width, stretching a background to match
 * and placing the parts. Channel and conversation items share addBubble for background and text;
 * the first then adds a name widget, the second a date. Both lay the parts out differently for the
 * player's own messages, which they recognise by comparing the sender's id with GlobalData::user.
 * The create functions store the record before finishCreate, since wqviewinit reads it.
 */
#include "shell/ChatMsgItem.h"

#include <algorithm>
#include <typeinfo>

#include "core/DateUtil.h"
#include "core/GlobalData.h"
#include "core/TextManager.h"
#include "data/UserData.h"
#include "engine/scene/Label.h"
#include "shell/ChatDefine.h"
#include "ui/TextFieldManager.h"
#include "ui/WQImage.h"
#include "ui/WQLabel.h"
#include "ui/WQScale9Image.h"

namespace {

constexpr engine::Rect kSelfInsets{13, 13, 24, 64};
constexpr engine::Rect kOtherInsets{33, 13, 20, 63};

std::string text(const char* id) { return TextManager::getInstance()->getTextByTid(id); }

/// Natural width of `line` in the default font at nominal `size`.
float naturalWidth(const std::string& line, int size) {
    WQLabel* probe = WQLabel::create(0, 0, line, TextFieldManager::DEFAULT_FONT, size);
    return probe ? probe->getTextWidth() : 0.0f;
}

WQLabel* topLeftLabel(float w, float h, const std::string& line, int size, const engine::Color3B& color) {
    WQLabel* label = TextFieldManager::createCommonText(w, h, line, TextFieldManager::DEFAULT_FONT, size, color);
    label->sethAlign(engine::TextHAlignment::Left);
    label->setvAlign(engine::TextVAlignment::Top);
    return label;
}

// The bubble and its text, common to a channel line and a conversation line; the text box's
// width is returned, the bubble's width set.
struct BubbleParts {
    WQScale9Image* bubble = nullptr;
    WQLabel* text = nullptr;
    float textWidth = 0;
    int realWidth = 0;
};

// The background goes in before the text so that the text is drawn over it. The text's horizontal
// offset and alignment are left to the caller, as they depend on whose message it is. Without a
// background image the text is still added.
BubbleParts addBubble(WQLayer* item, const std::string& bubbleName, const std::string& content) {
    BubbleParts parts;
    parts.textWidth = ChatBubble::textBoxWidth(ChatBubble::measure(content));
    parts.realWidth = ChatBubble::bubbleWidth(parts.textWidth);
    parts.bubble = ChatBubble::makeBubble(bubbleName, static_cast<float>(parts.realWidth), ChatBubble::kBubbleHeight);
    if (parts.bubble) {
        parts.bubble->setxas3(0);
        parts.bubble->setyas3(0);
        item->addChild(parts.bubble);
    }
    parts.text = topLeftLabel(parts.textWidth, ChatBubble::kTextBoxHeight, content, ChatBubble::kTextFontSize,
                              TextFieldManager::BLACK_TEXT_COLOR);
    parts.text->setyas3(ChatBubble::kTextTop);
    item->addChild(parts.text);
    return parts;
}

}  // namespace

// Text measured at 200 gets the minimum of 300, 400 stays 400, and 700 is held to 490.
float ChatBubble::textBoxWidth(float measured) {
    return std::clamp(measured, ChatDefine::MIN_TEXTPIXWIDTH, ChatDefine::MAX_TEXTPIXWIDTH);
}

// The cast drops any fraction, so the bubble is a whole number of units wide.
int ChatBubble::bubbleWidth(float textBox) { return static_cast<int>(textBox + kBubblePadding); }

float ChatBubble::measure(const std::string& line) { return naturalWidth(line, kTextFontSize); }

WQScale9Image* ChatBubble::makeBubble(const std::string& name, float width, float height) {
    // rfind from position 0 tests only the start of the name. An image for the player's own side
    // must keep this prefix, or it is stretched with the other side's insets.
    const bool self = name.rfind("chat_bg_self", 0) == 0;
    return WQScale9Image::createScaleImage(name, width, height, 1.0f, self ? kSelfInsets : kOtherInsets);
}

// Compares the exact dynamic type, so a class derived from NormalChatInfo does not count, although
// dynamic_cast would accept it. The static casts to NormalChatInfo in isOwnRecord and
// ChatPlayerNameUI rely on this check.
bool ChatBubble::isPlayerRecord(const IChatInfo* record) { return record && typeid(*record) == typeid(NormalChatInfo); }

bool ChatBubble::isOwnRecord(const IChatInfo* record) {
    // Until the user data exists, each record is treated as someone else's.
    if (!isPlayerRecord(record) || !GlobalData::user) return false;
    return static_cast<const NormalChatInfo*>(record)->getSender()->getPlayerId() == GlobalData::user->getUserId();
}

unsigned int ChatBubble::nameColor(int style) {
    // Any positive flag maps to 1, so a flag of 3 does not read past the two-entry colour table;
    // zero and negative flags take the first colour.
    const std::size_t index = style > 0 ? 1 : 0;
    return static_cast<unsigned int>(ChatDefine::NAME_COLOR[index]);
}

// --- name ---------------------------------------------------------------------------------------

ChatPlayerNameUI* ChatPlayerNameUI::create(IChatInfo* record) {
    auto* widget = new ChatPlayerNameUI();
    widget->m_record.reset(record);
    widget->m_playerRecord = ChatBubble::isPlayerRecord(record);
    return finishCreate(widget);
}

void ChatPlayerNameUI::wqviewinit() {
    if (!m_playerRecord) {
        // No player stands behind this record, so a fixed text serves as the name: one for GM
        // records, the other for the rest, a null record included.
        const bool gm = dynamic_cast<const GmChatInfo*>(m_record.get()) != nullptr;
        const std::string name = text(gm ? "tqd_229" : "tqd_230");
        const float width = naturalWidth(name, kFontSize);
        m_name = topLeftLabel(width, kHeight, name, kFontSize,
                              engine::Color3B::fromInt(static_cast<unsigned int>(ChatDefine::NAME_COLOR[1])));
        addChild(m_name);
        m_realWidth = static_cast<int>(width);
        return;
    }
    const PlayerInfo* sender = static_cast<NormalChatInfo*>(m_record.get())->getSender();
    // The label is made exactly as wide as the name, so that the badge can be placed directly
    // behind it.
    const float nameWidth = naturalWidth(sender->getName(), kFontSize);
    m_name = topLeftLabel(nameWidth, kHeight, sender->getName(), kFontSize,
                          engine::Color3B::fromInt(ChatBubble::nameColor(sender->getStyleFlag())));
    addChild(m_name);
    // Stays 0 without a VIP level or when the image cannot be made; the name then starts at 0 and
    // alone sets the real width.
    float vipWidth = 0;
    if (sender->getVipLevel() > 0) {
        m_vip = WQImage::create("vip" + std::to_string(sender->getVipLevel()) + "_icon.png");
        if (m_vip) {
            vipWidth = m_vip->getContentSize().width;
            addChild(m_vip);
        }
    }
    // Own lines put the badge before the name, others after it. With a name 80 wide and a badge of
    // 30, an own name starts at 30, while another player's badge starts at 80; the real width is
    // 110 either way.
    if (ChatBubble::isOwnRecord(m_record.get())) {
        if (m_vip) m_vip->setxas3(0);
        m_name->setxas3(vipWidth);
    } else {
        m_name->setxas3(0);
        if (m_vip) m_vip->setxas3(nameWidth);
    }
    m_realWidth = static_cast<int>(nameWidth + vipWidth);
}

// --- channel bubble -------------------------------------------------------------------------------

ChatMsgItem* ChatMsgItem::create(const std::string& bubbleName, IChatInfo* record) {
    auto* item = new ChatMsgItem();
    item->m_bubbleName = bubbleName;
    item->m_record.reset(record);
    item->m_playerRecord = ChatBubble::isPlayerRecord(record);
    return finishCreate(item);
}

void ChatMsgItem::wqviewinit() {
    const std::string content = m_record ? m_record->getchatcontent() : "";
    const BubbleParts parts = addBubble(this, m_bubbleName, content);
    const float w = parts.textWidth;
    m_realWidth = parts.realWidth;
    m_bubble = parts.bubble;
    m_text = parts.text;
    m_name = ChatPlayerNameUI::create(m_record.get());
    m_name->setyas3(ChatBubble::kNameTop);
    addChild(m_name);
    if (ChatBubble::isOwnRecord(m_record.get())) {
        m_text->setxas3(5);
        // Own text shorter than the limit is set against the right edge, which shows most when a
        // short line sits in the 300 minimum. At 490 the text is at least as wide as its box, so
        // it starts from the left.
        m_text->sethAlign(w >= ChatDefine::MAX_TEXTPIXWIDTH ? engine::TextHAlignment::Left
                                                            : engine::TextHAlignment::Right);
        // Makes the name end where the text box ends, at w + 5: with w 300 and a name 110 wide it
        // starts at 195 and ends at 305.
        m_name->setxas3(w - static_cast<float>(m_name->getRealWidth()) + 5);
    } else {
        m_text->setxas3(30);
        m_name->setxas3(30);
    }
    // The width follows the text, while the height is the same for each item, however long its
    // content.
    SetRealSize(engine::Size{static_cast<float>(m_realWidth), ChatBubble::kBubbleHeight});
}

// --- conversation bubble -------------------------------------------------------------------------

PrivateChatMsgItem* PrivateChatMsgItem::create(const std::string& bubbleName, NormalChatInfo* message) {
    auto* item = new PrivateChatMsgItem();
    item->m_bubbleName = bubbleName;
    item->m_message.reset(message);
    return finishCreate(item);
}

void PrivateChatMsgItem::wqviewinit() {
    // A null message still gives a bubble of minimum width, with empty text and an empty date.
    const std::string content = m_message ? m_message->getText() : "";
    const BubbleParts parts = addBubble(this, m_bubbleName, content);
    const float w = parts.textWidth;
    m_realWidth = parts.realWidth;
    m_bubble = parts.bubble;
    m_text = parts.text;
    const std::string date = m_message ? DateUtil::getDateFullStr(m_message->getTime()) : "";
    // Measured at the date's own font size, since the right-hand placement below subtracts this
    // width.
    const float dateWidth = naturalWidth(date, kDateFontSize);
    m_date = topLeftLabel(dateWidth, ChatPlayerNameUI::kHeight, date, kDateFontSize,
                          TextFieldManager::DEFAULT_BLACK_TEXT_COLOR);
    m_date->setyas3(ChatBubble::kNameTop);
    addChild(m_date);
    // Compares the ids directly instead of calling isOwnRecord, whose exact type check would turn
    // down a message of a class derived from NormalChatInfo.
    const bool own =
        m_message && GlobalData::user && m_message->getSender()->getPlayerId() == GlobalData::user->getUserId();
    if (own) {
        m_text->setxas3(5);
        m_text->sethAlign(w >= ChatDefine::MAX_TEXTPIXWIDTH ? engine::TextHAlignment::Left
                                                            : engine::TextHAlignment::Right);
        // The date's centre sits at w - width / 2: it ends where the text box ends.
        m_date->setxas3(w - dateWidth);
    } else {
        m_text->setxas3(30);
        m_date->setxas3(30);
    }
    SetRealSize(engine::Size{static_cast<float>(m_realWidth), ChatBubble::kBubbleHeight});
}
