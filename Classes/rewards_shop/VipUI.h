#pragma once

#include "ui/WQLayer.h"

class FirstChargeItem;
class List;
class VipTitle;

/// The VIP page, the shop's fourth tab: the title block over a scrolling list holding the
/// first-charge card and one row per VIP level above 0, in the table's order.
class VipUI : public WQLayer {
public:
    static constexpr int ITEM_GAP = 5;

    /// The built page; null when building fails.
    static VipUI* create();
    void wqviewinit() override;
    /// Refreshes the title, the first-charge card and every VIP row.
    void refresh();

    [[nodiscard]] VipTitle* getTitle() const { return m_title; }
    [[nodiscard]] FirstChargeItem* getFirstCharge() const { return m_firstCharge; }
    [[nodiscard]] WQLayer* getContent() const { return m_content; }
    [[nodiscard]] float getContentHeight() const { return m_contentHeight; }
    [[nodiscard]] List* getList() const { return m_list; }

private:
    VipUI() = default;
    void initVipList();

    VipTitle* m_title = nullptr;
    FirstChargeItem* m_firstCharge = nullptr;
    float m_contentHeight = 0;
    List* m_list = nullptr;
    WQLayer* m_content = nullptr;
};
