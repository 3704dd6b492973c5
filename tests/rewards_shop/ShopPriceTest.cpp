/*
 * Checks which discount percent applies to a shop offer, what the offer then costs, and whether
 * the row is marked as discounted. The percent comes from the map when the map holds the offer's
 * id, otherwise from the row itself, and a 0 from either source counts as 100. One table runs the
 * three functions on a new map and a new row per case.
 */
#include <gtest/gtest.h>

#include "core/CJSONUtil.h"
#include "core/HashMap.h"
#include "data/SysShopCardInfo.h"
#include "engine/base/Value.h"
#include "rewards_shop/ShopPrice.h"
#include "support/EngineFixture.h"

namespace {

class ShopPriceTest : public testing_support::EngineTest {};

// The id is fixed at 7, the key the test stores its discount under; with another id the map entry
// would not be found.
SysShopCardInfo* offer(int price, int discount) {
    SysShopCardInfo* row = SysShopCardInfo::create();
    row->loadFromJson(*CJSONUtil::FromJSONString(R"({"id": 7, "price": )" + std::to_string(price) +
                                                 R"(, "discount": )" + std::to_string(discount) + "}"));
    return row;
}

TEST_F(ShopPriceTest, TheRowAndThePurchaseShareOnePercentAndOnePrice) {
    struct Case {
        const char* name;
        int price;
        int rowDiscount;
        int stored;  // -1: the map has no entry for the offer
        int percent;
        int cost;
        bool marked;
    };
    const Case cases[] = {
        {"the server's 99", 280, 100, 99, 99, 277, true},
        {"the server's 100", 280, 90, 100, 100, 280, false},
        {"a stored 0 is no discount", 280, 90, 0, 100, 280, false},
        {"no entry: the row's own", 2520, 90, -1, 90, 2268, true},
        {"a row's 0 is no discount either", 120, 0, -1, 100, 120, false},
        // Single precision makes 454.99997 of this pair, and its floor 454.
        {"float and double differ", 700, 100, 65, 65, 455, true},
        {"truncated, not rounded", 3, 100, 50, 50, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HashMap* discounts = HashMap::create();
        if (c.stored >= 0) discounts->put(7, engine::Integer::create(c.stored));
        SysShopCardInfo* row = offer(c.price, c.rowDiscount);
        // For 280 at 99 percent the exact cost is 277.2, cut to 277; for 3 at 50 it is 1.5, cut to
        // 1.
        EXPECT_EQ(shop_price::cardPercent(row, discounts), c.percent);
        EXPECT_EQ(shop_price::cardCost(row, discounts), c.cost);
        EXPECT_EQ(shop_price::isDiscount(shop_price::cardPercent(row, discounts)), c.marked);
    }
    // Without a row there is nothing to charge; without a map the row's own 80 decides.
    EXPECT_EQ(shop_price::cardCost(nullptr, nullptr), 0);
    EXPECT_EQ(shop_price::cardPercent(offer(10, 80), nullptr), 80);
}

}  // namespace
