#pragma once

#include <string>

#include "engine/widget/ControlButton.h"
#include "ui/ScrollItemLarge.h"

class SysVipInfo;
class WQButton;
class WQLabel;

/// One VIP level of the VIP page: what it needs, its privileges, its once-only reward and the
/// claim button (claimable, claimed or not reached by `UserVipInfo::canGetRewards`).
class VipItem : public ScrollItemLarge {
public:
    static constexpr float kWidth = 632;
    static constexpr float kHeight = 400;

    static VipItem* create();
    ~VipItem() override;
    void wqviewinit() override {}
    /// Stores the row (retained) and refreshes.
    void setinfo(SysVipInfo* row);
    [[nodiscard]] SysVipInfo* getinfo() const { return m_row; }
    void refresh();
    /// Claims the level's reward: "PO.GET_VIP_REWARD" [level].
    void onGet(engine::Object* sender, engine::ControlEvents event);
    void onGetReward(engine::Object* data);

    [[nodiscard]] WQButton* getButton() const { return m_button; }
    [[nodiscard]] const std::string& getButtonFrame() const { return m_buttonFrame; }
    [[nodiscard]] WQLabel* getLevelLabel() const { return m_level; }

private:
    VipItem() = default;
    void build();

    SysVipInfo* m_row = nullptr;
    WQLabel* m_level = nullptr;
    WQLabel* m_pay = nullptr;
    WQLabel* m_privileges = nullptr;
    WQLabel* m_rewardTitle = nullptr;
    WQLabel* m_reward = nullptr;
    WQButton* m_button = nullptr;
    std::string m_buttonFrame;
};
