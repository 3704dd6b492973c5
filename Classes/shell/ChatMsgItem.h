#pragma once

#include <string>

#include "data/RetainPtr.h"
#include "shell/IChatInfo.h"
#include "ui/WQLayer.h"

class WQImage;
class WQLabel;
class WQScale9Image;

/// Measures and looks shared by the chat bubbles.
class ChatBubble {
public:
    ChatBubble() = delete;

    static constexpr int kTextFontSize = 24;
    static constexpr float kTextBoxHeight = 60;
    static constexpr float kBubbleHeight = 108;
    static constexpr float kBubblePadding = 35;
    static constexpr float kTextTop = 33;
    static constexpr float kNameTop = 5;

    /// The text box width for a text `measured` wide: clamped to [300, 490].
    [[nodiscard]] static float textBoxWidth(float measured);
    /// The bubble width of a text box `w` wide: int(w + 35).
    [[nodiscard]] static int bubbleWidth(float textBox);
    /// The width `text` takes in the default font at the bubbles' size, as it is drawn.
    [[nodiscard]] static float measure(const std::string& text);
    /// The bubble picture, sliced by its kind ("chat_bg_self_..." or the others).
    [[nodiscard]] static WQScale9Image* makeBubble(const std::string& name, float width, float height);
    /// True for a plain line of a player (not an invitation, GM message or notice).
    [[nodiscard]] static bool isPlayerRecord(const IChatInfo* record);
    /// True when `record` is a player's line sent by the user.
    [[nodiscard]] static bool isOwnRecord(const IChatInfo* record);
    /// The name colour of a style flag (0xRRGGBB).
    [[nodiscard]] static unsigned int nameColor(int style);
};

/// The sender's name over a bubble: VIP badge and name for players' lines (badge first on the
/// user's own lines), "tqd_229" for GM messages and "tqd_230" for every other record.
class ChatPlayerNameUI : public WQLayer {
public:
    static constexpr int kFontSize = 26;
    static constexpr float kHeight = 30;

    static ChatPlayerNameUI* create(IChatInfo* record);
    void wqviewinit() override;
    [[nodiscard]] int getRealWidth() const { return m_realWidth; }
    [[nodiscard]] WQLabel* getNameLabel() const { return m_name; }
    [[nodiscard]] WQImage* getVipImage() const { return m_vip; }

private:
    ChatPlayerNameUI() = default;

    WQImage* m_vip = nullptr;
    WQLabel* m_name = nullptr;
    RetainPtr<IChatInfo> m_record;
    bool m_playerRecord = false;
    int m_realWidth = 0;
};

/// A channel line's bubble: the sender's name on top, the text below.
class ChatMsgItem : public WQLayer {
public:
    static ChatMsgItem* create(const std::string& bubbleName, IChatInfo* record);
    void wqviewinit() override;
    /// The bubble's width.
    [[nodiscard]] int getRealWidth() const { return m_realWidth; }
    [[nodiscard]] WQLabel* getTextLabel() const { return m_text; }
    [[nodiscard]] WQScale9Image* getBubble() const { return m_bubble; }
    [[nodiscard]] ChatPlayerNameUI* getNameWidget() const { return m_name; }
    [[nodiscard]] IChatInfo* getRecord() const { return m_record.get(); }

private:
    ChatMsgItem() = default;

    WQLabel* m_text = nullptr;
    WQScale9Image* m_bubble = nullptr;
    ChatPlayerNameUI* m_name = nullptr;
    RetainPtr<IChatInfo> m_record;
    std::string m_bubbleName;
    bool m_playerRecord = false;
    int m_realWidth = 0;
};

/// A conversation line's bubble: the date on top, the text below.
class PrivateChatMsgItem : public WQLayer {
public:
    static constexpr int kDateFontSize = 22;

    static PrivateChatMsgItem* create(const std::string& bubbleName, NormalChatInfo* message);
    void wqviewinit() override;
    [[nodiscard]] int getRealWidth() const { return m_realWidth; }
    [[nodiscard]] WQLabel* getTextLabel() const { return m_text; }
    [[nodiscard]] WQLabel* getDateLabel() const { return m_date; }

private:
    PrivateChatMsgItem() = default;

    WQLabel* m_text = nullptr;
    WQScale9Image* m_bubble = nullptr;
    WQLabel* m_date = nullptr;
    RetainPtr<NormalChatInfo> m_message;
    std::string m_bubbleName;
    int m_realWidth = 0;
};
