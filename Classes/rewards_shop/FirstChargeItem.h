#pragma once

#include <string>

#include "engine/widget/ControlButton.h"
#include "ui/ScrollItemLarge.h"

class WQButton;

/// The first-charge card of the VIP page: its three rewards and the claim button, claimable
/// (state 1), claimed (2) or not reached (any other state).
class FirstChargeItem : public ScrollItemLarge {
public:
    static constexpr float kWidth = 632;
    static constexpr float kHeight = 370;

    static FirstChargeItem* create();
    void wqviewinit() override;
    void refresh();
    /// Claims the reward: "PO.GET_FIRST_CHARGE_REWARD" [].
    void onGet(engine::Object* sender, engine::ControlEvents event);
    /// The claim's answer; the card refreshes itself after it.
    void onGetReward(engine::Object* data);

    [[nodiscard]] WQButton* getButton() const { return m_button; }
    [[nodiscard]] const std::string& getButtonFrame() const { return m_buttonFrame; }

private:
    FirstChargeItem() = default;
    void onOtherIcons(engine::Object* path);
    void onHeroIcons(engine::Object* path);

    WQButton* m_button = nullptr;
    std::string m_buttonFrame;
    bool m_otherShown = false;
    bool m_heroShown = false;
};
