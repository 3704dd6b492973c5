#pragma once

#include "ui/PopUI.h"

class SysQuestInfo;
class WQButton;
class WQImage;
class WQLabel;

/// The popup of the current main-line quest: its name, description and reward, and one button
/// that claims the reward of a finished quest (then shows the next main quest in place, or
/// the quest screen after the last) or leads to where the quest is done. Its endings post
/// "SingleMainQuestUI.CLOSE"; the hub removes it.
class SingleMainQuestUI : public PopUI {
public:
    static constexpr const char* CLOSE = "SingleMainQuestUI.CLOSE";

    static SingleMainQuestUI* create();
    ~SingleMainQuestUI() override;
    void wqviewinit() override;
    void returnHandler() override;

    /// Shows `quest` (retained); a null quest changes nothing.
    void setquestinfo(SysQuestInfo* quest);
    [[nodiscard]] SysQuestInfo* getquestinfo() const { return m_quest; }

    void onButton(engine::Object* sender, engine::ControlEvents event);
    /// The reply of "PO.GET_QUEST_REWARD".
    void onGetReward(engine::Object* data);

    [[nodiscard]] WQButton* getButton() const { return m_button; }
    [[nodiscard]] WQLabel* getNameLabel() const { return m_name; }
    [[nodiscard]] WQLabel* getDescriptionLabel() const { return m_description; }
    [[nodiscard]] WQLabel* getRewardLabel() const { return m_reward; }

private:
    SingleMainQuestUI() = default;
    void buildIcon();
    void placeButton();
    static void postClose();

    SysQuestInfo* m_quest = nullptr;
    WQLabel* m_name = nullptr;
    WQLabel* m_description = nullptr;
    WQLabel* m_reward = nullptr;
    WQLayer* m_icon = nullptr;
    WQButton* m_button = nullptr;
};
