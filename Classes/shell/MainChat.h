#pragma once

#include <string>

#include "engine/widget/ControlButton.h"
#include "ui/FullScreenUI.h"

class ChatTabBtnUI;
class FocusChain;
class IChatInfo;
class List;
class PlayerInfo;
class PrivateChatTitleUI;
class WQButton;

namespace engine {
class Array;
class EditBox;
}  // namespace engine

/// The chat screen: channel tabs, the last 30 lines of the chosen channel (newest at the
/// bottom) and the send bar; on the private channel the contact list with a search bar, which
/// turns into a conversation with its title bar. The root scene makes it on first use and
/// re-targets it afterwards (`Render::showChatUI`).
class MainChat : public FullScreenUI {
public:
    static constexpr const char* TITLE_IMAGE = "liaotian";
    static constexpr const char* BTN_SEND = "btn_send_0.png";
    static constexpr const char* BTN_SEARCH = "sou.png";
    static constexpr float kBarsY = 95;
    static constexpr float kListY = 218;
    static constexpr float kContactListY = 225;
    static constexpr int kMaxInputCharacters = 80;

    static MainChat* create(int channel, bool privateMode, const std::string& targetName);
    ~MainChat() override;
    void wqviewinit() override;
    /// The sheet "main" is there: builds the screen, listens, and in private mode with a name
    /// looks that player up.
    void completeHandler(engine::Object* object);

    /// Stores the channel, the mode and the name; in private mode with a name looks the player
    /// up ("CT.PRSS"), except for the name the screen looked up when it was just made. Nothing
    /// is redrawn.
    void updateChatView(int channel, bool privateMode, const std::string& targetName);
    /// In a conversation back to the contacts; otherwise the replaced panel shows again and the
    /// screen closes ("chatClose").
    void onBackBarClicked(engine::Object* object) override;

    // Taps and notifications (each releases the event it is handed).
    void btnSendTouchHandler(engine::Object* sender, engine::ControlEvents event);
    void btnsousuoTouchHandler(engine::Object* sender, engine::ControlEvents event);
    void onSousuoPriRecords(engine::Object* reply);
    void chatChannelChangedHandler(engine::Object* event);
    void hasNewChatInfoHandler(engine::Object* event);
    void latestChatListReadyHandler(engine::Object* event);
    void targetChatListReadyHandler(engine::Object* event);
    void onSeePrivateRecords(engine::Object* event);
    void returnFromPrirecords(engine::Object* event);
    void deletePriChatListHandler(engine::Object* event);

    /// The bubble of a record of `player`: "chat_bg_self_..." for the user, "chat_bg_other_..."
    /// for others, 1 with the style flag set.
    [[nodiscard]] static std::string getSelScale9Textures(const PlayerInfo* player);
    /// The bubble of a channel record (invitations, GM and notices take "chat_bg_other_1").
    [[nodiscard]] static std::string bubbleFor(const IChatInfo* record);

    [[nodiscard]] int getChannel() const { return m_channel; }
    [[nodiscard]] bool isPrivateMode() const { return m_privateMode; }
    [[nodiscard]] const std::string& getTargetName() const { return m_targetName; }
    [[nodiscard]] PlayerInfo* getTargetPlayer() const { return m_target; }
    [[nodiscard]] engine::Array* getRows() const { return m_rows; }
    [[nodiscard]] List* getList() const { return m_list; }
    [[nodiscard]] int getContentHeight() const { return m_contentHeight; }
    [[nodiscard]] ChatTabBtnUI* getTabBar() const { return m_tabBar; }
    [[nodiscard]] PrivateChatTitleUI* getTitle() const { return m_title; }
    [[nodiscard]] engine::EditBox* getSendBox() const { return m_sendBox; }
    [[nodiscard]] engine::EditBox* getSearchBox() const { return m_searchBox; }
    [[nodiscard]] WQButton* getSendButton() const { return m_sendButton; }
    [[nodiscard]] WQButton* getSearchButton() const { return m_searchButton; }

private:
    MainChat() = default;
    void initControls();
    void initSendBar();
    void initPrivateSousuoBar();
    void initListeners();
    void removeListeners();
    void showSendBar(bool show);
    void showSousuoBar(bool show);
    void initSlotView();
    void refreshSlotView();
    void initPriChatView(engine::Array* list);
    void clearRows();
    void showContactsView();
    void makeList(float y, int height);
    void sendSearch(const std::string& name);
    void setTarget(PlayerInfo* player);
    engine::EditBox* makeBox(const std::string& placeholderId, const engine::Color3B& color, int maxLength);

    int m_channel = 0;
    bool m_privateMode = false;
    std::string m_targetName;
    std::string m_searchedAtStart;  // the name looked up by the screen just made
    ChatTabBtnUI* m_tabBar = nullptr;
    PrivateChatTitleUI* m_title = nullptr;
    engine::EditBox* m_sendBox = nullptr;
    WQButton* m_sendButton = nullptr;
    engine::EditBox* m_searchBox = nullptr;
    WQButton* m_searchButton = nullptr;
    FocusChain* m_sendFocus = nullptr;    // retained
    FocusChain* m_searchFocus = nullptr;  // retained
    PlayerInfo* m_target = nullptr;       // retained
    List* m_list = nullptr;
    engine::Array* m_rows = nullptr;  // retained
    int m_contentHeight = 0;
};
