#pragma once

#include <string>

#include "engine/widget/ControlButton.h"
#include "ui/ListItem.h"

class ResLabel;
class SysShopItemInfo;
class WQButton;
class WQImage;
class WQLabel;

/// One item offer of the shop (620 x 228): icon, name, description, times bought against the
/// limit, price of the next purchase, the amount held and its use and buy buttons as the
/// row's show mode asks. The buy button posts "buyItemBtnClicked" [row]; the use button calls
/// the owner's callback when one was given (the flower panel), else posts
/// "useItemBtnClicked" [row].
class ShopItemSlot : public ListItem {
public:
    static constexpr float kWidth = 620;
    static constexpr float kHeight = 228;

    /// A row; the argument is not used. Autoreleased.
    static ShopItemSlot* create(engine::Object* unused = nullptr);
    ~ShopItemSlot() override;
    void wqviewinit() override {}
    /// Builds the row for a `SysShopItemInfo`, the old view cleared first.
    void setData(engine::Object* data) override;
    /// Re-reads times bought, price, amount held, the button frames and the use button's state.
    void refresh() override;
    void clear() override;
    void setisinsendflower(bool inFlowerPanel) { m_inSendFlower = inFlowerPanel; }
    [[nodiscard]] bool getisinsendflower() const { return m_inSendFlower; }

    [[nodiscard]] SysShopItemInfo* getRow() const { return m_row; }
    [[nodiscard]] WQButton* getBuyButton() const { return m_buyButton; }
    [[nodiscard]] WQButton* getUseButton() const { return m_useButton; }
    [[nodiscard]] WQLabel* getBoughtLabel() const { return m_bought; }
    [[nodiscard]] WQLabel* getOwnedLabel() const { return m_owned; }
    [[nodiscard]] ResLabel* getPriceLabel() const { return m_price; }

    /// The bought-count text of a row: times bought + "/" + the VIP limit when limited, else
    /// + "/9999" unless the show mode is 3 ("0/0").
    [[nodiscard]] static std::string boughtText(const SysShopItemInfo* row);
    /// Times the player bought the item.
    [[nodiscard]] static int timesBought(const SysShopItemInfo* row);

private:
    ShopItemSlot() = default;
    void onBuy(engine::Object* sender, engine::ControlEvents event);
    void onUse(engine::Object* sender, engine::ControlEvents event);
    void updateUseEnabled();
    [[nodiscard]] int owned() const;
    [[nodiscard]] bool showsUseAndBuy() const;

    SysShopItemInfo* m_row = nullptr;  // retained
    bool m_inSendFlower = false;
    WQLayer* m_icon = nullptr;
    WQLabel* m_name = nullptr;
    WQLabel* m_desc = nullptr;
    WQLabel* m_bought = nullptr;
    ResLabel* m_price = nullptr;
    WQImage* m_badge = nullptr;
    WQLabel* m_owned = nullptr;
    WQButton* m_buyButton = nullptr;
    WQButton* m_useButton = nullptr;
};
