#pragma once

#include <string>
#include <vector>

#include "ui/WQLayer.h"

class WQLabel;

/// The one-line chat ticker at the bottom of the main screen. Creating it and calling
/// `connectChatServer` opens the player's chat: a new chat store in `Global::chatdata`, the chat
/// connection's handlers, the connection itself. Once the chat server has taken the player,
/// every line that joins the all-channels list fades in for 0.5 s, stays 1.5 s and fades out
/// for 0.5 s, one after another. A touch ending with one finger on its strip opens the chat
/// screen on the world channel.
class ChatBarUI : public WQLayer {
public:
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kStaySeconds = 1.5f;
    static constexpr float kLabelWidth = 620;
    static constexpr float kLabelHeight = 30;
    static constexpr int kFontSize = 22;

    static ChatBarUI* create();
    ~ChatBarUI() override;
    void wqviewinit() override;

    /// Registers the chat handlers, makes a new chat store (releasing the old one) and connects
    /// the chat connection to the chosen server's chat host.
    void connectChatServer();
    /// "chatserverConnected": from now on new lines are shown. Releases the event.
    void onChatServerConnected(engine::Object* event);
    /// "newchattextNeedShow": starts a cycle unless one runs (that one takes the line when
    /// its own ends). Releases the event.
    void newChatTextNeedShow(engine::Object* event);
    /// Shows the store's next ticker line; with none the cycle ends.
    void beginShowChatText();
    /// Fades `text` in; an empty text ends the cycle.
    void showChatText(const std::string& text);

    /// The strip: x 0 to 640, y 912 to 962 in the bar's own bottom-up coordinates.
    [[nodiscard]] bool isPtInRange(const engine::Point& point) const override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;

    [[nodiscard]] WQLabel* getLabel() const { return m_label; }
    /// True while a line fades in, stays or fades out.
    [[nodiscard]] bool isCycleRunning() const { return m_cycleRunning; }

private:
    ChatBarUI() = default;
    void onShowedChattext();
    void beginHideChattext();
    void onHidedChattext();

    WQLabel* m_label = nullptr;
    bool m_cycleRunning = false;
};
