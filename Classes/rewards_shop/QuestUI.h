#pragma once

#include <array>

#include "engine/widget/ControlButton.h"
#include "ui/FullScreenUI.h"

class TabButton;

/// The quest screen: two tabs, the main quests and the daily actions, under the back bar.
/// Each tab change destroys the shown tab and builds the other anew.
class QuestUI : public FullScreenUI {
public:
    /// The tabs, as the tab bar lists them.
    static constexpr std::array<int, 2> QUEST_TABBTNS{0, 1};
    static constexpr float kTabTitleY = 160;

    static QuestUI* create();
    void wqviewinit() override;

    void showMainQuestUI();
    void showDailyQuestUI();
    void closeAllSubUI();
    /// Rebuilds the shown tab.
    void updateQuestView();
    void onTab(engine::Object* sender, engine::ControlEvents event);
    /// Selects tab 0 (main) or 1 (daily); the selected one does nothing.
    void selectTab(int tab);

    [[nodiscard]] int getSelectedTab() const { return m_selected; }
    [[nodiscard]] TabButton* getTabButton(int i) const { return i >= 0 && i < 2 ? m_tabs[i] : nullptr; }
    /// The shown tab's panel (MainQuestUI or DailyQuestUI), or null.
    [[nodiscard]] WQLayer* getSubUI() const { return m_sub; }

private:
    QuestUI() = default;
    [[nodiscard]] float subPanelY() const;

    std::array<TabButton*, 2> m_tabs{};
    engine::Node* m_tabTitle = nullptr;
    WQLayer* m_sub = nullptr;
    int m_selected = 0;
};
