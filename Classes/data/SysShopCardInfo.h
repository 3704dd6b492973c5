#pragma once

#include <string>

#include "data/BasicInfo.h"

/// A card pack for sale ("shopcard", kept in file order).
class SysShopCardInfo : public BasicInfo {
public:
    RECORD_CREATE_FUNC(SysShopCardInfo)

    /// Fills the row from one object of the "shopcard" table; a missing key reads -1, "", 0 or null.
    void loadFromJson(const JsonNode& node) override;

    /// Shop-card id (resource type 30 entries refer to it).
    [[nodiscard]] int getId() const { return m_id; }
    /// Name.
    [[nodiscard]] const std::string& getName() const { return m_name; }
    /// Description.
    [[nodiscard]] const std::string& getDesc() const { return m_desc; }
    /// Picture id.
    [[nodiscard]] const std::string& getImageid() const { return m_imageid; }
    /// Icon id.
    [[nodiscard]] const std::string& getIconid() const { return m_iconid; }
    /// Price.
    [[nodiscard]] int getPrice() const { return m_price; }
    /// Resource type paid with.
    [[nodiscard]] int getPricetype() const { return m_pricetype; }
    /// Discount.
    [[nodiscard]] int getDiscount() const { return m_discount; }
    /// VIP level that unlocks it.
    [[nodiscard]] int getVipunlock() const { return m_vipunlock; }
    /// 1 when the first draw is free.
    [[nodiscard]] int getFirstfree() const { return m_firstfree; }
    /// Rarity guaranteed on the first draw.
    [[nodiscard]] int getFirstrarelv() const { return m_firstrarelv; }
    /// Time between free draws.
    [[nodiscard]] int getFreeperiod() const { return m_freeperiod; }
    /// Shop tab it is listed on.
    [[nodiscard]] int getTabtype() const { return m_tabtype; }
    /// Resource location text.
    [[nodiscard]] const std::string& getReslocate() const { return m_reslocate; }

private:
    int m_id = 0;
    std::string m_name;
    std::string m_desc;
    std::string m_imageid;
    std::string m_iconid;
    int m_price = 0;
    int m_pricetype = 0;
    int m_discount = 0;
    int m_vipunlock = 0;
    int m_firstfree = 0;
    int m_firstrarelv = 0;
    int m_freeperiod = 0;
    int m_tabtype = 0;
    std::string m_reslocate;
};
