#pragma once

#include <string>

#include "data/BasicInfo.h"

/// An item for sale ("shopitem", kept in file order).
class SysShopItemInfo : public BasicInfo {
public:
    RECORD_CREATE_FUNC(SysShopItemInfo)

    /// Fills the row from one object of the "shopitem" table; a missing key reads -1, "", 0 or null.
    void loadFromJson(const JsonNode& node) override;

    /// Item id.
    [[nodiscard]] int getId() const { return m_id; }
    /// Name.
    [[nodiscard]] const std::string& getName() const { return m_name; }
    /// Description.
    [[nodiscard]] const std::string& getDesc() const { return m_desc; }
    /// Picture id.
    [[nodiscard]] const std::string& getImageid() const { return m_imageid; }
    /// Icon id.
    [[nodiscard]] const std::string& getIconid() const { return m_iconid; }
    /// Resource type the item gives.
    [[nodiscard]] int getPointres() const { return m_pointres; }
    /// Resource type paid with.
    [[nodiscard]] int getPricetype() const { return m_pricetype; }
    /// Fixed price.
    [[nodiscard]] int getPrice() const { return m_price; }
    /// Discount.
    [[nodiscard]] int getDiscount() const { return m_discount; }
    /// VIP level that unlocks it.
    [[nodiscard]] int getVipunlock() const { return m_vipunlock; }
    /// How the price is worked out.
    [[nodiscard]] int getPricecalmode() const { return m_pricecalmode; }
    /// Purchase limit.
    [[nodiscard]] int getBuylimit() const { return m_buylimit; }
    /// How the item is shown.
    [[nodiscard]] int getPropshowmode() const { return m_propshowmode; }

private:
    int m_id = 0;
    std::string m_name;
    std::string m_desc;
    std::string m_imageid;
    std::string m_iconid;
    int m_pointres = 0;
    int m_pricetype = 0;
    int m_price = 0;
    int m_discount = 0;
    int m_vipunlock = 0;
    int m_pricecalmode = 0;
    int m_buylimit = 0;
    int m_propshowmode = 0;
};
