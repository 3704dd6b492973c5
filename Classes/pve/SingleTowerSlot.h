#pragma once

#include "data/RetainPtr.h"
#include "engine/widget/ControlButton.h"
#include "ui/ScrollItemLarge.h"

class SysTowerInfo;
class UserTowerInfo;
class WQButton;
class WQLabel;

/// One single tower in the tower screen's list: picture, name, level needed, description,
/// rewards, layers passed of 25, a reset and an enter button. Posts "resetSingleTower" and
/// "loginSingleTower" [tower id].
class SingleTowerSlot : public ScrollItemLarge {
public:
    static constexpr float kWidth = 620;
    static constexpr float kHeight = 280;

    /// The row of `tower` (retained) with the player's record of it (retained; may be null).
    static SingleTowerSlot* create(SysTowerInfo* tower, UserTowerInfo* record);
    void wqviewinit() override;
    void onExit() override;

    /// The tower row's "id"; 0 without a row.
    [[nodiscard]] int getTowerId() const;
    /// Takes a new record: refreshes the progress and the enter button.
    void setTowerInfo(UserTowerInfo* record);

    void onButton(engine::Object* sender, engine::ControlEvents event);

    [[nodiscard]] WQButton* getResetButton() const { return m_reset; }
    [[nodiscard]] WQButton* getEnterButton() const { return m_enter; }
    [[nodiscard]] WQLabel* getProgressLabel() const { return m_progress; }

private:
    SingleTowerSlot() = default;
    [[nodiscard]] bool levelTooLow() const;

    RetainPtr<SysTowerInfo> m_tower;
    RetainPtr<UserTowerInfo> m_record;
    WQButton* m_reset = nullptr;
    WQButton* m_enter = nullptr;
    WQLabel* m_progress = nullptr;
};
