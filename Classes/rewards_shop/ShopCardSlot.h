#pragma once

#include <string>

#include "core/HashMap.h"
#include "engine/widget/ControlButton.h"
#include "ui/ListItem.h"

class DeleteLabel;
class ResLabel;
class SysShopCardInfo;
class UserBuyShopCardInfo;
class WQButton;
class WQImage;
class WQLabel;

/// One card offer of the shop (620 x 180): name, notice (VIP level needed or the free-draw
/// countdown), icon, description, price after discount, the discount mark with the full
/// price struck through, the first-draw badge and the buy button, which posts
/// "buyBtnClicked" [row]. A row with a free period follows the one-second tick while its
/// countdown runs.
class ShopCardSlot : public ListItem {
public:
    static constexpr float kWidth = 620;
    static constexpr float kHeight = 180;

    /// A row reading its percent from `discounts` (not owned; may be null). Autoreleased.
    static ShopCardSlot* create(HashMap* discounts);
    ~ShopCardSlot() override;

    void wqviewinit() override {}
    /// Builds the row for a `SysShopCardInfo`, the old view cleared first.
    void setData(engine::Object* data) override;
    /// Re-reads percent, notice, price, marks, badge and the purchase record.
    void refresh() override;
    /// Stops the tick, removes the children and forgets the widgets.
    void clear() override;

    [[nodiscard]] SysShopCardInfo* getRow() const { return m_row; }
    [[nodiscard]] int getPercent() const { return m_percent; }
    [[nodiscard]] WQLabel* getNoticeLabel() const { return m_notice; }
    [[nodiscard]] ResLabel* getPriceLabel() const { return m_price; }
    [[nodiscard]] WQButton* getBuyButton() const { return m_buyButton; }
    /// The picture the buy button shows ("btn_chouka_0.png", "btn_getreward_0.png", ...).
    [[nodiscard]] const std::string& getBuyFrame() const { return m_buyFrame; }
    [[nodiscard]] WQImage* getDiscountMark() const { return m_discountMark; }
    [[nodiscard]] DeleteLabel* getOldPrice() const { return m_oldPrice; }
    [[nodiscard]] WQImage* getFirstBadge() const { return m_firstBadge; }
    [[nodiscard]] bool isTicking() const { return m_ticking; }

    /// One tick of the free-draw countdown.
    void updateLeftTimeView(engine::Object* unused = nullptr);

private:
    ShopCardSlot() = default;
    void onBuy(engine::Object* sender, engine::ControlEvents event);
    void showMarks(engine::Point markAt, engine::Point badgeAt);
    void showNotice();
    void setBuyFrame(const std::string& frame);
    void startCountdown();
    void stopCountdown();
    [[nodiscard]] UserBuyShopCardInfo* record() const;
    [[nodiscard]] std::string normalBuyFrame() const;

    engine::WeakRef<HashMap> m_discounts;
    SysShopCardInfo* m_row = nullptr;  // retained
    int m_percent = 100;
    WQLabel* m_name = nullptr;
    WQLabel* m_notice = nullptr;
    WQLabel* m_desc = nullptr;
    WQLayer* m_icon = nullptr;
    WQLabel* m_priceCaption = nullptr;
    ResLabel* m_price = nullptr;
    WQButton* m_buyButton = nullptr;
    std::string m_buyFrame;
    WQImage* m_discountMark = nullptr;
    DeleteLabel* m_oldPrice = nullptr;
    WQImage* m_firstBadge = nullptr;
    bool m_ticking = false;
};
