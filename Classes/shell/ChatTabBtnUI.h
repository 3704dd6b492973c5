#pragma once

#include <vector>

#include "engine/widget/ControlButton.h"
#include "ui/WQLayer.h"

class List;
class TabButton;

/// The chat screen's channel tabs: world, all, private, notice and system. A tap on another
/// tab selects it and posts "chatChannelChanged" [its channel]; the current tab does nothing.
class ChatTabBtnUI : public WQLayer {
public:
    static constexpr float kTabWidth = 120;
    static constexpr float kTabHeight = 60;

    /// The bar with the tab of `channel` selected (the first when it has none).
    static ChatTabBtnUI* create(int channel);
    ~ChatTabBtnUI() override;
    void wqviewinit() override;

    /// The tab at position `index` was tapped.
    void selectTab(int index);
    void onTabTapped(engine::Object* sender, engine::ControlEvents event);

    [[nodiscard]] int getCurrentTab() const { return m_current; }
    [[nodiscard]] const std::vector<TabButton*>& getTabs() const { return m_tabs; }

private:
    ChatTabBtnUI() = default;

    List* m_list = nullptr;
    int m_current = 0;
    std::vector<TabButton*> m_tabs;  // retained
};

class PlayerInfo;
class WQButton;
class WQLabel;

/// The conversation's title: the partner's name, the back button ("returnFromRecords") and
/// the delete button, which asks first and then posts "delPrichatlist" [partner id].
class PrivateChatTitleUI : public WQLayer {
public:
    static constexpr const char* BTN_BACK = "btn_fanhui_green_0.png";
    static constexpr const char* BTN_DELETE = "btn_delete_0.png";

    static PrivateChatTitleUI* create(PlayerInfo* partner);
    ~PrivateChatTitleUI() override;
    void wqviewinit() override;
    void setTargetPlayer(PlayerInfo* partner);

    void onButton(engine::Object* sender, engine::ControlEvents event);
    /// The delete confirmation's answer: [0 OK / 1 cancel].
    void onDeleteAnswer(engine::Object* result);

    [[nodiscard]] PlayerInfo* getPartner() const { return m_partner; }
    [[nodiscard]] WQLabel* getNameLabel() const { return m_name; }

private:
    PrivateChatTitleUI() = default;

    WQButton* m_back = nullptr;
    WQButton* m_delete = nullptr;
    WQLabel* m_name = nullptr;
    PlayerInfo* m_partner = nullptr;  // retained
};
