#pragma once

#include <string>

#include "data/RetainPtr.h"
#include "engine/widget/ControlButton.h"
#include "ui/WQLayer.h"

class DailyActionListUI;
class DailyActionRewardUI;
class List;
class WQButton;
class WQImage;
class WQLabel;

namespace engine {
class Array;
}

/// One daily action: its text, points and progress, and a button to where it is done (inert
/// once the action reached its limit, when the texts turn red).
class DailyQuestItem : public WQLayer {
public:
    static constexpr float WIDTH = 590;
    static constexpr float HEIGHT = 40;

    static DailyQuestItem* create();
    void setaction(int type) { m_action = type; }
    [[nodiscard]] int getaction() const { return m_action; }
    /// Rebuilds the row from its three texts (the action type set first).
    void setText(const std::string& text, const std::string& points, const std::string& progress);
    void onButton(engine::Object* sender, engine::ControlEvents event);

    [[nodiscard]] WQLabel* getTextLabel() const { return m_text; }
    [[nodiscard]] WQLabel* getProgressLabel() const { return m_progress; }
    [[nodiscard]] WQButton* getButton() const { return m_button; }

private:
    DailyQuestItem() = default;

    int m_action = 0;
    WQLabel* m_text = nullptr;
    WQLabel* m_points = nullptr;
    WQLabel* m_progress = nullptr;
    WQButton* m_button = nullptr;
};

/// The list of the day's actions with its header and the player's points.
class DailyActionListUI : public WQLayer {
public:
    static constexpr float ITEM_GAP = 5;

    static DailyActionListUI* create();
    /// Rebuilds everything from the action table and the player's daily actions.
    void refresh();

    [[nodiscard]] engine::Array* getRows() const { return m_rows.get(); }
    [[nodiscard]] WQLabel* getPointsLabel() const { return m_pointsLine; }
    [[nodiscard]] WQLabel* getHeader(int i) const { return i >= 0 && i < 4 ? m_headers[i] : nullptr; }

private:
    DailyActionListUI() = default;

    RetainPtr<engine::Array> m_rows;
    List* m_list = nullptr;
    WQLabel* m_headers[4] = {};
    WQLabel* m_pointsLine = nullptr;
};

/// One reward chest: its points threshold, its icon (the hit area) and the claimed mark.
class DailyActionRewardItem : public WQLayer {
public:
    static DailyActionRewardItem* create();
    /// Sets the threshold and builds the chest.
    void settargetpt(int points);
    [[nodiscard]] int gettargetpt() const { return m_points; }
    /// Adds the claimed mark.
    void showGotIcon();
    void onTouchEnded(engine::Touch* touch) override;
    /// The reply of "PO.GET_DAILYACTION_REWARD".
    void onGetReward(engine::Object* data);
    /// A tap on the chest: refused below its points or when claimed, else the claim.
    void claim();

    [[nodiscard]] bool hasGotIcon() const { return m_got != nullptr; }
    [[nodiscard]] WQImage* getIcon() const { return m_icon; }

private:
    DailyActionRewardItem() = default;

    int m_points = 0;
    WQImage* m_icon = nullptr;
    WQLabel* m_label = nullptr;
    WQImage* m_got = nullptr;
};

/// The four reward chests.
class DailyActionRewardUI : public WQLayer {
public:
    static DailyActionRewardUI* create();
    void refresh();
    [[nodiscard]] DailyActionRewardItem* getChest(int i) const { return i >= 0 && i < 4 ? m_chests[i] : nullptr; }

private:
    DailyActionRewardUI() = default;
    DailyActionRewardItem* m_chests[4] = {};
};

/// The daily tab of the quest screen: asks the server for the day's actions each time it is
/// built and shows them with the four chests; rebuilt on "DailyActionChanged".
class DailyQuestUI : public WQLayer {
public:
    static DailyQuestUI* create();
    ~DailyQuestUI() override;
    void wqviewinit() override;
    /// The reply of "PO.GET_DAILYACTION_INFO".
    void onGetInfo(engine::Object* data);
    void refresh();
    /// Observer of "DailyActionChanged".
    void onChanged(engine::Object* event);

    [[nodiscard]] DailyActionListUI* getListPanel() const { return m_list; }
    [[nodiscard]] DailyActionRewardUI* getRewardPanel() const { return m_rewards; }
    [[nodiscard]] bool isLoaded() const { return m_loaded; }

private:
    DailyQuestUI() = default;

    DailyActionListUI* m_list = nullptr;
    DailyActionRewardUI* m_rewards = nullptr;
    bool m_loaded = false;
};
