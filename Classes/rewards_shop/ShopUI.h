#pragma once

#include <array>

#include "engine/widget/ControlButton.h"
#include "ui/FullScreenUI.h"

class HashMap;
class ResLabel;
class SysShopCardInfo;
class SysShopItemInfo;
class TabButton;
class VerticalListUI;
class VipUI;
class WQButton;
class WQLabel;

namespace engine {
class Array;
}

/// The shop: card draws (free draws on a timer), items, cards and the VIP page on four tabs,
/// with the player's ingots and coins and a top-up button. Created, it asks the server for
/// its discounts and builds itself from the answer, then posts "ShopUI.initOKEvent". Every
/// purchase is the server's; the shop checks VIP level, price, limits and bag space first,
/// opens the confirmation boxes of the dialog hub and applies what the replies carry.
class ShopUI : public FullScreenUI {
public:
    static constexpr const char* initOKEvent = "ShopUI.initOKEvent";
    static constexpr int kTabCount = 4;
    static constexpr int kTimeout = 20;

    /// The shop opening on `tab` (0 to 3; another value opens tab 0). Sends
    /// "PO.GET_SHOPDISCOUNT" []. Autoreleased.
    static ShopUI* create(int tab);
    ~ShopUI() override;
    void onExit() override;
    void wqviewinit() override {}
    /// The base behaviour; shown again it also closes the card detail and refreshes its pages.
    void setVisible(bool visible) override;
    /// Both resource labels set and every page refreshed.
    void refresh() override;

    /// Sends "PO.BUY_SHOPCARD" [offer id, count], unchecked (the card detail's buy-again).
    void buyCardAgain(int offerId, int count);

    // Replies and the rows' notices (public for the tests that drive them).
    void onGetShopDiscountInfo(engine::Object* data);
    void onBuyShopCard(engine::Object* data);
    void onBuyShopItem(engine::Object* data);
    void onUseShopItem(engine::Object* data);
    void buyBtnClickedHandler(engine::Object* event);
    void buyItemBtnClickedHandler(engine::Object* event);
    void useItemBtnClickedHandler(engine::Object* event);
    void onResChanged(engine::Object* event);
    /// The answers of the boxes the shop opens.
    void onConfirmHandler(engine::Object* answer);
    void onConfirmBuyItemHandler(engine::Object* answer);
    void onConfirmUseItemHandler(engine::Object* answer);
    void onCloseWarning(engine::Object* answer);
    void onChargeCloseWarning(engine::Object* answer);

    /// True when the player holds `amount` of `type`; otherwise the coin exchange offer
    /// (coins) or the top-up offer (ingots) is shown and false returned.
    bool checkResEnough(int type, int amount);

    void tabBtnTouched(engine::Object* sender, engine::ControlEvents event);
    void selectTab(int tab);

    [[nodiscard]] int getCurrentTab() const { return m_tab; }
    [[nodiscard]] HashMap* getDiscounts() const { return m_discounts; }
    [[nodiscard]] TabButton* getTabButton(int i) const;
    /// The list of tab 0, 1 or 2, or null before it was first shown.
    [[nodiscard]] VerticalListUI* getPage(int tab) const;
    [[nodiscard]] VipUI* getVipPage() const { return m_vipPage; }
    [[nodiscard]] ResLabel* getIngotsLabel() const { return m_ingots; }
    [[nodiscard]] ResLabel* getCoinsLabel() const { return m_coins; }
    [[nodiscard]] WQLabel* getTipLabel() const { return m_tip; }
    [[nodiscard]] WQButton* getChargeButton() const { return m_chargeButton; }
    [[nodiscard]] bool isReady() const { return m_ready; }

private:
    ShopUI() = default;
    void initControls();
    void initTabBtns();
    void updateShopSlotView();
    void refreshSlotView();
    void showVipPage();
    void removeVipPage();
    VerticalListUI* buildPage(int tab);
    void setResLabels();
    void onCharge(engine::Object* sender, engine::ControlEvents event);
    void sendBuyCard(int offerId, int count);
    /// Applies an exchange record from a reply element; false when it is not one.
    static bool applyExchange(engine::Object* element);

    engine::Array* m_tabButtons = nullptr;
    int m_tab = 0;
    ResLabel* m_coins = nullptr;
    ResLabel* m_ingots = nullptr;
    VipUI* m_vipPage = nullptr;
    std::array<VerticalListUI*, 3> m_pages{};
    WQLabel* m_tip = nullptr;
    WQButton* m_chargeButton = nullptr;
    HashMap* m_discounts = nullptr;
    bool m_ready = false;
};
