#pragma once

#include <string>

#include "data/RetainPtr.h"
#include "engine/widget/ControlButton.h"
#include "shell/IChatInfo.h"
#include "ui/WQLayer.h"

class ChatMsgItem;
class ImageSlot;
class PlayerInfo;
class PrivateChatMsgItem;
class WQButton;
class WQLabel;
class WQScale9Image;

/// Portraits of the chat rows.
class ChatPortrait {
public:
    ChatPortrait() = delete;

    static constexpr const char* SYSTEM_PORTRAIT = "hero_h_10902";
    /// Touch priority of the rows' portraits, bubbles and buttons.
    static constexpr int kTapPriority = -54;

    /// A player's custom portrait when it is an http or https address on the host of
    /// `Global::PortraiteUploadURL`; "" otherwise (the player's own portrait id shows then).
    [[nodiscard]] static std::string safeCustomPortrait(const PlayerInfo* player);
    /// The portrait slot of a player (quality 0).
    [[nodiscard]] static ImageSlot* forPlayer(const PlayerInfo* player);
    /// Opens the other-player panel of `player` over the chat screen.
    static void openPlayerInfo(const PlayerInfo* player);
};

/// A channel row: the sender's portrait and the bubble, on the right for the user's own lines.
/// A tap on a player's portrait opens the other-player panel; a tap on an invitation's bubble
/// answers it (an apprentice request sends "SJO.BAISHI"; a team-tower invitation goes to the
/// root scene's team-tower entry).
class SingleChatItem : public WQLayer {
public:
    static constexpr float kRowWidth = 640;
    static constexpr float kRowHeight = 117;

    static SingleChatItem* create(const std::string& bubbleName, IChatInfo* record);
    ~SingleChatItem() override;
    void wqviewinit() override;
    void onEnter() override;
    void onExit() override;

    /// Rebuilds the row for another record (the bubble and portrait taps keep working).
    void setNewChatData(const std::string& bubbleName, IChatInfo* record);

    /// Taps of the portrait and the bubble (each checks the tap shows in its list).
    void onPortraitTapped(engine::Object* sender);
    void onBubbleTapped(engine::Object* sender);
    /// The answer to "SJO.BAISHI": 0 sent, 32 already asked, 67 and others their texts.
    void baishiCallBack(engine::Object* reply);

    [[nodiscard]] IChatInfo* getRecord() const { return m_record.get(); }
    [[nodiscard]] ImageSlot* getPortrait() const { return m_portrait; }
    [[nodiscard]] ChatMsgItem* getBubble() const { return m_bubble; }

private:
    SingleChatItem() = default;
    void build();
    void addHandlers();
    void removeHandlers();
    void answerInvitation(const InviteChatInfo& invite);

    ImageSlot* m_portrait = nullptr;
    ChatMsgItem* m_bubble = nullptr;
    RetainPtr<IChatInfo> m_record;
    std::string m_bubbleName;
    bool m_playerRecord = false;
};

/// A conversation row: the writer's portrait and the bubble with the date.
class PrivateChatRecordItem : public WQLayer {
public:
    static PrivateChatRecordItem* create(const std::string& bubbleName, NormalChatInfo* message);
    ~PrivateChatRecordItem() override;
    void wqviewinit() override;
    void onEnter() override;
    void onExit() override;
    void onPortraitTapped(engine::Object* sender);

    [[nodiscard]] ImageSlot* getPortrait() const { return m_portrait; }
    [[nodiscard]] PrivateChatMsgItem* getBubble() const { return m_bubble; }

private:
    PrivateChatRecordItem() = default;

    ImageSlot* m_portrait = nullptr;
    PrivateChatMsgItem* m_bubble = nullptr;
    RetainPtr<NormalChatInfo> m_message;
    std::string m_bubbleName;
};

/// A contact row: portrait, name, date and last line, and the view button that opens the
/// conversation ("seePrivateRecords" [player]).
class SinglePrivateChatItem : public WQLayer {
public:
    static constexpr const char* BTN_VIEW = "btn_chakan_0.png";

    static SinglePrivateChatItem* create(const std::string& bubbleName, PlayerInfo* contact,
                                         PrivateChatInfo* lastMessage);
    ~SinglePrivateChatItem() override;
    void wqviewinit() override;
    void onEnter() override;
    void onExit() override;
    void onPortraitTapped(engine::Object* sender);
    void onViewTapped(engine::Object* sender, engine::ControlEvents event);

    [[nodiscard]] PlayerInfo* getContact() const { return m_contact.get(); }
    [[nodiscard]] WQButton* getViewButton() const { return m_view; }
    [[nodiscard]] ImageSlot* getPortrait() const { return m_portrait; }

private:
    SinglePrivateChatItem() = default;

    WQButton* m_view = nullptr;
    ImageSlot* m_portrait = nullptr;
    WQLabel* m_text = nullptr;
    WQScale9Image* m_bubble = nullptr;
    WQLabel* m_name = nullptr;
    WQLabel* m_date = nullptr;
    RetainPtr<PrivateChatInfo> m_lastMessage;
    RetainPtr<PlayerInfo> m_contact;
    std::string m_bubbleName;
};
