#pragma once

#include "engine/widget/ControlButton.h"
#include "ui/WQLayer.h"

namespace engine {
class EditBox;
}
class WQButton;
class WQLabel;

/// The gift-code page of the event hub: the player types a code and redeems it
/// ("HD.USE_LIPINKA"); the rewards open in the reward-list popup.
class GiftCardUseUI : public WQLayer {
public:
    static constexpr float kBoxWidth = 298;
    static constexpr float kBoxHeight = 53;
    static constexpr int kMaxCodeLength = 32;

    static GiftCardUseUI* create();
    ~GiftCardUseUI() override;
    void wqviewinit() override;

    void onRedeem(engine::Object* sender, engine::ControlEvents event);
    void onUseLipinMa(engine::Object* data);
    /// The reward popup closed.
    void onRewardListClosed(engine::Object* event);

    [[nodiscard]] engine::EditBox* getInput() const { return m_input; }
    [[nodiscard]] WQButton* getRedeemButton() const { return m_redeem; }
    /// The text the box held when the reward popup was asked for (tests read it).
    [[nodiscard]] const std::string& getTextAtPopup() const { return m_textAtPopup; }

private:
    GiftCardUseUI() = default;

    engine::EditBox* m_input = nullptr;
    WQButton* m_redeem = nullptr;
    WQLabel* m_title = nullptr;
    std::string m_textAtPopup;
};
