#pragma once

#include <string>

#include "engine/widget/ControlButton.h"
#include "ui/PopUI.h"

namespace engine {
class Array;
}
class ResLabel;
class SysShopItemInfo;
class WQButton;
class WQCallbackContainer;
class WQLabel;

/// The coin exchange box: one exchange of ingots for coins from a shop row, showing today's
/// price, what is received and the uses left today. It talks to no server: exchanging and
/// closing call the caller back with [0 exchange / 1 closed, the user-data array] and post
/// "DuiqianDialog.close" with the box as the object.
class DuiqianDialog : public PopUI {
public:
    static inline const std::string CLOSE = "DuiqianDialog.close";

    /// A box for `item` (held while the box lives). Callers always give the user data (an
    /// array holding the row's id); it is retained until the callback ran. The target is held
    /// weakly. Autoreleased.
    static DuiqianDialog* create(engine::Object* target, SysShopItemInfo* item, engine::SelCallFuncO selector,
                                 engine::Array* userData);
    ~DuiqianDialog() override;

    void wqviewinit() override;
    /// The exchange button: result 0.
    void okHandler(engine::Object* sender, engine::ControlEvents event);
    /// The frame's close button: result 1.
    void returnHandler() override;

    /// Exchanges made today: the count of the row's item in the player's item record.
    [[nodiscard]] int getTodayCount() const;
    [[nodiscard]] ResLabel* getPriceLabel() const { return m_priceLabel; }
    [[nodiscard]] ResLabel* getRewardLabel() const { return m_rewardLabel; }
    [[nodiscard]] WQLabel* getUsesLabel() const { return m_usesLabel; }
    [[nodiscard]] WQButton* getExchangeButton() const { return m_exchangeButton; }

private:
    DuiqianDialog();
    void answer(int result);

    engine::Object* m_item = nullptr;
    WQButton* m_exchangeButton = nullptr;
    ResLabel* m_priceLabel = nullptr;
    ResLabel* m_rewardLabel = nullptr;
    WQLabel* m_usesLabel = nullptr;
    WQCallbackContainer* m_callback = nullptr;
    engine::Array* m_userData = nullptr;
};
